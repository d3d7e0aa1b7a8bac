#pragma once
// Vault names of server queries.
#include <havrel/HavrelApi.h>
#include <qex/QexUloArray.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMVault {
public:
    // Each name, in order, followed by "_archive".
    static QexUloArray<QexUnicodeString> GetVaultsForArchiveMode(const QexUloArray<QexUnicodeString>& vaults);
};
