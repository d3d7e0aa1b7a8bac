#pragma once
// A growable array of values, indexed from 1. Elements are copied in and owned; an array of pointers
// holds the pointers only (an element that must keep its object alive is a QexUloSR). The manager
// orders and matches elements (Sort, Locate, Compare).
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include <qex/QexCheck.h>
#include <qex/QexHResult.h>
#include <qex/QexUloDefaultCollecManager.h>

template <class T, class M = QexUloDefaultCollecManager<T>> class QexUloArray {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = typename std::vector<T>::iterator;

    QexUloArray() = default;
    QexUloArray(std::initializer_list<T> items) : _items(items) {}

    int Size() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    // Position i runs from 1 to Size(); any other position is a programming error and stops the process
    // (there is no element to hand back a reference to).
    T& operator[](int i) { return _items[Checked(i)]; }
    const T& operator[](int i) const { return _items[Checked(i)]; }

    void Append(const T& value) { _items.push_back(value); }
    void Append(T&& value) { _items.push_back(std::move(value)); }
    // Appending an array to itself doubles it.
    void Append(const QexUloArray& other) {
        const std::size_t n = other._items.size();
        _items.reserve(_items.size() + n); // no reallocation below, so other may be this array
        for (std::size_t i = 0; i < n; ++i)
            _items.push_back(other._items[i]);
    }

    // Removes the element at position i; E_INVALIDARG (nothing removed) outside 1..Size().
    HRESULT RemovePosition(int i) {
        if (i < 1 || i > Size())
            return E_INVALIDARG;
        _items.erase(_items.begin() + (i - 1));
        return S_OK;
    }
    void RemoveAll() { _items.clear(); }

    // Position of the first element equal to value, 0 when there is none.
    int Locate(const T& value) const {
        for (std::size_t i = 0; i < _items.size(); ++i)
            if (M::Equal(_items[i], value))
                return static_cast<int>(i + 1);
        return 0;
    }

    // Ascending in the manager's order; equal elements keep their relative order.
    void Sort() { std::stable_sort(_items.begin(), _items.end(), QexUloManagerLess<T, M>{}); }

    // Element by element in the manager's order; an array that is a prefix of the other sorts first.
    static int Compare(const QexUloArray& a, const QexUloArray& b) {
        const std::size_t n = std::min(a._items.size(), b._items.size());
        for (std::size_t i = 0; i < n; ++i)
            if (const int c = M::Compare(a._items[i], b._items[i]))
                return c;
        return a._items.size() < b._items.size() ? -1 : (a._items.size() > b._items.size() ? 1 : 0);
    }
    friend bool operator==(const QexUloArray& a, const QexUloArray& b) {
        return std::equal(a._items.begin(), a._items.end(), b._items.begin(), b._items.end(),
                          QexUloManagerEqual<T, M>{});
    }

    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    std::size_t Checked(int i) const {
        if (i < 1 || i > Size())
            QexFatalError("QexUloArray position outside 1..Size()", __FILE__, __LINE__);
        return static_cast<std::size_t>(i - 1);
    }

    std::vector<T> _items;
};
