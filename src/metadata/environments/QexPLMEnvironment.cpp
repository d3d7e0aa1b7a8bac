/*
 * Finds PLM types for a dictionary environment by modeler or package name. The environment lists
 * its packages, the repository narrows them to the available ones, and for each modeler found the
 * code keeps one pair of usable and authoring package. A query for an authoring type builds what
 * it needs on the way: package names, modeler map, then a QexPLMEnvironmentDomain kept in _domains
 * for later calls. Usable types and extensions bypass these maps and go from dictionary names
 * straight to the domains of the metadata.
 */
#include <havrel/QexPLMEnvironment.h>

#include <atomic>

#include <havrel/QexIPLMMetaData.h>
#include <havrel/QexIPLMProviderDesc.h>
#include <havrel/QexPLMDicCstDefPrivate.h>
#include <havrel/QexPLMDicGenericClassServices.h>
#include <havrel/QexPLMDictionaryStream.h>
#include <havrel/QexPLMDomain.h>
#include <havrel/QexPLMEnvironmentDomain.h>
#include <havrel/QexPLMMetaObjectBuilder.h>
#include <havrel/QexPLMProviderHelpers.h>
#include <havrel/QexPLMType.h>
#include <qex/HQMIDicEnvironment.h>
#include <qex/HQMIDicExtension.h>
#include <qex/HQMIDicGenericClass.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicPackage.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexTrace.h>
#include <qex/QexUloList.h>
#include <qex/QexUloSR.h>

