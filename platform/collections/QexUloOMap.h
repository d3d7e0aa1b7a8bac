#pragma once
// A map iterated in ascending order of its keys (the manager's Compare on the keys; two keys whose
// Compare gives 0 are one key). Iteration gives std::pair<const K, V>.
#include <map>

#include <qex/QexHResult.h>
#include <qex/QexUloDefaultCollecManager.h>

template <class K, class V, class M = QexUloDefaultCollecManager<K>> class QexUloOMap {
    using Map = std::map<K, V, QexUloManagerLess<K, M>>;

public:
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;

    int Size() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    // S_OK when added; E_FAIL when the key is present already (the value held stays).
    HRESULT Insert(const K& key, const V& value) {
        return _items.try_emplace(key, value).second ? S_OK : E_FAIL;
    }
    // The value under key, added default-constructed when the key is absent.
    V& FindOrInsert(const K& key) { return _items.try_emplace(key).first->second; }
    // The value under key, or null.
    V* Find(const K& key) {
        const auto at = _items.find(key);
        return at == _items.end() ? nullptr : &at->second;
    }
    const V* Find(const K& key) const {
        const auto at = _items.find(key);
        return at == _items.end() ? nullptr : &at->second;
    }
    bool Contains(const K& key) const { return _items.find(key) != _items.end(); }
    // S_OK when the key was removed, S_FALSE when it is absent.
    HRESULT Remove(const K& key) { return _items.erase(key) ? S_OK : S_FALSE; }
    void RemoveAll() { _items.clear(); }

    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    Map _items;
};
