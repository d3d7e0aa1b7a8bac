// The doublette cache and the not-inherited-attribute cache, with the doublette resolution they serve.
#include <havrel/QexPLMPrivateTypeServices.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMType.h>
#include <qex/HQMIDicMgr.h>
#include <qex/QexCheck.h>
#include <qex/QexEnv.h>
#include <qex/QexSysSimpleHashTable.h>
#include <qex/QexUloSR.h>

namespace {

// One doublette entry: the key and the type it designates (one reference).
struct DoubletteEntry {
    QexUloKeyString key;
    QexPLMType* type;
};

// Only the key is hashed, so a probe without a type lands where the stored entry of the same key
// does.
std::uint32_t HashEntry(const void* entry) {
    return entry ? static_cast<const DoubletteEntry*>(entry)->key.ComputeHashKey() : 0;
}

// Equal key strings, never equal hashes alone: two doublettes whose texts hash alike stay two entries.
int CompareEntries(const void* a, const void* b) {
    if (!a || !b)
        return -1;
    return static_cast<const DoubletteEntry*>(a)->key == static_cast<const DoubletteEntry*>(b)->key ? 1 : 0;
}

// Gives back the reference _CompleteHTab took for the entry. The type is used without a null test:
// _CompleteHTab refuses a null type, and the probes, whose type is null, live on the stack and are
// never inserted.
void FreeEntry(void* entry) {
    auto* e = static_cast<DoubletteEntry*>(entry);
    e->type->Release();
    delete e;
}

// The not-inherited key: the two names with a separator no type name holds, so that ("AB", "C") and
// ("A", "BC") stay apart.
std::string PairKey(const QexPLMType* type, const QexPLMType* ancestor) {
    return std::string(const_cast<QexPLMType*>(type)->GetTypeId().GetName()) + '\x1F' +
           std::string(const_cast<QexPLMType*>(ancestor)->GetTypeId().GetName());
}

// Both caches, each guarded by the one mutex.
struct Caches {
    std::mutex mutex;
    QexSysSimpleHashTable doublettes{20, &HashEntry, &CompareEntries, &FreeEntry};
    // An empty vector is a valid answer, "nothing beyond the ancestor", so a hit is told by the
    // key's presence and not by the content.
    std::map<std::string, std::vector<QexUloSR<QexPLMAttribute>>> notInherited;
};

Caches& TheCaches() {
    static Caches* const caches = new Caches; // kept to the exit: types may be released late
    return *caches;
}

// The doublette cache is on unless NO_OPTIM_PLMTYPE_HT is present; decided once.
bool CacheOn() {
    // Governs the doublettes alone: GetNotInheritedAttributes caches its answers whatever this
    // says.
    static const bool on = QexGetEnvValue("NO_OPTIM_PLMTYPE_HT") == 0;
    return on;
}

QexUloSR<QexIPLMCompMetaDataService> MetaData() {
    return QexPLMComponentServices::GetMetaDataService();
}

HRESULT ServiceType(QexIPLMCompMetaDataService* service, QexPLMTypeId_Classification classification,
                    const QexString& name, QexPLMType** oType) {
    return service->GetPLMType(QexPLMTypeId(classification, name.str()), oType, QexPLMRepositoryName::Null,
                               false);
}

} // namespace

// Splits at the first slash, so "Class/A/B" gives kind "Class" and name "A/B". A part may come out
// empty, as in "Class/"; _RecognizeCacheInstance then refuses it. Without a slash the outputs stay
// untouched.
HRESULT QexPLMPrivateTypeServices::_UnstreamDoublette(const QexUnicodeString& doublette, QexString& oKind,
                                                      QexString& oName) {
    const std::string& text = doublette.str();
    const std::size_t slash = text.find('/');
    if (text.empty() || slash == std::string::npos)
        return E_INVALIDARG;
    oKind = QexString(text.substr(0, slash));
    oName = QexString(text.substr(slash + 1));
    return S_OK;
}

