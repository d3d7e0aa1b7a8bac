#pragma once
// The domains of one modeler of an environment: its authoring domain and its usable domains.
#include <memory>

#include <havrel/HavrelApi.h>
#include <havrel/QexPLMBaseObject.h>
#include <qex/QexListPtr.h>
#include <qex/QexUloList.h>

class QexPLMDomain;

class HAVREL_API QexPLMEnvironmentDomain : public QexPLMBaseObject {
public:
    QexPLMEnvironmentDomain(const QexString* iId, const QexUnicodeString* iAlias,
                            QexIPLMProviderDesc* iProvider);
    QexPLMEnvironmentDomain(const QexPLMEnvironmentDomain&) = delete;
    QexPLMEnvironmentDomain& operator=(const QexPLMEnvironmentDomain&) = delete;

    // Holds one reference; E_INVALIDARG for null.
    HRESULT SetAuthoringDomain(QexPLMDomain* iDomain);
    // One reference for the caller; E_FAIL when none is set.
    HRESULT GetAuthoringDomain(QexPLMDomain** oDomain);
    HRESULT AddUsableDomain(QexPLMDomain* iDomain);
    // oDomains must be empty.
    HRESULT ListUsableDomains(QexUloList<QexPLMDomain>& oDomains);
    // A new list for the caller, or none when no usable domain was added; *oDomains must be null.
    HRESULT ListUsableDomains(QexListPtrQexPLMDomain** oDomains);

protected:
    ~QexPLMEnvironmentDomain() override;

private:
    QexPLMDomain* _authoringDomain = nullptr; // one reference
    std::unique_ptr<QexListPtrQexPLMDomain> _usableDomains;
};
