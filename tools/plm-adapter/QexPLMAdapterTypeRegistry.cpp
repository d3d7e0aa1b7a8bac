/*
 * Turns the process dictionary into a flat list of types on first use and answers all lookups from
 * that list. The public methods take the mutex, call BuildLocked where they need the list, and
 * search it with FindLocked; domains are put together from the same entries when first loaded. The
 * hooks at the top are plain functions that forward the identification library's questions here.
 * The mutex is not recursive, so nothing called while it is held may come back into the registry.
 * Forget empties everything, and the next lookup builds again.
 */
#include <qex/QexPLMAdapterTypeRegistry.h>

#include <algorithm>

#include <havrel/QexPLMDomain.h>
#include <havrel/QexPLMType.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicPackage.h>
#include <qex/QexCheck.h>
#include <qex/QexPLMTypeDescriptor.h>
#include <qex/QexPLMTypeResolver.h>

namespace {

// Dictionary data may hold a cycle: parent walks stop here.
constexpr int kMaxDepth = 1000;
const char* const kCacheInstance = "CacheInstance";

template <class I> HQMIDicVar<I> Ask(QexBaseUnknown* object) {
    I* found = nullptr;
    HQMIDicVar<I> out;
    if (object && SUCCEEDED(object->QueryInterface(I::InterfaceId(), reinterpret_cast<void**>(&found))))
        out.Attach(found);
    return out;
}

// The classification of a dictionary type, as the type itself answers it: relation classes, and
// classes of or under an instance core type, are relation types; extensions are extensions; the rest
// business types. Read from the dictionary alone, so that building the registry resolves nothing.
QexPLMTypeId_Classification ClassificationOf(HQMIDicGenericClass* dicClass) {
    const HQMDicTYPE kind = dicClass->GetType();
    if (kind == HQMDicRELATIONCLASS)
        return QexPLMTypeId_ClassifRelationClass;
    if (kind == HQMDicINTERFACE || kind == HQMDicEXTENSION)
        return QexPLMTypeId_ClassifExtension;
    // The walk starts at the class itself, so a core type counts as well as what derives from it.
    // For A under B under PLMCoreInstance the third pass finds the name and gives a relation type.
    // A cycle that never meets a core name ends after 1000 passes as a business type.
    HQMIDicGenericClass_var current(dicClass);
    for (int depth = 0; current && depth < kMaxDepth; ++depth) {
        QexUnicodeString name;
        current->GetName(name);
        if (name.str() == QexPLMTypeId::PLMCoreInstance || name.str() == QexPLMTypeId::PLMCoreRepInstance)
            return QexPLMTypeId_ClassifRelationClass;
        // A fresh handle for each step: current must stay valid while it is asked for its parent,
        // and a class without one leaves the handle empty, which ends the loop.
        HQMIDicGenericClass_var parent;
        current->GetParent(parent.Out());
        current = parent;
    }
    return QexPLMTypeId_ClassifClass;
}

// The repository is ignored here and in the other hooks, since the registry keeps one set of types
// for all repositories.
HRESULT ResolveHook(const QexPLMTypeId& typeId, const QexPLMRepositoryName&, QexPLMType** out) {
    return QexPLMAdapterTypeRegistry::Get().Resolve(typeId, out);
}

void ResetCacheHook(const QexPLMTypeId& typeId) {
    QexPLMAdapterTypeRegistry::Get().Drop(typeId);
}

HRESULT TypeIdOfHook(const QexPLMType* type, QexPLMTypeId& out) {
    // The identifier fills the type's cache: logically constant.
    return const_cast<QexPLMType*>(type)->GetTypeId(&out);
}

HRESULT AdpTypeOfHook(const QexPLMTypeId& typeId, const QexPLMRepositoryName&, QexIAdpType** out) {
    *out = nullptr;
    QexPLMType* type = nullptr;
    if (FAILED(QexPLMAdapterTypeRegistry::Get().Resolve(typeId, &type)) || !type)
        return E_FAIL;
    const HRESULT hr = QexPLMType::GetAdpTypeFromPLMType(type, *out);
    // Gives back the reference Resolve took; it was needed only for the conversion.
    type->Release();
    return hr;
}

HRESULT IsKindOfHook(const QexPLMTypeId& typeId, const QexPLMRepositoryName&, std::string_view name) {
    const HRESULT hr = QexPLMAdapterTypeRegistry::Get().IsKindOf(typeId, name);
    // Folds every other result into S_FALSE, so through this hook an unknown type looks the same
    // as one that does not derive from the name.
    return hr == S_OK ? S_OK : S_FALSE;
}

HRESULT IsIRPCTypeHook(const QexPLMTypeId& typeId, const QexPLMRepositoryName&) {
    QexPLMType* type = nullptr;
    if (FAILED(QexPLMAdapterTypeRegistry::Get().Resolve(typeId, &type)))
        return E_FAIL;
    const HRESULT hr = type->IsIRPCType();
    type->Release();
    return hr;
}

} // namespace