// S_OK does not by itself mean recognised: for a well-formed pair other than "PRODUCT" and
// "CacheInstance" *oType stays null, and the caller must test it.
HRESULT QexPLMPrivateTypeServices::_RecognizeCacheInstance(const QexString& kind, const QexString& name,
                                                           QexPLMType** oType) {
    if (kind.str().empty() || name.str().empty())
        return E_UNEXPECTED;
    if (!oType || *oType)
        return E_INVALIDARG;
    if (kind.str() != "PRODUCT")
        return S_OK;
    const QexUloSR<QexIPLMCompMetaDataService> service = MetaData();
    if (!service)
        return E_UNEXPECTED;
    if (name.str() != "CacheInstance")
        return S_OK;
    QexPLMTypeId id;
    HRESULT hr = service->GetCacheInstanceTypeId(id);
    if (QEX_CHECK(SUCCEEDED(hr)))
        hr = service->GetPLMType(id, oType, QexPLMRepositoryName::Null, true);
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

// E_FAIL stands for a miss as well as for a cache that is switched off. On S_OK the caller owns
// one reference.
HRESULT QexPLMPrivateTypeServices::_SearchInHTab(const QexUloKeyString& key, QexPLMType** oType) {
    if (!oType || *oType)
        return E_INVALIDARG;
    if (!CacheOn())
        return E_FAIL;
    Caches& caches = TheCaches();
    DoubletteEntry probe{key, nullptr};
    std::lock_guard lock(caches.mutex);
    const auto* found = static_cast<const DoubletteEntry*>(caches.doublettes.Locate(&probe));
    if (!found)
        return E_FAIL;
    // The reference is taken while the lock is held. Once it is dropped, FlushHashTable could
    // release the entry's own reference, and the type might go before the caller had one.
    found->type->AddRef();
    *oType = found->type;
    return S_OK;
}

HRESULT QexPLMPrivateTypeServices::_CompleteHTab(const QexUloKeyString& key, QexPLMType* type) {
    if (!type)
        return E_UNEXPECTED;
    if (!CacheOn())
        return S_OK;
    Caches& caches = TheCaches();
    std::lock_guard lock(caches.mutex);
    // Two threads can both miss in _SearchInHTab and resolve the same doublette. The second to
    // arrive finds the entry here, leaves it in place and still gets S_OK, since the type it
    // resolved is usable.
    DoubletteEntry probe{key, nullptr};
    if (caches.doublettes.Locate(&probe)) {
        QexAssertionFailed(
            "***WARNING*** an element, equal to the given one, already exists in the hashtable.", __FILE__,
            __LINE__);
        return S_OK;
    }
    // This reference belongs to the entry and is separate from the one the caller keeps, so a
    // failed insertion has to undo it.
    type->AddRef();
    auto* entry = new DoubletteEntry{key, type};
    if (caches.doublettes.Insert(entry) != 0) {
        type->Release();
        delete entry;
        QexAssertionFailed("***ERROR*** -1 in case of failure.", __FILE__, __LINE__);
        return E_FAIL;
    }
    return S_OK;
}

HRESULT QexPLMPrivateTypeServices::GetPLMTypeFromDoublette(const QexUnicodeString& doublette,
                                                           QexPLMType** oType) {
    return GetPLMTypeFromDoublette(QexUloKeyString(doublette), oType);
}

// Tries the cache, then the cache-instance type, then the service, and stores what the service
// gave. "RelationClass/X" is asked for as a relation class first and, if that yields nothing,
// under any classification; "Other/X" goes straight to the second question.
HRESULT QexPLMPrivateTypeServices::GetPLMTypeFromDoublette(const QexUloKeyString& doublette,
                                                           QexPLMType** oType) {
    if (!oType || *oType)
        return E_FAIL;
    if (CacheOn() && _SearchInHTab(doublette, oType) == S_OK)
        return S_OK;
    QexString kind;
    QexString name;
    HRESULT hr = _UnstreamDoublette(doublette.GetText(), kind, name);
    if (FAILED(hr))
        return hr;
    hr = _RecognizeCacheInstance(kind, name, oType);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (*oType)
        return S_OK; // the cache-instance type is not cached
    const QexUloSR<QexIPLMCompMetaDataService> service = MetaData();
    if (!service)
        return E_UNEXPECTED;
    if (kind.str() == "Class") {
        ServiceType(service.Get(), QexPLMTypeId_ClassifClass, name, oType);
    } else if (kind.str() == "RelationClass") {
        // The manager is not passed on; obtaining it is a condition for the relation-class lookup.
        HQMIDicMgr_var mgr;
        hr = GetHQMIDicMgr(mgr.Out());
        if (FAILED(hr))
            return hr;
        if (!mgr)
            return E_UNEXPECTED;
        ServiceType(service.Get(), QexPLMTypeId_ClassifRelationClass, name, oType);
    }
    // The results of the lookups are not looked at: the pointer decides. A kind that finds nothing
    // under its own classification thus gets a second try, and only a null pointer after that is a
    // failure.
    if (!*oType) {
        ServiceType(service.Get(), QexPLMTypeId_ClassifAny, name, oType);
        if (!*oType)
            return E_FAIL;
    }
    hr = _CompleteHTab(doublette, *oType);
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

// Yields the attributes of type whose identifiers the ancestor does not list: with {a, b, c}
// against {a, b} the answer is {c}. The caller owns one reference on each attribute in the set.
// Failures return before the set is touched, so it is then still empty.
HRESULT QexPLMPrivateTypeServices::GetNotInheritedAttributes(QexPLMType* type, QexPLMType* ancestor,
                                                             QexUloSet<QexPLMAttribute*>& oAttributes) {
    if (!oAttributes.IsEmpty() || !type || !ancestor)
        return E_INVALIDARG;
    const std::string key = PairKey(type, ancestor);
    Caches& caches = TheCaches();
    std::vector<QexUloSR<QexPLMAttribute>> result;
    bool cached = false;
    {
        std::lock_guard lock(caches.mutex);
        if (auto it = caches.notInherited.find(key); it != caches.notInherited.end()) {
            // The copy holds its own references, so the attributes outlive a flush that comes
            // after the lock is dropped.
            result = it->second;
            cached = true;
        }
    }
    if (!cached) {
        // The ancestor must be one of the type's ancestors.
        bool met = false;
        // The climb tests parents only, never type itself, so passing the same type twice is
        // refused. It ends at the first parent equal to the ancestor, or at the root.
        QexUloSR<QexPLMType> current(type);
        for (;;) {
            QexPLMType* parent = nullptr;
            if (current->GetSuperType(parent) != S_OK || !parent)
                break;
            current = QexUloSR<QexPLMType>();
            current.Attach(parent);
            if (parent->CheckEquality(ancestor) == S_OK) {
                met = true;
                break;
            }
        }
        if (!met)
            return E_INVALIDARG;
        QexUloList<QexPLMAttribute> own;
        QexUloList<QexPLMAttribute> inherited;
        if (FAILED(type->ListAttributes(0, own)) || FAILED(ancestor->ListAttributes(0, inherited)))
            return E_UNEXPECTED;
        std::vector<QexUloKeyString> inheritedIds;
        for (QexPLMAttribute* attribute : inherited) {
            if (!attribute)
                return E_UNEXPECTED;
            const QexUloKeyString& id = attribute->GetId();
            // An identifier listed twice by the ancestor is an error; the type's own list is not
            // checked for that.
            if (std::find(inheritedIds.begin(), inheritedIds.end(), id) != inheritedIds.end())
                return E_UNEXPECTED;
            inheritedIds.push_back(id);
        }
        for (QexPLMAttribute* attribute : own) {
            if (!attribute)
                return E_UNEXPECTED;
            if (std::find(inheritedIds.begin(), inheritedIds.end(), attribute->GetId()) == inheritedIds.end())
                result.emplace_back(attribute);
        }
        // The lock was not held during the walk and the listing, so another thread may have stored
        // the same pair meanwhile. emplace then keeps the earlier vector, and this call returns
        // the one it computed.
        std::lock_guard lock(caches.mutex);
        caches.notInherited.emplace(key, result);
    }
    for (const QexUloSR<QexPLMAttribute>& attribute : result) {
        attribute->AddRef();
        oAttributes.Insert(attribute.Get());
    }
    return S_OK;
}

HRESULT QexPLMPrivateTypeServices::GetNotInheritedAttributes(QexPLMType* type, QexPLMType* ancestor,
                                                             QexListPtrQexPLMAttribute& oAttributes) {
    if (!oAttributes.IsEmpty())
        return E_INVALIDARG;
    QexUloSet<QexPLMAttribute*> set;
    // On failure the set is empty, so the list stays empty too and the code can be returned after
    // the loop.
    const HRESULT hr = GetNotInheritedAttributes(type, ancestor, set);
    for (QexPLMAttribute* attribute : set)
        oAttributes.Append(attribute); // the set's reference passes to the list
    return hr;
}

void QexPLMPrivateTypeServices::FlushHashTable() {
    Caches& caches = TheCaches();
    std::lock_guard lock(caches.mutex);
    // Types and attributes already handed out stay valid, as each was given with a reference of
    // its own.
    caches.doublettes.RemoveAll();
    caches.notInherited.clear();
}
