/*
 * Keeps counted references to one authoring domain and to a list of usable domains, and hands them
 * out on request. Each setter takes a reference of its own, so the caller's stays the caller's,
 * and the destructor gives these references back. The usable list is not created until the first
 * AddUsableDomain, so a null list means that none was added, and its readers test for that.
 */
#include <havrel/QexPLMEnvironmentDomain.h>

#include <havrel/QexPLMDomain.h>

QexPLMEnvironmentDomain::QexPLMEnvironmentDomain(const QexString* iId, const QexUnicodeString* iAlias,
                                                 QexIPLMProviderDesc* iProvider)
    : QexPLMBaseObject(iId, iAlias, iProvider) {}

QexPLMEnvironmentDomain::~QexPLMEnvironmentDomain() {
    if (_usableDomains)
        for (int i = 1; i <= _usableDomains->Size(); ++i)
            if (QexPLMDomain* domain = (*_usableDomains)[i])
                domain->Release();
    if (_authoringDomain)
        _authoringDomain->Release();
}

HRESULT QexPLMEnvironmentDomain::SetAuthoringDomain(QexPLMDomain* iDomain) {
    if (!iDomain)
        return E_INVALIDARG;
    // Taken before the old one is released: setting the domain already held goes from count 1 to 2
    // and back to 1, never through 0.
    iDomain->AddRef();
    if (_authoringDomain)
        _authoringDomain->Release();
    _authoringDomain = iDomain;
    return S_OK;
}

HRESULT QexPLMEnvironmentDomain::GetAuthoringDomain(QexPLMDomain** oDomain) {
    if (!oDomain)
        return E_INVALIDARG;
    if (!_authoringDomain)
        return E_FAIL;
    _authoringDomain->AddRef();
    *oDomain = _authoringDomain;
    return S_OK;
}

HRESULT QexPLMEnvironmentDomain::AddUsableDomain(QexPLMDomain* iDomain) {
    if (!iDomain)
        return E_INVALIDARG;
    if (!_usableDomains)
        _usableDomains = std::make_unique<QexListPtrQexPLMDomain>();
    iDomain->AddRef();
    // No check for duplicates: a domain added twice is listed twice and holds two references,
    // which the destructor releases one by one.
    _usableDomains->Append(iDomain);
    return S_OK;
}

HRESULT QexPLMEnvironmentDomain::ListUsableDomains(QexUloList<QexPLMDomain>& oDomains) {
    if (!oDomains.IsEmpty())
        return E_INVALIDARG;
    if (_usableDomains)
        for (int i = 1; i <= _usableDomains->Size(); ++i)
            oDomains.Append((*_usableDomains)[i]);
    return S_OK;
}

HRESULT QexPLMEnvironmentDomain::ListUsableDomains(QexListPtrQexPLMDomain** oDomains) {
    if (!oDomains || *oDomains)
        return E_INVALIDARG;
    if (!_usableDomains)
        return S_OK;
    // The caller must delete this list and release each domain in it.
    auto* list = new QexListPtrQexPLMDomain;
    for (int i = 1; i <= _usableDomains->Size(); ++i) {
        QexPLMDomain* domain = (*_usableDomains)[i];
        if (domain)
            domain->AddRef();
        list->Append(domain);
    }
    *oDomains = list;
    return S_OK;
}
