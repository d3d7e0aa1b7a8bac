#pragma once
// The parameters that a connection to the repository "PLM1" must carry, and those it may carry.
#include <havrel/HavrelApi.h>
#include <qex/QexListVal.h>

class HAVREL_API QexPLMConnectionParameterEnum {
public:
    // Built on first use, destroyed at unload.
    static const QexPLMConnectionParameterEnum& s();

    // Copies, in this order: "Environment.ServerName", "Environment.ServerProtocol",
    // "Environment.ServerPort", "Environment.URI", "Security.Context", "N9ProviderLevel",
    // "SECURITY_CONTEXT_UUID".
    QexListValQexUnicodeString ListMandatoryParametersOnPLM1() const { return _mandatory; }
    // Copies: "Security.Location", "OnlineInstance".
    QexListValQexUnicodeString ListOptionalParametersOnPLM1() const { return _optional; }

private:
    QexPLMConnectionParameterEnum();

    QexListValQexUnicodeString _mandatory;
    QexListValQexUnicodeString _optional;
};
