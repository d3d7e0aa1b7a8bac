#pragma once
// A hashed map iterated in the order its keys were added (the manager's Hash and Equal on the keys).
// Adding a key that is present is refused. Iteration gives std::pair<const K, V>.
#include <utility>

#include <qex/QexHResult.h>
#include <qex/QexUloInsertionIndex.h>

template <class K, class V, class M = QexUloDefaultCollecManager<K>> class QexUloOHMap {
    using Entries = QexUloInsertionIndex<std::pair<const K, V>, K, M, true>;

public:
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    int Size() const { return _entries.Size(); }
    bool IsEmpty() const { return _entries.IsEmpty(); }

    // S_OK when added at the end; E_FAIL when the key is present already (the value held stays).
    HRESULT Insert(const K& key, const V& value) {
        if (_entries.Contains(key))
            return E_FAIL;
        _entries.Emplace(key, value);
        return S_OK;
    }
    // The value under key, added default-constructed at the end when the key is absent.
    V& FindOrInsert(const K& key) {
        auto* entry = _entries.Find(key);
        return entry ? entry->second : _entries.Emplace(key, V{}).second;
    }
    // The value under key, or null.
    V* Find(const K& key) {
        auto* entry = _entries.Find(key);
        return entry ? &entry->second : nullptr;
    }
    const V* Find(const K& key) const {
        const auto* entry = _entries.Find(key);
        return entry ? &entry->second : nullptr;
    }
    bool Contains(const K& key) const { return _entries.Contains(key); }
    // S_OK when the key was removed (the others keep their order), S_FALSE when it is absent.
    HRESULT Remove(const K& key) { return _entries.Remove(key) ? S_OK : S_FALSE; }
    void RemoveAll() { _entries.RemoveAll(); }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

private:
    Entries _entries;
};