QexPLMAdapterTypeRegistry& QexPLMAdapterTypeRegistry::Get() {
    static QexPLMAdapterTypeRegistry* const registry = new QexPLMAdapterTypeRegistry;
    return *registry;
}

// Only function pointers are handed over; the types are not built until a lookup needs them.
void QexPLMAdapterTypeRegistry::InstallHooks() {
    QexPLMTypeResolver resolver;
    resolver.Resolve = &ResolveHook;
    resolver.ResetCache = &ResetCacheHook;
    resolver.TypeIdOf = &TypeIdOfHook;
    resolver.AdpTypeOf = &AdpTypeOfHook;
    QexPLMInstallTypeResolver(resolver);
    QexPLMTypeDictionaryHooks hooks;
    hooks.IsKindOf = &IsKindOfHook;
    hooks.IsIRPCType = &IsIRPCTypeHook;
    QexPLMInstallTypeDictionaryHooks(hooks);
}

// Fills the list; the caller must hold the mutex. Later calls return at once until Forget clears
// the flag.
void QexPLMAdapterTypeRegistry::BuildLocked() {
    if (_built)
        return;
    // Set before the dictionary is read, so a dictionary manager that cannot be had is not asked
    // again on each lookup; the list then holds just the cache-instance type until Forget.
    _built = true;
    HQMIDicMgr_var manager;
    if (SUCCEEDED(GetHQMIDicMgr(manager.Out())) && manager) {
        HQMIDicList packages;
        manager->ListPackages(packages, 0);
        for (HQMIDicElement* element : packages) {
            HQMIDicVar<HQMIDicPackage> package = Ask<HQMIDicPackage>(element);
            QexUnicodeString packageName;
            if (!package || FAILED(package->GetName(packageName)))
                continue;
            const QexString domain(packageName.str());
            // Noted even when none of its members yields a type, so such a package can still be
            // loaded as an empty domain.
            _packages.push_back(packageName.str());
            HQMIDicList members;
            package->ListElements(members);
            for (HQMIDicElement* member : members) {
                if (!member)
                    continue;
                const HQMDicTYPE kind = member->GetType();
                Entry entry;
                // These three kinds are asked for the class interface, relation classes for their
                // own. A member of another kind, or one that refuses the query, leaves entry.type
                // null and is skipped below.
                if (kind == HQMDicCLASS || kind == HQMDicINTERFACE || kind == HQMDicEXTENSION) {
                    HQMIDicVar<HQMIDicClass> dicClass = Ask<HQMIDicClass>(member);
                    if (dicClass) {
                        entry.type = new QexPLMType(dicClass.Get(), &domain, nullptr);
                        entry.dicClass = dicClass.Get();
                    }
                } else if (kind == HQMDicRELATIONCLASS) {
                    HQMIDicVar<HQMIDicRelationClass> dicClass = Ask<HQMIDicRelationClass>(member);
                    if (dicClass) {
                        entry.type = new QexPLMType(dicClass.Get(), &domain, nullptr);
                        entry.dicClass = dicClass.Get();
                    }
                }
                if (!entry.type)
                    continue;
                entry.type->GetTypeId(&entry.id);
                entry.classification = ClassificationOf(entry.dicClass);
                // The name that short identifiers are compared with in FindLocked.
                entry.name = entry.type->GetId(0).GetText().str();
                entry.package = packageName.str();
                // An entry holds its type as a raw pointer and has no destructor to release it, so
                // moving entries leaves the count alone; Drop and Forget must release it
                // themselves.
                _entries.push_back(std::move(entry));
            }
            HQMIDicReleaseList(members);
        }
        HQMIDicReleaseList(packages);
    }
    // Comes after the dictionary so that a type found there wins. The added entry has no
    // dictionary class and no package, so IsKindOf says S_OK only for its own name.
    const QexPLMTypeId cacheInstance(QexPLMTypeId_ClassifRelationClass, kCacheInstance);
    if (!FindLocked(cacheInstance)) {
        const QexString name(kCacheInstance);
        const QexUnicodeString alias(kCacheInstance);
        Entry entry;
        entry.type = new QexPLMType(&name, &alias, nullptr, nullptr, 1);
        entry.type->GetTypeId(&entry.id);
        entry.classification = QexPLMTypeId_ClassifRelationClass;
        entry.name = kCacheInstance;
        _entries.push_back(std::move(entry));
    }
}

// Returns the first entry that matches, in list order; the pointer is good only while the mutex is
// held and the list unchanged.
const QexPLMAdapterTypeRegistry::Entry*
QexPLMAdapterTypeRegistry::FindLocked(const QexPLMTypeId& typeId) const {
    if (typeId.IsNull())
        return nullptr;
    for (const Entry& entry : _entries) {
        // A type's own identifier finds it, whatever the classification the dictionary suggests.
        if (entry.id == typeId)
            return &entry;
        // A triplet matches by equality alone, never by name.
        if (typeId.IsTriplet())
            continue;
        if (entry.name != typeId.GetName())
            continue;
        // No classification, or any, accepts the name alone. With the relation class
        // classification, an entry of the same name classified as a business type is passed over
        // and the search goes on.
        const QexPLMTypeId_Classification c = typeId.GetClassification();
        if (c == QexPLMTypeId_ClassifNone || c == QexPLMTypeId_ClassifAny || c == entry.classification)
            return &entry;
    }
    return nullptr;
}

