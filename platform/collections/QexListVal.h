#pragma once
// The older value lists: copies of values, indexed from 1, matched with ==. The list types of other
// libraries' values are named here over forward declarations; their element type must be complete
// where a list of it is used.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include <qex/QexBinary.h>
#include <qex/QexCheck.h>
#include <qex/QexHResult.h>
#include <qex/QexString.h>
#include <qex/QexTime.h>
#include <qex/QexUnicodeString.h>

template <class T> class QexListVal {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    QexListVal() = default;
    QexListVal(std::initializer_list<T> items) : _items(items) {}

    int Size() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    // Position i runs from 1 to Size(); any other position is a programming error and stops the process
    // (there is no element to hand back a reference to).
    T& operator[](int i) { return _items[Checked(i)]; }
    const T& operator[](int i) const { return _items[Checked(i)]; }

    void Append(const T& value) { _items.push_back(value); }
    // Appending a list to itself doubles it.
    void Append(const QexListVal& other) {
        const std::size_t n = other._items.size();
        _items.reserve(_items.size() + n); // no reallocation below, so other may be this list
        for (std::size_t i = 0; i < n; ++i)
            _items.push_back(other._items[i]);
    }

    // Position of the first element equal to value, 0 when there is none.
    int Locate(const T& value) const {
        const auto at = std::find(_items.begin(), _items.end(), value);
        return at == _items.end() ? 0 : static_cast<int>(at - _items.begin()) + 1;
    }
    // Removes the element at position i; E_INVALIDARG (nothing removed) outside 1..Size().
    HRESULT RemovePosition(int i) {
        if (i < 1 || i > Size())
            return E_INVALIDARG;
        _items.erase(_items.begin() + (i - 1));
        return S_OK;
    }
    void RemoveAll() { _items.clear(); }

    friend bool operator==(const QexListVal& a, const QexListVal& b) { return a._items == b._items; }

    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    std::size_t Checked(int i) const {
        if (i < 1 || i > Size())
            QexFatalError("QexListVal position outside 1..Size()", __FILE__, __LINE__);
        return static_cast<std::size_t>(i - 1);
    }

    std::vector<T> _items;
};

class QexPLMID;
class QexPLMTypeId;
class QexPLMCertificateToken;
class QexPLMValidityResult;
class HQMIDicSimple_var;

using QexListValQexString = QexListVal<QexString>;
using QexListValQexUnicodeString = QexListVal<QexUnicodeString>;
using QexListValQexBinary = QexListVal<QexBinary>;
using QexListValQexBoolean = QexListVal<unsigned char>;
using QexListValQexTime = QexListVal<QexTime>;
using QexListValQexPLMID = QexListVal<QexPLMID>;
using QexListValQexPLMTypeId = QexListVal<QexPLMTypeId>;
using QexListValQexPLMCertificateToken = QexListVal<QexPLMCertificateToken>;
using QexListValQexPLMValidityResult = QexListVal<QexPLMValidityResult>;
using QexListValHQMIDicSimple_var = QexListVal<HQMIDicSimple_var>;
