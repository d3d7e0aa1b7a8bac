#pragma once
// A list of dictionary objects of interface T, each entry holding one reference, released with the
// list. Entries are kept as IUnknown and asked for T when read.
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicMask.h>
#include <qex/HQMIDicPackage.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/HQMIDicRelationship.h>
#include <qex/HQMIDicSubRelationship.h>
#include <qex/HQMIDicUsingAttributeMask.h>
#include <qex/QexListPtr.h>

template <class T> class QexPLMMetaDataClassList : public QexListPtrIUnknown {
public:
    QexPLMMetaDataClassList() = default;
    // A copy holds references of its own.
    QexPLMMetaDataClassList(const QexPLMMetaDataClassList& other) : QexListPtrIUnknown(other) { AddRefAll(); }
    QexPLMMetaDataClassList& operator=(const QexPLMMetaDataClassList& other) {
        if (this != &other) {
            QexPLMMetaDataClassList copy(other);
            ReleaseAll();
            QexListPtrIUnknown::operator=(copy);
            AddRefAll();
        }
        return *this;
    }
    ~QexPLMMetaDataClassList() { ReleaseAll(); }

    // The entry at i (from 1) as T, with the reference the interface query adds; null for an empty
    // entry, an entry that is not a T, or a position outside the list.
    T* operator[](int i) const {
        IUnknown* entry = QexListPtrIUnknown::operator[](i);
        if (!entry)
            return nullptr;
        T* found = nullptr;
        if (FAILED(static_cast<QexBaseUnknown*>(entry)->QueryInterface(T::InterfaceId(),
                                                                       reinterpret_cast<void**>(&found))))
            return nullptr;
        return found;
    }

    // 0 on success, 1 on failure.
    int Append(const QexPLMMetaDataClassList& other) {
        for (IUnknown* entry : other) {
            if (entry)
                entry->AddRef();
            QexListPtrIUnknown::Append(entry);
        }
        return 0;
    }
    // 1 for a null pointer; else the pointer is appended with one reference.
    int Append(T* p) {
        if (!p)
            return 1;
        p->AddRef();
        QexListPtrIUnknown::Append(static_cast<IUnknown*>(static_cast<QexBaseUnknown*>(p)));
        return 0;
    }

private:
    void AddRefAll() {
        for (IUnknown* entry : *this)
            if (entry)
                entry->AddRef();
    }
    void ReleaseAll() {
        for (IUnknown* entry : *this)
            if (entry)
                entry->Release();
        RemoveAll();
    }
};