namespace {

std::atomic<QexMetaClass*> s_meta{nullptr};
// Counts constructions, copies included. The destructor does not lower it, so the traced number is
// not the number of living objects.
std::atomic<std::uint32_t> s_count{0};

const QexTrace& CountChannel() {
    static const QexTrace channel("QexPLMEnvironmentCount", "Traces QexPLMItfTrace", "STDERR", 1024);
    return channel;
}

// A failure reported as a failed check and handed back.
HRESULT Reported(HRESULT hr) {
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

QexUnicodeString U(const std::string& s) {
    return QexUnicodeString(s);
}

} // namespace

// Sets no dictionary environment, so the package and modeler maps cannot be built, and
// GetAuthoringType() and GetUsableTypes() refuse at their own checks. GetUsableExtensions() needs
// only the manager. Without a provider the object has neither repository name nor manager.
QexPLMEnvironment::QexPLMEnvironment(const QexString& iId, const QexUnicodeString& iAlias,
                                     QexIPLMProviderDesc* iProvider)
    : QexPLMBaseObject(&iId, &iAlias, iProvider) {
    Count();
    if (!QEX_CHECK(iProvider))
        return;
    iProvider->GetRepositoryName(&_repository);
    FetchManager();
}

QexPLMEnvironment::QexPLMEnvironment(HQMIDicEnvironment* iEnvironment, QexIPLMProviderDesc* iProvider)
    : QexPLMBaseObject(nullptr, nullptr, iProvider) {
    Count();
    if (!QEX_CHECK(iProvider && iEnvironment))
        return;
    iProvider->GetRepositoryName(&_repository);
    // This reference is kept for the life of the object and returned in the destructor. The
    // environment's name then becomes both identifier and alias.
    iEnvironment->AddRef();
    _environment = iEnvironment;
    QexUnicodeString name;
    _environment->GetName(name);
    _id = QexUloKeyString(name);
    _alias = std::make_unique<QexUnicodeString>(name);
    FetchManager();
    // Without a manager the modeler names are not read and _modelerNames stays empty.
    // GetAuthoringType() consults that set when it is given a package name.
    if (!_manager)
        return;
    QexListValQexUnicodeString modelers;
    _environment->ListModelerNames(modelers);
    for (int i = 1; i <= modelers.Size(); ++i)
        _modelerNames.insert(modelers[i].str());
}

// The copy shares the environment, the manager and the domains already built, and takes its own
// reference on each, to match the releases in the destructor. The maps themselves are copied, so a
// domain built later through one object is not known to the other.
QexPLMEnvironment::QexPLMEnvironment(const QexPLMEnvironment& other)
    : QexPLMBaseObject(other), _environment(other._environment), _repository(other._repository),
      _manager(other._manager), _domains(other._domains), _authoringPackages(other._authoringPackages),
      _authoringPackagesBuilt(other._authoringPackagesBuilt), _usableModelers(other._usableModelers),
      _authoringPackageModelers(other._authoringPackageModelers), _modelerNames(other._modelerNames) {
    Count();
    if (_environment)
        _environment->AddRef();
    if (_manager)
        _manager->AddRef();
    for (auto& entry : _domains)
        entry.second->AddRef();
}

QexPLMEnvironment::~QexPLMEnvironment() {
    // Returns the references that AddEnvironmentDomain() or the copy constructor took. The domains
    // go first, while the manager and the environment are still held.
    for (auto& entry : _domains)
        entry.second->Release();
    _domains.clear();
    if (_manager)
        _manager->Release();
    if (_environment)
        _environment->Release();
}

void QexPLMEnvironment::Count() {
    // fetch_add() returns the value before the addition, so adding 1 gives this object its own
    // number: the first gets 1. Relaxed ordering is enough, as no other data is published through
    // the counter.
    const std::uint32_t count = s_count.fetch_add(1, std::memory_order_relaxed) + 1;
    if (CountChannel().IsActive())
        CountChannel().Printf("QexPLMEnvironment nb: %u", count);
}

void QexPLMEnvironment::FetchManager() {
    HQMIDicMgr* manager = nullptr;
    // A successful call passes its reference to _manager, which is why no AddRef() follows. If the
    // call reports failure but still delivers a pointer, that reference is given back and _manager
    // is left as it was.
    if (!QEX_CHECK(SUCCEEDED(GetHQMIDicMgr(&manager)) && manager)) {
        if (manager)
            manager->Release();
        return;
    }
    _manager = manager;
}

QexMetaClass* QexPLMEnvironment::MetaObject() {
    return QexPLMMetaObjectBuilder::Implementation(s_meta, "QexPLMEnvironment", &QexBaseUnknown::MetaObject,
                                                   "QexNull", sizeof(QexPLMEnvironment));
}

QexMetaClass* QexPLMEnvironment::GetMetaObject() const {
    return MetaObject();
}

const char* QexPLMEnvironment::IsA() const {
    return QexPLMMetaObjectBuilder::NameOf(MetaObject(), "QexPLMEnvironment");
}

int QexPLMEnvironment::IsAKindOf(const char* name) const {
    const QexMetaClass* meta = MetaObject();
    return meta && meta->IsAKindOf(name) ? 1 : 0;
}

// Asks the environment for its package names and lets the dictionary stream reduce them to those
// available in _repository. Only these can later become authoring packages.
HRESULT QexPLMEnvironment::_BuildAuthoringPackageNames() {
    if (_authoringPackagesBuilt)
        return S_OK;
    if (!QEX_CHECK(_environment))
        return E_UNEXPECTED;
    QexListValQexUnicodeString packages;
    HRESULT hr = _environment->ListPackageNames(packages);
    if (FAILED(hr))
        return Reported(hr);
    QexPLMDictionaryStream stream;
    hr = stream.SetRepository(_repository);
    if (FAILED(hr))
        return Reported(hr);
    QexListValQexUnicodeString available;
    hr = stream.ListAvailablePackages(packages, available, 0);
    if (FAILED(hr))
        return Reported(hr);
    for (int i = 1; i <= available.Size(); ++i)
        _authoringPackages.insert(available[i].str());
    // Set only after the names are stored, so a failed attempt is repeated at the next call. Being
    // separate from the set, the flag also lets an empty result count as built.
    _authoringPackagesBuilt = true;
    return S_OK;
}

// Enters one available package in the maps. The package gives its modeler, and the modeler name
// translated to a package name gives the usable package. For a package of modeler "PRODUCT" the
// usable package is "PRODUCTCFG"; a modeler that the translation table does not hold is its own
// usable package.
HRESULT QexPLMEnvironment::_BuildMapUsableModelerNameWithPairUsableAndAuthoringPackageName(
    const std::string& package) {
    HQMIDicPackage_var dicPackage;
    HRESULT hr = _manager->GetPackage(U(package), dicPackage.Out());
    if (FAILED(hr))
        return Reported(hr);
    if (!dicPackage)
        return E_UNEXPECTED;
    QexUnicodeString modeler;
    hr = dicPackage->GetModelerName(modeler);
    if (FAILED(hr))
        return Reported(hr);
    QexUnicodeString usable;
    QexPLMDicCstDefPrivate::ConvertModelerNameToPackageName(modeler, usable);
    const std::pair<std::string, std::string> pair(usable.str(), package);
    auto it = _usableModelers.find(modeler.str());
    if (it == _usableModelers.end()) {
        _usableModelers.emplace(modeler.str(), pair);
    } else {
        // A modeler's authoring package is preferably not its usable package.
        const bool storedSame = it->second.first == it->second.second;
        const bool newDifferent = pair.first != pair.second;
        // Say "PRODUCTCFG" and a package "P" both belong to modeler "PRODUCT". If "PRODUCTCFG"
        // comes first, the stored pair has equal halves and ("PRODUCTCFG", "P") replaces it. If
        // "P" comes first, its pair stays. Between two packages that both differ from the usable
        // one, the first visited wins.
        if (!(storedSame && newDifferent))
            return S_OK;
        it->second = pair;
    }
    // Reached only when the package was stored as its modeler's pair. A package passed over above
    // gets no entry, and a request for a domain by its name then fails with E_FAIL.
    _authoringPackageModelers[package] = modeler.str();
    return S_OK;
}

HRESULT QexPLMEnvironment::_BuildMapUsableModelerNameWithPairUsableAndAuthoringPackageName() {
    // A map with entries counts as built. If no package was available it stays empty and the next
    // call comes through here again, though the package names themselves are not fetched twice.
    if (!_usableModelers.empty())
        return S_OK;
    if (!QEX_CHECK(_environment && _manager))
        return E_UNEXPECTED;
    HRESULT hr = _BuildAuthoringPackageNames();
    if (FAILED(hr))
        return Reported(hr);
    for (const std::string& package : _authoringPackages) {
        hr = _BuildMapUsableModelerNameWithPairUsableAndAuthoringPackageName(package);
        if (FAILED(hr))
            return Reported(hr);
    }
    return S_OK;
}

// Goes from the repository name to the provider description and asks that for its metadata
// interface. The description is released on return by its holder; the interface reference passes
// to the caller, who must release it.
HRESULT QexPLMEnvironment::MetaData(QexIPLMMetaData** oMetaData) {
    QexIPLMProviderDesc* provider = nullptr;
    QexUnicodeString empty;
    HRESULT hr = QexPLMProviderHelpers::GetProviderDesc(_repository, &empty, &provider);
    if (FAILED(hr))
        return hr;
    if (!provider)
        return E_INVALIDARG;
    QexUloSR<QexIPLMProviderDesc> held;
    held.Attach(provider);
    void* found = nullptr;
    if (FAILED(provider->QueryInterface(IID_QexIPLMMetaData, &found)) || !found)
        return E_UNEXPECTED;
    *oMetaData = static_cast<QexIPLMMetaData*>(found);
    return S_OK;
}

// Builds the domain of a modeler once; later calls find it in _domains and return at once. The
// modeler map supplies the two package names, and the metadata supplies a QexPLMDomain for each,
// which are attached to the new environment domain as authoring and usable domain.
HRESULT QexPLMEnvironment::_BuildDomain(const std::string& modeler) {
    if (_domains.count(modeler))
        return S_OK;
    if (!_manager)
        return E_INVALIDARG;
    HRESULT hr = _BuildMapUsableModelerNameWithPairUsableAndAuthoringPackageName();
    if (FAILED(hr))
        return hr;
    const auto it = _usableModelers.find(modeler);
    // E_FAIL here means that no available package belongs to the modeler. GetAuthoringType()
    // relies on such a failure to go on and try the same name as a package.
    if (it == _usableModelers.end())
        return E_FAIL;
    const std::string usable = it->second.first;
    const std::string authoring = it->second.second;
    HQMIDicPackage_var package;
    hr = _manager->GetPackage(U(authoring), package.Out());
    if (FAILED(hr))
        return hr;
    if (!package)
        return E_UNEXPECTED;
    QexIPLMProviderDesc* provider = nullptr;
    QexUnicodeString empty;
    hr = QexPLMProviderHelpers::GetProviderDesc(_repository, &empty, &provider);
    if (FAILED(hr))
        return hr;
    if (!provider)
        return E_INVALIDARG;
    QexUloSR<QexIPLMProviderDesc> heldProvider;
    heldProvider.Attach(provider);
    void* found = nullptr;
    if (FAILED(provider->QueryInterface(IID_QexIPLMMetaData, &found)) || !found)
        return E_UNEXPECTED;
    QexUloSR<QexIPLMMetaData> metaData;
    metaData.Attach(static_cast<QexIPLMMetaData*>(found));
    // The modeler name becomes the identifier of the domain. AddEnvironmentDomain() files a domain
    // under its identifier, so this is what lets _GetEnvironmentDomain() find it again by modeler
    // name.
    const QexString id(modeler);
    const QexUnicodeString alias(modeler);
    QexUloSR<QexPLMEnvironmentDomain> domain;
    domain.Attach(new QexPLMEnvironmentDomain(&id, &alias, provider));
    // The map takes a reference of its own, so the domain outlives the local holder, which gives
    // up its reference on return.
    if (AddEnvironmentDomain(domain.Get()) != S_OK)
        return S_OK;
    QexPLMDomain* authoringDomain = nullptr;
    hr = metaData->GetDomain(QexString(authoring), &authoringDomain);
    if (FAILED(hr))
        return hr;
    if (!authoringDomain)
        return E_UNEXPECTED;
    QexUloSR<QexPLMDomain> heldAuthoring;
    heldAuthoring.Attach(authoringDomain);
    domain->SetAuthoringDomain(authoringDomain);
    QexPLMDomain* usableDomain = nullptr;
    hr = metaData->GetDomain(QexString(usable), &usableDomain);
    if (FAILED(hr))
        return hr;
    if (!usableDomain)
        return E_UNEXPECTED;
    QexUloSR<QexPLMDomain> heldUsable;
    heldUsable.Attach(usableDomain);
    domain->AddUsableDomain(usableDomain);
    return S_OK;
}

// Translates the authoring package to its modeler and leaves the work to _BuildDomain(). Domains
// are thus kept under modeler names only, and both ways of asking lead to the same object.
HRESULT QexPLMEnvironment::_BuildAuthoringDomain(const std::string& package) {
    HRESULT hr = _BuildMapUsableModelerNameWithPairUsableAndAuthoringPackageName();
    if (FAILED(hr))
        return hr;
    const auto it = _authoringPackageModelers.find(package);
    if (it == _authoringPackageModelers.end())
        return E_FAIL;
    if (!_manager)
        return E_INVALIDARG;
    return _BuildDomain(it->second);
}

HRESULT QexPLMEnvironment::_GetEnvironmentDomain(const std::string& modeler,
                                                 QexPLMEnvironmentDomain** oDomain) {
    if (!oDomain)
        return E_INVALIDARG;
    // Whatever went wrong while building, the caller sees E_FAIL. S_FALSE is reserved for a build
    // that succeeded without leaving a domain under this name, so callers should compare with
    // S_OK.
    if (FAILED(_BuildDomain(modeler)))
        return E_FAIL;
    const auto it = _domains.find(modeler);
    if (it == _domains.end())
        return S_FALSE;
    it->second->AddRef();
    *oDomain = it->second;
    return S_OK;
}

HRESULT QexPLMEnvironment::_GetEnvironmentAuthoringDomain(const std::string& package,
                                                          QexPLMEnvironmentDomain** oDomain) {
    if (!oDomain)
        return E_INVALIDARG;
    if (FAILED(_BuildAuthoringDomain(package)))
        return E_FAIL;
    // The package has to be translated a second time, because _BuildAuthoringDomain() reports only
    // success or failure and not the modeler it found.
    const auto modeler = _authoringPackageModelers.find(package);
    if (modeler == _authoringPackageModelers.end())
        return E_FAIL;
    const auto it = _domains.find(modeler->second);
    if (it == _domains.end())
        return S_FALSE;
    it->second->AddRef();
    *oDomain = it->second;
    return S_OK;
}

// Works from the given package alone and does not consult the modeler map. The package is returned
// as the authoring package even where the map has chosen another one for the same modeler.
HRESULT QexPLMEnvironment::_GetUsableModelerNameUsablePackageNameAuthoringPackageName(
    const std::string& package, std::string& oModeler, std::string& oUsable, std::string& oAuthoring) {
    HQMIDicPackage_var dicPackage;
    if (!_manager || FAILED(_manager->GetPackage(U(package), dicPackage.Out())) || !dicPackage)
        return E_FAIL;
    QexUnicodeString modeler;
    dicPackage->GetModelerName(modeler);
    QexUnicodeString usable;
    QexPLMDicCstDefPrivate::ConvertModelerNameToPackageName(modeler, usable);
    oModeler = modeler.str();
    oUsable = usable.str();
    oAuthoring = package;
    return S_OK;
}

// First turns the type name into a dictionary class and then looks for the name of that class in
// the authoring domain. With usableToo the search goes on in the usable domain when the authoring
// domain has no such type. The flag also selects the error for a missing authoring domain. On
// success the caller owns one reference to the type.
HRESULT QexPLMEnvironment::FindAuthoringType(QexPLMEnvironmentDomain* domain, const std::string& modeler,
                                             const std::string& package, const QexString& typeName,
                                             bool usableToo, QexPLMType** oType) {
    QexPLMDomain* found = nullptr;
    if (FAILED(domain->GetAuthoringDomain(&found)) || !found)
        return usableToo ? E_FAIL : E_UNEXPECTED;
    QexUloSR<QexPLMDomain> authoring;
    authoring.Attach(found);
    HQMIDicGenericClass* dicClass = nullptr;
    QexPLMDicGenericClassServices::GetGenericClassFromTypeId(_manager, U(modeler), U(package),
                                                             QexUnicodeString(typeName.str()), dicClass);
    HQMIDicGenericClass_var held;
    // Attached before the null test, so that the class is released on each way out below.
    held.Attach(dicClass);
    if (!dicClass) {
        if (QexEktXmlTraces::IsActive() && _alias) {
            const std::string text =
                "parameters: " + modeler + " " + package + " " + typeName.str() + " " + _alias->str();
            QexEktXmlTraces::Write("GetAuthoringType", "Error", "ADP", text.c_str());
        }
        return E_FAIL;
    }
    QexUnicodeString className;
    HRESULT hr = dicClass->GetName(className);
    if (FAILED(hr))
        return Reported(hr);
    const QexString name(className.str());
    QexPLMType* type = nullptr;
    // The 1 switches on the new-typing check. A refused type looks like an unknown one here:
    // S_FALSE with type still null. FAILED() lets that through, hence the null tests that follow.
    hr = authoring->GetType(name, type, 1);
    if (FAILED(hr))
        return Reported(hr);
    if (!type && usableToo) {
        QexUloList<QexPLMDomain> usable;
        hr = domain->ListUsableDomains(usable);
        if (FAILED(hr))
            return Reported(hr);
        // Exactly one usable domain is expected, which is the number _BuildDomain() adds. Any
        // other number ends the search with E_UNEXPECTED.
        if (!QEX_CHECK(usable.Size() == 1 && usable[1]))
            return E_UNEXPECTED;
        hr = usable[1]->GetType(name, type, 1);
        if (FAILED(hr))
            return Reported(hr);
    }
    *oType = type;
    return type ? S_OK : E_FAIL;
}

// Takes iName as a modeler first and as an authoring package only if that finds no domain. Once a
// modeler domain is found its result is final: a type missing there is not searched for again
// under the package reading.
HRESULT QexPLMEnvironment::GetAuthoringType(const QexString& iName, const QexString& iTypeName,
                                            QexPLMType** oType) {
    if (!QEX_CHECK(_environment))
        return E_INVALIDARG;
    if (!oType)
        return E_INVALIDARG;
    const std::string& name = iName.str();
    QexPLMEnvironmentDomain* found = nullptr;
    if (_GetEnvironmentDomain(name, &found) == S_OK && found) {
        QexUloSR<QexPLMEnvironmentDomain> domain;
        domain.Attach(found);
        QexPLMDomain* authoring = nullptr;
        if (FAILED(domain->GetAuthoringDomain(&authoring)) || !authoring)
            return E_FAIL;
        QexUloSR<QexPLMDomain> heldAuthoring;
        heldAuthoring.Attach(authoring);
        QexString package;
        // The caller gave only the modeler, so the identifier of the authoring domain serves as
        // the package name for the class lookup.
        const HRESULT hr = authoring->GetId(package);
        if (FAILED(hr))
            return Reported(hr);
        return FindAuthoringType(domain.Get(), name, package.str(), iTypeName, true, oType);
    }
    if (_GetEnvironmentAuthoringDomain(name, &found) == S_OK && found) {
        QexUloSR<QexPLMEnvironmentDomain> domain;
        domain.Attach(found);
        // The name is known to be a package at this point. It is passed as modeler as well only if
        // the environment also lists a modeler of that name.
        const std::string modeler = _modelerNames.count(name) ? name : std::string();
        return FindAuthoringType(domain.Get(), modeler, name, iTypeName, false, oType);
    }
    return E_FAIL;
}

HRESULT QexPLMEnvironment::TypeInDomain(QexIPLMMetaData* metaData, const std::string& package,
                                        const QexString& name, QexPLMType*& oType) {
    QexPLMDomain* found = nullptr;
    const HRESULT hr = metaData->GetDomain(QexString(package), &found);
    if (FAILED(hr) || !found)
        return E_UNEXPECTED;
    QexUloSR<QexPLMDomain> domain;
    domain.Attach(found);
    // A type that is absent or refused leaves oType null, and the method still returns S_OK, so
    // the listing callers skip that name. A missing domain, by contrast, ends their whole listing.
    domain->GetType(name, oType, 1);
    return S_OK;
}

HRESULT QexPLMEnvironment::GetUsableTypes(const QexString& iFirst, const QexString& iSecond,
                                          QexListPtrQexPLMType& oTypes) {
    // oTypes must be empty on entry. If a later step fails, the types found until then stay in the
    // list.
    if (!QEX_CHECK(_environment && oTypes.IsEmpty()))
        return E_INVALIDARG;
    if (iSecond.str().empty())
        return E_FAIL;
    QexListValQexUnicodeString names;
    HRESULT hr = _environment->ListUsableTypeNames(U(iFirst.str()), U(iSecond.str()), names);
    if (FAILED(hr))
        return hr;
    QexIPLMMetaData* found = nullptr;
    hr = MetaData(&found);
    if (FAILED(hr))
        return Reported(hr);
    QexUloSR<QexIPLMMetaData> metaData;
    metaData.Attach(found);
    for (int i = 1; i <= names.Size(); ++i) {
        HQMIDicGenericClass_var dicClass;
        hr = _manager ? _manager->GetGenericClass(names[i], dicClass.Out(), 0) : E_UNEXPECTED;
        if (FAILED(hr))
            return Reported(hr);
        if (!QEX_CHECK(dicClass))
            return hr;
        QexUnicodeString package;
        dicClass->GetPackageName(package);
        QexPLMType* type = nullptr;
        hr = TypeInDomain(metaData.Get(), package.str(), QexString(names[i].str()), type);
        if (FAILED(hr))
            return hr;
        // The type goes into the list with the reference that GetType() added, so the caller has
        // to release each entry.
        if (type)
            oTypes.Append(type);
    }
    return S_OK;
}

// Follows the same path as GetUsableTypes(), but starts from the extensions the manager allows for
// the type's name. It does not require an empty list and appends to what is there. As before, the
// caller owns a reference on each type added.
HRESULT QexPLMEnvironment::GetUsableExtensions(QexPLMType* iType, QexListPtrQexPLMType& oTypes) {
    if (!QEX_CHECK(iType && _manager))
        return E_INVALIDARG;
    QexListValQexUnicodeString names;
    if (FAILED(_manager->ListPossibleExtensions(QexUnicodeString(std::string(iType->GetTypeId().GetName())),
                                                names)))
        return E_FAIL;
    QexIPLMMetaData* found = nullptr;
    HRESULT hr = MetaData(&found);
    if (FAILED(hr))
        return Reported(hr);
    QexUloSR<QexIPLMMetaData> metaData;
    metaData.Attach(found);
    for (int i = 1; i <= names.Size(); ++i) {
        HQMIDicExtension_var extension;
        hr = _manager->GetExtension(names[i], extension.Out());
        if (FAILED(hr))
            return hr;
        if (!extension)
            return E_UNEXPECTED;
        QexUnicodeString package;
        QexUnicodeString name;
        extension->GetPackageName(package);
        extension->GetName(name);
        QexPLMType* type = nullptr;
        hr = TypeInDomain(metaData.Get(), package.str(), QexString(name.str()), type);
        if (FAILED(hr))
            return hr;
        if (type)
            oTypes.Append(type);
    }
    return S_OK;
}

HRESULT QexPLMEnvironment::ListAuthoringModelers(QexListValQexString& oNames) {
    const HRESULT hr = _BuildMapUsableModelerNameWithPairUsableAndAuthoringPackageName();
    if (FAILED(hr))
        return Reported(hr);
    // Appends the second half of each pair, which is the authoring package name, while
    // ListUsableModelers() appends the key, which is the modeler name. For modeler "PRODUCT" with
    // the pair ("PRODUCTCFG", "P") the results are "P" and "PRODUCT".
    for (const auto& entry : _usableModelers)
        oNames.Append(QexString(entry.second.second));
    return S_OK;
}

HRESULT QexPLMEnvironment::ListUsableModelers(QexListValQexString& oNames) {
    const HRESULT hr = _BuildMapUsableModelerNameWithPairUsableAndAuthoringPackageName();
    if (FAILED(hr))
        return Reported(hr);
    for (const auto& entry : _usableModelers)
        oNames.Append(QexString(entry.first));
    // The trace prints the whole of oNames, including names that were in the list before the call.
    if (CountChannel().IsActive()) {
        CountChannel().Write("ListUsableModelers");
        for (int i = 1; i <= oNames.Size(); ++i)
            CountChannel().Printf("envName: %s", oNames[i].str().c_str());
    }
    return S_OK;
}

// Files the domain under its identifier and takes one reference, which the destructor returns. If
// the identifier is already taken the result is S_FALSE, the existing domain stays and no
// reference is taken.
HRESULT QexPLMEnvironment::AddEnvironmentDomain(QexPLMEnvironmentDomain* iDomain) {
    if (!QEX_CHECK(iDomain))
        return E_INVALIDARG;
    QexString id;
    iDomain->GetId(id);
    if (_domains.count(id.str()))
        return S_FALSE;
    iDomain->AddRef();
    _domains.emplace(id.str(), iDomain);
    return S_OK;
}
