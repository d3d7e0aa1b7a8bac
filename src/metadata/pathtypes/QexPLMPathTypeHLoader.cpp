#include <havrel/QexPLMPathTypeHLoader.h>

#include <mutex>
#include <unordered_map>

#include <havrel/QexPLMDicPathTypeCstDef.h>
#include <havrel/QexPLMDicQuery.h>
#include <havrel/QexPLMPathTypeWalk.h>
#include <havrel/QexPLMType.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicPackage.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/QexCheck.h>
#include <qex/QexStringTokenizer.h>
#include <qex/QexZazidirLevel.h>

namespace W = QexPLMPathTypeWalk;

namespace {

using OwnerMap = QexPLMPathTypeHLoader::OwnerMap;

constexpr HQMDicTYPE kPathTypeElement = 59;
const QexUloKeyString& AllTypes() {
    static const QexUloKeyString all("AllTypes");
    return all;
}

// The keys of one path type: T+R+S, then T and "SemanticRelation"+R+S where they apply (the latter
// with the mapping switch as it was read for this path type).
struct PathTypeKeys {
    PathTypeKeys() = default;
    PathTypeKeys(const QexUnicodeString& t, const QexUnicodeString& r, const QexUnicodeString& s,
                 const QexPLMPathTypeH& pathType, bool suppressed)
        : handle(pathType), full(t + r.str() + s.str()), suppressed(suppressed) {
        const QexPLMDicPathTypeCstDef& cst = QexPLMDicPathTypeCstDef::s();
        if (t == cst.cusSemanticRelation)
            return;
        type = t;
        withType = true;
        if (!suppressed && handle.IsKindOf(cst.ksSemanticRelation) == 1) {
            semantic = cst.cusSemanticRelation + r.str() + s.str();
            withSemantic = true;
        }
    }

    // The first path type under a key stays.
    void InsertInto(QexPLMPathTypeHMap& out) const {
        out.Insert(full, handle);
        if (!withType)
            return;
        out.Insert(type, handle);
        if (withSemantic)
            out.Insert(semantic, handle);
    }

    QexPLMPathTypeH handle;
    QexUnicodeString full;
    QexUnicodeString type;
    QexUnicodeString semantic;
    bool withType = false;
    bool withSemantic = false;
    bool suppressed = false;
};

bool MappingSuppressed() {
    return QexZazidirLevel::PathTypeMappingSuppressed() != 0;
}

// A global path type as served: built once per dictionary path type and mapping switch, for the scan
// in force; the dictionary is still asked for the path type at each call.
struct ServedPathType {
    HQMIDicPathType_var source;
    PathTypeKeys keys;
};

// The scan of the dictionary kept for the process, the key it was made under, and the path types
// served from it. Kept until the process ends, never destroyed: the handles hold dictionary objects
// that must not be released once the dictionary is gone.
struct GlobalCache {
    // One lock per call guards every member; dictionary and type calls are made under it, none of
    // which comes back to the loader.
    std::mutex mutex;
    QexUnicodeString key;
    std::shared_ptr<const OwnerMap> owners = std::make_shared<const OwnerMap>();
    std::unordered_map<QexUloKeyString, ServedPathType> served;
};
GlobalCache& Global() {
    static GlobalCache* const cache = new GlobalCache;
    return *cache;
}

bool SameObject(QexBaseUnknown* a, QexBaseUnknown* b) {
    // Fresh wrappers of one dictionary object stand on one implementation.
    return a == b || (a && b && a->GetImpl(0) == b->GetImpl(0));
}

// The served form of the path type of that name; the dictionary is asked for it each time, and a
// path type that is another object, or was built under another mapping switch, is built again.
HRESULT Served(HQMIDicMgr* manager, const QexUloKeyString& name, GlobalCache& cache,
               const PathTypeKeys*& out) {
    HQMIDicPathType_var pathType;
    const HRESULT hr = manager->GetPathType(name.GetText(), pathType.Out(), 0);
    if (!QEX_CHECK(SUCCEEDED(hr) && pathType))
        return FAILED(hr) ? hr : E_FAIL;
    const bool suppressed = MappingSuppressed();
    ServedPathType& entry = cache.served[name];
    if (!SameObject(entry.source.Get(), pathType.Get()) || entry.keys.suppressed != suppressed) {
        QexUnicodeString t, r, s;
        pathType->GetSRMetaData(t, r, s);
        entry.keys = PathTypeKeys(t, r, s, QexPLMPathTypeH(pathType.Get()), suppressed);
        entry.source = pathType;
    }
    out = &entry.keys;
    return S_OK;
}

// Scans every package for path types and files each under its owner types.
HRESULT Scan(HQMIDicMgr* manager, OwnerMap& owners,
             HRESULT (*ownerTypes)(HQMIDicPathType*, QexListValQexUnicodeString&)) {
    HQMIDicList packages;
    HRESULT hr = manager->ListPackages(packages, 0);
    if (!QEX_CHECK(SUCCEEDED(hr))) {
        HQMIDicReleaseList(packages);
        return hr;
    }
    for (int p = 1; p <= packages.Size() && SUCCEEDED(hr); ++p) {
        HQMIDicPackage_var package;
        if (!QEX_CHECK(SUCCEEDED(QexPLMDicQuery(packages[p], package)))) {
            hr = E_UNEXPECTED;
            break;
        }
        QexUnicodeString packageName;
        hr = package->GetName(packageName);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            break;
        HQMIDicList elements;
        hr = package->ListElements(elements);
        QEX_CHECK(SUCCEEDED(hr));
        for (int e = 1; e <= elements.Size() && SUCCEEDED(hr); ++e) {
            HQMIDicElement* element = elements[e];
            if (!QEX_CHECK(element)) {
                hr = E_UNEXPECTED;
                break;
            }
            if (element->GetType() != kPathTypeElement)
                continue;
            HQMIDicPathType_var pathType;
            if (!QEX_CHECK(SUCCEEDED(QexPLMDicQuery(element, pathType)))) {
                hr = E_UNEXPECTED;
                break;
            }
            QexUnicodeString name;
            hr = pathType->GetName(name);
            if (!QEX_CHECK(SUCCEEDED(hr)))
                break;
            QexListValQexUnicodeString names;
            hr = ownerTypes(pathType, names);
            if (!QEX_CHECK(SUCCEEDED(hr)))
                break;
            const QexUloKeyString key(name);
            if (names.Size() == 0)
                owners.FindOrInsert(AllTypes()).Insert(key);
            for (int n = 1; n <= names.Size(); ++n)
                owners.FindOrInsert(QexUloKeyString(names[n])).Insert(key);
        }
        HQMIDicReleaseList(elements);
    }
    HQMIDicReleaseList(packages);
    return FAILED(hr) ? hr : S_OK;
}

} // namespace

