#pragma once
// Elements kept in the order they were first added, each found through an index on its key: the body
// of the sets and the hashed map that iterate in insertion order. The key of an element is the element
// itself, or the first member of a key-value pair. Hashed: keys are equal by the manager's Equal and
// Hash; otherwise equal when the manager's Compare gives 0. A key is held once: Emplace is for a key
// not held yet.
#include <iterator>
#include <list>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include <qex/QexUloDefaultCollecManager.h>

template <class E, class K, class M, bool Hashed> class QexUloInsertionIndex {
    using Items = std::list<E>; // nodes never move, so the index may point at them
    using Index =
        std::conditional_t<Hashed,
                           std::unordered_map<const K*, typename Items::iterator,
                                              QexUloDetail::DerefHash<K, M>, QexUloDetail::DerefEqual<K, M>>,
                           std::map<const K*, typename Items::iterator, QexUloDetail::DerefLess<K, M>>>;

public:
    using iterator = typename Items::iterator;
    using const_iterator = typename Items::const_iterator;

    QexUloInsertionIndex() = default;
    // The copy's index points at the copy's own elements.
    QexUloInsertionIndex(const QexUloInsertionIndex& other) {
        for (const E& element : other._items)
            Emplace(element);
    }
    QexUloInsertionIndex(QexUloInsertionIndex&&) = default;
    QexUloInsertionIndex& operator=(const QexUloInsertionIndex& other) {
        if (this != &other) {
            QexUloInsertionIndex copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    QexUloInsertionIndex& operator=(QexUloInsertionIndex&&) = default;

    int Size() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    // The element of key, or null.
    E* Find(const K& key) {
        const auto at = _index.find(&key);
        return at == _index.end() ? nullptr : &*at->second;
    }
    const E* Find(const K& key) const {
        const auto at = _index.find(&key);
        return at == _index.end() ? nullptr : &*at->second;
    }
    bool Contains(const K& key) const { return _index.find(&key) != _index.end(); }

    // Adds an element made of args at the end; its key must not be held yet.
    template <class... A> E& Emplace(A&&... args) {
        _items.emplace_back(std::forward<A>(args)...);
        try {
            _index.emplace(&KeyOf(_items.back()), std::prev(_items.end()));
        } catch (...) {
            _items.pop_back();
            throw;
        }
        return _items.back();
    }
    // Removes the element of key (the others keep their order); false when none is held.
    bool Remove(const K& key) {
        const auto at = _index.find(&key);
        if (at == _index.end())
            return false;
        const auto item = at->second;
        _index.erase(at);
        _items.erase(item);
        return true;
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
    static const K& KeyOf(const E& element) {
        if constexpr (std::is_same_v<E, K>)
            return element;
        else
            return element.first;
    }

    Items _items;
    Index _index;
};
