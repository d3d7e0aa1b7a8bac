#pragma once
// Common body of the sets that iterate in insertion order (QexUloSet, QexUloOrderedSet,
// QexUloOrderedOSet): each element stored once, in the order it was first added, and an index that
// points at it. Hashed: equal by the manager's Equal and Hash; otherwise equal when the manager's
// Compare gives 0.
#include <iterator>
#include <list>
#include <map>
#include <type_traits>
#include <unordered_map>

#include <qex/QexHResult.h>
#include <qex/QexUloDefaultCollecManager.h>

template <class T, class M, bool Hashed> class QexUloInsertionSet {
    using Items = std::list<T>; // nodes never move, so the index may point at them
    using Index =
        std::conditional_t<Hashed,
                           std::unordered_map<const T*, typename Items::iterator,
                                              QexUloDetail::DerefHash<T, M>, QexUloDetail::DerefEqual<T, M>>,
                           std::map<const T*, typename Items::iterator, QexUloDetail::DerefLess<T, M>>>;

public:
    using value_type = T;
    using const_iterator = typename Items::const_iterator;

    QexUloInsertionSet() = default;
    QexUloInsertionSet(const QexUloInsertionSet& other) {
        for (const T& value : other._items)
            Insert(value);
    }
    QexUloInsertionSet(QexUloInsertionSet&&) = default;
    QexUloInsertionSet& operator=(const QexUloInsertionSet& other) {
        if (this != &other) {
            QexUloInsertionSet copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    QexUloInsertionSet& operator=(QexUloInsertionSet&&) = default;

    int Size() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    // S_OK when added at the end; S_FALSE when an equal element is held already (that one stays).
    HRESULT Insert(const T& value) {
        if (_index.find(&value) != _index.end())
            return S_FALSE;
        _items.push_back(value);
        try {
            _index.emplace(&_items.back(), std::prev(_items.end()));
        } catch (...) {
            _items.pop_back();
            throw;
        }
        return S_OK;
    }
    bool Contains(const T& value) const { return _index.find(&value) != _index.end(); }
    // S_OK when an equal element was removed (the others keep their order), S_FALSE when none is held.
    HRESULT Remove(const T& value) {
        const auto at = _index.find(&value);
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

    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    Items _items;
    Index _index;
};
