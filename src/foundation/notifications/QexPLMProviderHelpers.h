#pragma once
// Finds a provider's description through the adapter's provider manager.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUnicodeString.h>

class QexIPLMProviderDesc;

class HAVREL_API QexPLMProviderHelpers {
public:
    // E_FAIL without a connection service or provider manager; else the manager's answer. A null or
    // empty provider name selects the repository's first provider.
    static HRESULT GetProviderDesc(QexPLMRepositoryName repository, QexUnicodeString* providerName,
                                   QexIPLMProviderDesc** description);
};