HRESULT QexPLMPathTypeHLoader::_GetGlobalPathTypeH(HQMIDicMgr* manager, const QexUnicodeString& key,
                                                   std::shared_ptr<const OwnerMap>& out) {
    GlobalCache& cache = Global();
    std::lock_guard lock(cache.mutex);
    return OwnersLocked(manager, key, out);
}

HRESULT QexPLMPathTypeHLoader::OwnersLocked(HQMIDicMgr* manager, const QexUnicodeString& key,
                                            std::shared_ptr<const OwnerMap>& out) {
    GlobalCache& cache = Global();
    if (key == cache.key) {
        out = cache.owners;
        return S_OK;
    }
    if (!QEX_CHECK(manager))
        return E_UNEXPECTED;
    // Built aside: a scan that fails part-way leaves the cache and its key as they were, so the next
    // call scans again.
    auto owners = std::make_shared<OwnerMap>();
    const HRESULT hr = Scan(manager, *owners, &_GetPropertyValueWithInheritance);
    if (FAILED(hr))
        return hr;
    cache.owners = owners;
    cache.key = key;
    cache.served.clear();
    out = cache.owners;
    return S_OK;
}

HRESULT QexPLMPathTypeHLoader::_GetPropertyValueWithInheritance(HQMIDicPathType* pathType,
                                                                QexListValQexUnicodeString& values) {
    if (!QEX_CHECK(pathType))
        return E_UNEXPECTED;
    values.RemoveAll();
    static const QexUnicodeString ownerTypes("OwnerTypes");
    HQMIDicPathType_var current(pathType);
    for (int depth = 0; current; ++depth) {
        if (!QEX_CHECK(depth < W::kMaxDepth))
            return E_UNEXPECTED;
        QexUnicodeString text;
        if (SUCCEEDED(current->GetPropertyValue(ownerTypes, text, 0)) && !text.IsEmpty()) {
            QexStringTokenizer tokens(text.str(), ";");
            for (QexUnicodeString token = tokens.GetNextToken(); !token.IsEmpty();
                 token = tokens.GetNextToken())
                values.Append(token);
            return S_OK;
        }
        HQMIDicElement_var father;
        current->GetFather(father.Out());
        HQMIDicPathType_var next;
        if (father)
            QexPLMDicQuery(father, next);
        current = next;
    }
    return S_OK;
}

