#pragma once
// The older pointer lists, indexed from 1. They hold pointers only and never AddRef or Release: whoever
// fills one counts the references it means the entries to carry. Null entries are allowed.
#include <algorithm>
#include <vector>

#include <qex/QexHResult.h>

template <class T> class QexListPtr {
public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    int Size() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    // The entry at position i (1..Size()); null outside.
    T* operator[](int i) const {
        return i >= 1 && i <= Size() ? _items[static_cast<std::size_t>(i - 1)] : nullptr;
    }

    void Append(T* p) { _items.push_back(p); }
    // Appending a list to itself doubles it.
    void Append(const QexListPtr& other) {
        const std::size_t n = other._items.size();
        _items.reserve(_items.size() + n); // no reallocation below, so other may be this list
        for (std::size_t i = 0; i < n; ++i)
            _items.push_back(other._items[i]);
    }

    // Position of the first entry equal to p, 0 when there is none.
    int Locate(const T* p) const {
        const auto at = std::find(_items.begin(), _items.end(), p);
        return at == _items.end() ? 0 : static_cast<int>(at - _items.begin()) + 1;
    }
    // Removes the entry at position i; E_INVALIDARG (nothing removed) outside 1..Size().
    HRESULT RemovePosition(int i) {
        if (i < 1 || i > Size())
            return E_INVALIDARG;
        _items.erase(_items.begin() + (i - 1));
        return S_OK;
    }
    void RemoveAll() { _items.clear(); }

    friend bool operator==(const QexListPtr& a, const QexListPtr& b) { return a._items == b._items; }

    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    std::vector<T*> _items;
};

class IUnknown;
class QexPLMType;
class QexPLMAttribute;
class QexPLMRelation;
class QexPLMCommand;
class QexPLMDomain;
class QexPLMProviderEvent;
class QexPLMTLogEntry;
class QexPLMMaturityInfo;

using QexListPtrIUnknown = QexListPtr<IUnknown>;
using QexListPtrQexPLMType = QexListPtr<QexPLMType>;
using QexListPtrQexPLMAttribute = QexListPtr<QexPLMAttribute>;
using QexListPtrQexPLMRelation = QexListPtr<QexPLMRelation>;
using QexListPtrQexPLMCommand = QexListPtr<QexPLMCommand>;
using QexListPtrQexPLMDomain = QexListPtr<QexPLMDomain>;
using QexListPtrQexPLMProviderEvent = QexListPtr<QexPLMProviderEvent>;
using QexListPtrQexPLMTLogEntry = QexListPtr<QexPLMTLogEntry>;
using QexListPtrQexPLMMaturityInfo = QexListPtr<QexPLMMaturityInfo>;
