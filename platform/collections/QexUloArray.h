#pragma once
// A growable array of values, indexed from 1. Elements are copied in and owned; an array of pointers
// holds the pointers only (an element that must keep its object alive is a QexUloSR). The manager
// orders and matches elements (Sort, Locate, Compare).
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include <qex/QexUloDefaultCollecManager.h>
#include <qex/QexUloPositionalVector.h>

template <class T, class M = QexUloDefaultCollecManager<T>>
class QexUloArray : public QexUloPositionalVector<T> {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = typename std::vector<T>::iterator;

    QexUloArray() = default;
    QexUloArray(std::initializer_list<T> items) : QexUloPositionalVector<T>(items) {}

    // Position i runs from 1 to Size(); any other position stops the process.
    T& operator[](int i) { return this->At(i, kOutside); }
    const T& operator[](int i) const { return this->At(i, kOutside); }

    using QexUloPositionalVector<T>::Append;
    void Append(T&& value) { this->_items.push_back(std::move(value)); }
    // Appending an array to itself doubles it.
    void Append(const QexUloArray& other) { this->AppendAll(other); }

    // Position of the first element equal to value, 0 when there is none.
    int Locate(const T& value) const { return this->LocateWith(value, QexUloManagerEqual<T, M>{}); }

    // Ascending in the manager's order; equal elements keep their relative order.
    void Sort() { std::stable_sort(this->_items.begin(), this->_items.end(), QexUloManagerLess<T, M>{}); }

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

    using QexUloPositionalVector<T>::begin;
    using QexUloPositionalVector<T>::end;
    iterator begin() { return this->_items.begin(); }
    iterator end() { return this->_items.end(); }

private:
    static constexpr const char* kOutside = "QexUloArray position outside 1..Size()";
};