HRESULT QexPLMAdapterTypeRegistry::Resolve(const QexPLMTypeId& typeId, QexPLMType** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    std::lock_guard lock(_mutex);
    BuildLocked();
    const Entry* entry = FindLocked(typeId);
    if (!entry)
        return E_FAIL;
    // Taken while the mutex is held, so that Drop or Forget on another thread cannot release the
    // last reference first.
    entry->type->AddRef();
    *out = entry->type;
    return S_OK;
}

void QexPLMAdapterTypeRegistry::Drop(const QexPLMTypeId& typeId) {
    QexPLMType* dropped = nullptr;
    {
        std::lock_guard lock(_mutex);
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            // Only an equal identifier drops a type; a match by name is not enough. Domains
            // already loaded are left untouched.
            if (it->id == typeId && !typeId.IsNull()) {
                dropped = it->type;
                _entries.erase(it);
                break;
            }
        }
    }
    // Released outside the lock: the type's destruction may reach the registry again.
    if (dropped)
        dropped->Release();
}

// Empties the registry under the lock and releases afterwards, as Drop does. Types and domains
// that callers still hold live on through their own references.
void QexPLMAdapterTypeRegistry::Forget() {
    std::vector<Entry> gone;
    std::map<std::string, QexPLMDomain*> domains;
    {
        std::lock_guard lock(_mutex);
        gone.swap(_entries);
        domains.swap(_domains);
        _packages.clear();
        _built = false;
    }
    for (auto& [name, domain] : domains)
        domain->Release();
    for (Entry& entry : gone)
        entry.type->Release();
}

// Finds or loads a domain. Before any load, asking for a known package with load false gives S_OK
// and null; once it has been loaded, the same call gives the domain.
HRESULT QexPLMAdapterTypeRegistry::Domain(const std::string& package, bool load, QexPLMDomain** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    std::lock_guard lock(_mutex);
    BuildLocked();
    auto loaded = _domains.find(package);
    if (loaded == _domains.end()) {
        if (!load || std::find(_packages.begin(), _packages.end(), package) == _packages.end())
            return S_OK;
        HQMIDicMgr_var manager;
        HQMIDicPackage_var dicPackage;
        if (SUCCEEDED(GetHQMIDicMgr(manager.Out())) && manager)
            manager->GetPackage(QexUnicodeString(package), dicPackage.Out());
        auto* domain = new QexPLMDomain(dicPackage.Get(), nullptr);
        // List order is dictionary order, which the domain's types therefore follow.
        for (const Entry& entry : _entries)
            if (entry.package == package)
                domain->AddType(entry.type);
        // The map keeps the reference the new domain starts with; the AddRef below adds the
        // caller's.
        loaded = _domains.emplace(package, domain).first;
    }
    loaded->second->AddRef();
    *out = loaded->second;
    return S_OK;
}

std::vector<std::string> QexPLMAdapterTypeRegistry::DomainNames() {
    std::lock_guard lock(_mutex);
    BuildLocked();
    return _packages;
}

HRESULT QexPLMAdapterTypeRegistry::IsKindOf(const QexPLMTypeId& typeId, std::string_view name) {
    HQMIDicGenericClass_var current;
    {
        std::lock_guard lock(_mutex);
        BuildLocked();
        const Entry* entry = FindLocked(typeId);
        if (!entry)
            return E_FAIL;
        if (entry->name == name)
            return S_OK;
        // From here on only current is used: the entry may be gone once the lock is given back.
        current = entry->dicClass;
    }
    for (int depth = 0; current; ++depth) {
        // Classes at depths 0 to 999 are examined. A chain of exactly 1000 ends normally with
        // S_FALSE, while one more class is reported as a cycle.
        if (depth == kMaxDepth) {
            QexAssertionFailed("depth < kMaxDepth", __FILE__, __LINE__);
            return E_UNEXPECTED;
        }
        QexUnicodeString parentName;
        // A class that cannot give its name is passed over and the walk goes on with its parent.
        if (SUCCEEDED(current->GetName(parentName)) && parentName.str() == name)
            return S_OK;
        HQMIDicGenericClass_var parent;
        current->GetParent(parent.Out());
        current = parent;
    }
    return S_FALSE;
}

QexPLMTypeId QexPLMAdapterTypeRegistry::CacheInstanceTypeId() {
    std::lock_guard lock(_mutex);
    BuildLocked();
    const Entry* entry = FindLocked(QexPLMTypeId(QexPLMTypeId_ClassifRelationClass, kCacheInstance));
    // The short identifier stands in when the type has been dropped and the list not rebuilt
    // since.
    return entry ? entry->id : QexPLMTypeId(QexPLMTypeId_ClassifRelationClass, kCacheInstance);
}
