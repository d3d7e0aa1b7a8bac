#pragma once
// A set of unique elements iterated in ascending order of the manager's Compare (two elements whose
// Compare gives 0 are one element).
#include <set>

#include <qex/QexHResult.h>
#include <qex/QexUloDefaultCollecManager.h>

template <class T, class M = QexUloDefaultCollecManager<T>> class QexUloOSet {
public:
    using value_type = T;
    using const_iterator = typename std::set<T, QexUloManagerLess<T, M>>::const_iterator;

    int Size() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    // S_OK when added; S_FALSE when an equal element is held already (that one stays).
    HRESULT Insert(const T& value) { return _items.insert(value).second ? S_OK : S_FALSE; }
    bool Contains(const T& value) const { return _items.find(value) != _items.end(); }
    // S_OK when an equal element was removed, S_FALSE when none is held.
    HRESULT Remove(const T& value) { return _items.erase(value) ? S_OK : S_FALSE; }
    void RemoveAll() { _items.clear(); }

    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    std::set<T, QexUloManagerLess<T, M>> _items;
};
