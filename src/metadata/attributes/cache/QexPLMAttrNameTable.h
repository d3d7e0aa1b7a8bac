#pragma once
// The attribute records of one type by name: open addressing over the names' own table hashes, so that a
// look-up costs one hash read and, mostly, one slot. A name is looked up by its interned key (compared by
// identity) or by its text, without interning a key for it. Does not own the records.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <havrel/HavrelApi.h>
#include <qex/QexUloKeyString.h>

class QexPLMAttributeInternal;

class HAVREL_API QexPLMAttrNameTable {
public:
    // The record of a name, or null.
    QexPLMAttributeInternal* Find(const QexUloKeyString& name) const;
    QexPLMAttributeInternal* Find(std::string_view name) const;
    // False, and nothing changes, when the name is there already or the record is null.
    bool Insert(const QexUloKeyString& name, QexPLMAttributeInternal* record);
    void Clear();
    std::size_t Size() const { return _count; }

private:
    struct Slot {
        QexUloKeyString name;
        std::size_t hash = 0;
        QexPLMAttributeInternal* record = nullptr; // null: a free slot
    };
    void Grow();

    std::vector<Slot> _slots; // a power of two in size, at most three quarters used
    std::size_t _last = 0;    // the size less one: a hash's first slot is hash & _last
    std::size_t _count = 0;
};