HRESULT QexPLMPathTypeHLoader::GetGlobalPathTypeH(HQMIDicMgr* manager, QexPLMType* type,
                                                  unsigned char withInheritance, const QexUnicodeString& key,
                                                  QexPLMPathTypeHMap& out) {
    if (!QEX_CHECK(manager))
        return E_UNEXPECTED;
    out.RemoveAll();
    GlobalCache& cache = Global();
    std::lock_guard lock(cache.mutex);
    std::shared_ptr<const OwnerMap> owners;
    HRESULT hr = OwnersLocked(manager, key, owners);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    QexPLMType* current = type;
    if (current)
        current->AddRef();
    for (int depth = 0; current; ++depth) {
        if (!QEX_CHECK(depth < W::kMaxDepth)) {
            current->Release();
            return E_UNEXPECTED;
        }
        if (const auto* names = owners->Find(current->GetId(0))) {
            for (const QexUloKeyString& name : *names) {
                const PathTypeKeys* keys = nullptr;
                hr = Served(manager, name, cache, keys);
                if (FAILED(hr)) {
                    current->Release();
                    return hr;
                }
                out.Insert(name.GetText(), keys->handle);
                keys->InsertInto(out);
            }
        }
        QexPLMType* super = nullptr;
        if (withInheritance == 1)
            current->GetSuperType(super);
        current->Release();
        current = super;
    }
    if (const auto* names = owners->Find(AllTypes())) {
        for (const QexUloKeyString& name : *names) {
            const PathTypeKeys* keys = nullptr;
            hr = Served(manager, name, cache, keys);
            if (FAILED(hr))
                return hr;
            keys->InsertInto(out);
        }
    }
    return S_OK;
}

HRESULT QexPLMPathTypeHLoader::GetLocalPathTypeH(HQMIDicGenericClass* dicClass, unsigned char withInheritance,
                                                 QexPLMPathTypeHMap& out) {
    if (!QEX_CHECK(dicClass))
        return E_INVALIDARG;
    out.RemoveAll();
    HQMIDicList subs;
    dicClass->ListSubRelationships(subs, withInheritance);
    HRESULT hr = S_OK;
    for (int i = 1; i <= subs.Size(); ++i) {
        HQMIDicSubRelationship_var sub;
        if (!QEX_CHECK(SUCCEEDED(QexPLMDicQuery(subs[i], sub)))) {
            hr = E_UNEXPECTED;
            break;
        }
        QexUnicodeString t, r, s;
        sub->GetSRMetaData(t, r, s);
        PathTypeKeys(t, r, s, QexPLMPathTypeH(sub.Get()), MappingSuppressed()).InsertInto(out);
    }
    HQMIDicReleaseList(subs);
    return hr;
}

unsigned char QexPLMPathTypeHLoader::IsSemanticRelation(HQMIDicSubRelationship* subRelationship) {
    if (!subRelationship)
        return 0;
    const QexUnicodeString& semantic = QexPLMDicPathTypeCstDef::s().cusSemanticRelation;
    W::Node node;
    node.subRelationship = subRelationship;
    for (int depth = 0;; ++depth) {
        if (!QEX_CHECK(depth < W::kMaxDepth))
            return 0;
        QexUnicodeString t, r, s;
        if (SUCCEEDED(W::SRMetaData(node, t, r, s)) && t == semantic)
            return 1;
        if (node.pathType)
            return 0; // a path type is tested once: the walk ends there
        HQMIDicElement_var father;
        if (FAILED(W::FatherElement(node, father)) || !father)
            return 0;
        node = W::NodeOf(father);
        if (node.IsEmpty())
            return 0;
    }
}

HRESULT QexPLMPathTypeHLoader::GetSubRelation(HQMIDicClass* dicClass, HQMIDicRelationClass* dicRelationClass,
                                              unsigned char flag, QexUloList<HQMIDicSubRelationship>& out) {
    if (!QEX_CHECK(flag == 1))
        return E_UNEXPECTED;
    if (QexZazidirLevel::InstanceTypeMappingSuppressed() == 0 && !dicClass)
        return S_OK;
    HQMIDicList elements;
    HRESULT hr = E_FAIL;
    if (dicClass)
        hr = dicClass->ListSubElements(elements, 1);
    else if (dicRelationClass)
        hr = dicRelationClass->ListSubElements(elements, 1);
    else
        return E_FAIL;
    if (!QEX_CHECK(SUCCEEDED(hr))) {
        HQMIDicReleaseList(elements);
        return hr;
    }
    for (int i = 1; i <= elements.Size(); ++i) {
        HQMIDicSubRelationship_var sub;
        if (FAILED(QexPLMDicQuery(elements[i], sub)))
            continue;
        // Dictionary data never stops the process: an element of another type is skipped.
        if (!QEX_CHECK(sub->GetType() == HQMDicSUBRELATIONSHIP))
            continue;
        if (IsSemanticRelation(sub))
            out.Append(sub.Get());
    }
    HQMIDicReleaseList(elements);
    return S_OK;
}
