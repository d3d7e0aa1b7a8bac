#pragma once
// The storage of the collections indexed from 1 (value lists, pointer lists, arrays): a vector with its
// size, appending, removal by position and iteration. Each collection adds on top how it hands out an
// element and how it matches and compares them.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include <qex/QexCheck.h>
#include <qex/QexHResult.h>

template <class E> class QexUloPositionalVector {
public:
    using const_iterator = typename std::vector<E>::const_iterator;

    int Size() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    void Append(const E& value) { _items.push_back(value); }

    // Removes the element at position i; E_INVALIDARG (nothing removed) outside 1..Size().
    HRESULT RemovePosition(int i) {
        if (!InRange(i))
            return E_INVALIDARG;
        _items.erase(_items.begin() + (i - 1));
        return S_OK;
    }
    void RemoveAll() { _items.clear(); }

    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

protected:
    QexUloPositionalVector() = default;
    QexUloPositionalVector(std::initializer_list<E> items) : _items(items) {}

    bool InRange(int i) const { return i >= 1 && i <= Size(); }

    // The element at position i (1..Size()). Any other position is a programming error that stops the
    // process, reported as what: there is no element to hand back a reference to.
    E& At(int i, const char* what) { return _items[Checked(i, what)]; }
    const E& At(int i, const char* what) const { return _items[Checked(i, what)]; }

    // Appending a collection to itself doubles it.
    void AppendAll(const QexUloPositionalVector& other) {
        const std::size_t n = other._items.size();
        _items.reserve(_items.size() + n); // no reallocation below, so other may be this collection
        for (std::size_t i = 0; i < n; ++i)
            _items.push_back(other._items[i]);
    }

    // Position of the first element e for which equal(e, value) holds, 0 when there is none.
    template <class V, class Equal> int LocateWith(const V& value, Equal equal) const {
        for (std::size_t i = 0; i < _items.size(); ++i)
            if (equal(_items[i], value))
                return static_cast<int>(i + 1);
        return 0;
    }

    std::vector<E> _items;

private:
    std::size_t Checked(int i, const char* what) const {
        if (!InRange(i))
            QexFatalError(what, __FILE__, __LINE__);
        return static_cast<std::size_t>(i - 1);
    }
};
