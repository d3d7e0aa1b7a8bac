#pragma once
// Collections keyed by type handle. The base keeps the collection's type cache: the handles entered in
// it, in order, so that a caller can ask which types the collection has met.
#include <map>
#include <vector>

#include <qex/QexHResult.h>
#include <qex/QexPLMTypeH.h>

class QexPLMTypeHCollectionBase {
public:
    // Enters a handle in the type cache; S_FALSE when it is there already.
    HRESULT UpdateTypeCacheAdd(const QexPLMTypeH& handle) {
        for (const QexPLMTypeH& h : _typeCache)
            if (h == handle)
                return S_FALSE;
        _typeCache.push_back(handle);
        return S_OK;
    }
    bool IsInTypeCache(const QexPLMTypeH& handle) const {
        for (const QexPLMTypeH& h : _typeCache)
            if (h == handle)
                return true;
        return false;
    }
    int GetTypeCacheSize() const { return static_cast<int>(_typeCache.size()); }

private:
    std::vector<QexPLMTypeH> _typeCache;
};

// A map from type handle to a value, ordered by handle.
template <class V> class QexPLMTypeHMap : public QexPLMTypeHCollectionBase {
public:
    // S_OK when inserted; S_FALSE, the value held unchanged, when the handle is there already.
    HRESULT Insert(const QexPLMTypeH& handle, const V& value) {
        return _map.emplace(handle, value).second ? S_OK : S_FALSE;
    }
    // E_FAIL when the handle is absent.
    HRESULT Locate(const QexPLMTypeH& handle, V& out) const {
        const auto it = _map.find(handle);
        if (it == _map.end())
            return E_FAIL;
        out = it->second;
        return S_OK;
    }
    int Size() const { return static_cast<int>(_map.size()); }
    bool IsEmpty() const { return _map.empty(); }
    auto begin() const { return _map.begin(); }
    auto end() const { return _map.end(); }

private:
    std::map<QexPLMTypeH, V> _map;
};
