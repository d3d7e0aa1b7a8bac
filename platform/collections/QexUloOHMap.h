#pragma once
// A hashed map iterated in the order its keys were added (the manager's Hash and Equal on the keys).
// Adding a key that is present is refused. Iteration gives std::pair<const K, V>.
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

#include <qex/QexHResult.h>
#include <qex/QexUloDefaultCollecManager.h>

template <class K, class V, class M = QexUloDefaultCollecManager<K>> class QexUloOHMap {
    using Items = std::list<std::pair<const K, V>>; // nodes never move, so the index may point at them
    using Index = std::unordered_map<const K*, typename Items::iterator, QexUloDetail::DerefHash<K, M>,
                                     QexUloDetail::DerefEqual<K, M>>;

public:
    using iterator = typename Items::iterator;
    using const_iterator = typename Items::const_iterator;

    QexUloOHMap() = default;
    QexUloOHMap(const QexUloOHMap& other) {
        for (const auto& [key, value] : other._items)
            Add(key, value);
    }
    QexUloOHMap(QexUloOHMap&&) = default;
    QexUloOHMap& operator=(const QexUloOHMap& other) {
        if (this != &other) {
            QexUloOHMap copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    QexUloOHMap& operator=(QexUloOHMap&&) = default;

    int Size() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    // S_OK when added at the end; E_FAIL when the key is present already (the value held stays).
    HRESULT Insert(const K& key, const V& value) {
        if (_index.find(&key) != _index.end())
            return E_FAIL;
        Add(key, value);
        return S_OK;
    }
    // The value under key, added default-constructed at the end when the key is absent.
    V& FindOrInsert(const K& key) {
        const auto at = _index.find(&key);
        return at != _index.end() ? at->second->second : Add(key, V{});
    }
    // The value under key, or null.
    V* Find(const K& key) {
        const auto at = _index.find(&key);
        return at == _index.end() ? nullptr : &at->second->second;
    }
    const V* Find(const K& key) const {
        const auto at = _index.find(&key);
        return at == _index.end() ? nullptr : &at->second->second;
    }
    bool Contains(const K& key) const { return _index.find(&key) != _index.end(); }
    // S_OK when the key was removed (the others keep their order), S_FALSE when it is absent.
    HRESULT Remove(const K& key) {
        const auto at = _index.find(&key);
        if (at == _index.end())
            return S_FALSE;
        const auto item = at->second;
        _index.erase(at);
        _items.erase(item);
        return S_OK;
    }
    void RemoveAll() {
        _index.clear();
        _items.clear();
    }

    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    V& Add(const K& key, V value) {
        _items.emplace_back(key, std::move(value));
        try {
            _index.emplace(&_items.back().first, std::prev(_items.end()));
        } catch (...) {
            _items.pop_back();
            throw;
        }
        return _items.back().second;
    }

    Items _items;
    Index _index;
};
