/*
 * Fills both parameter lists in the constructor and serves them from one shared read-only
 * instance.
 */
#include <havrel/QexPLMConnectionParameterEnum.h>

QexPLMConnectionParameterEnum::QexPLMConnectionParameterEnum()
    : _mandatory{"Environment.ServerName", "Environment.ServerProtocol", "Environment.ServerPort",
                 "Environment.URI",        "Security.Context",           "N9ProviderLevel",
                 "SECURITY_CONTEXT_UUID"},
      _optional{"Security.Location", "OnlineInstance"} {}

const QexPLMConnectionParameterEnum& QexPLMConnectionParameterEnum::s() {
    // The language runs this initialization once, even when several threads arrive together.
    static const QexPLMConnectionParameterEnum instance;
    return instance;
}
