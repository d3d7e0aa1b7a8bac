#pragma once
// Common body of the sets that iterate in insertion order (QexUloSet, QexUloOrderedSet,
// QexUloOrderedOSet): each element stored once, in the order it was first added, and an index that
// points at it. Hashed: equal by the manager's Equal and Hash; otherwise equal when the manager's
// Compare gives 0.
#include <qex/QexHResult.h>
#include <qex/QexUloInsertionIndex.h>

template <class T, class M, bool Hashed> class QexUloInsertionSet {
    using Elements = QexUloInsertionIndex<T, T, M, Hashed>;

public:
    using value_type = T;
    using const_iterator = typename Elements::const_iterator;

    int Size() const { return _elements.Size(); }
    bool IsEmpty() const { return _elements.IsEmpty(); }

    // S_OK when added at the end; S_FALSE when an equal element is held already (that one stays).
    HRESULT Insert(const T& value) {
        if (_elements.Contains(value))
            return S_FALSE;
        _elements.Emplace(value);
        return S_OK;
    }
    bool Contains(const T& value) const { return _elements.Contains(value); }
    // S_OK when an equal element was removed (the others keep their order), S_FALSE when none is held.
    HRESULT Remove(const T& value) { return _elements.Remove(value) ? S_OK : S_FALSE; }
    void RemoveAll() { _elements.RemoveAll(); }

    const_iterator begin() const { return _elements.begin(); }
    const_iterator end() const { return _elements.end(); }

private:
    Elements _elements;
};
