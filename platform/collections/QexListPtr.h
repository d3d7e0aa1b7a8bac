#pragma once
// The older pointer lists, indexed from 1. They hold pointers only and never AddRef or Release: whoever
// fills one counts the references it means the entries to carry. Null entries are allowed.
#include <functional>

#include <qex/QexUloPositionalVector.h>

template <class T> class QexListPtr : public QexUloPositionalVector<T*> {
public:
    // The entry at position i (1..Size()); null outside.
    T* operator[](int i) const {
        return this->InRange(i) ? this->_items[static_cast<std::size_t>(i - 1)] : nullptr;
    }

    using QexUloPositionalVector<T*>::Append;
    // Appending a list to itself doubles it.
    void Append(const QexListPtr& other) { this->AppendAll(other); }

    // Position of the first entry equal to p, 0 when there is none.
    int Locate(const T* p) const { return this->LocateWith(p, std::equal_to<>{}); }

    friend bool operator==(const QexListPtr& a, const QexListPtr& b) { return a._items == b._items; }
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
