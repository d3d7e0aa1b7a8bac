/*
 * Finds attribute records by name with linear probing: a search starts at the low bits of the
 * hash, steps on with wrap-around and ends at a match or the first free slot. Entries are never
 * removed singly, so a free slot proves that the name is absent. Insertion grows the table early
 * enough that such a slot exists.
 */
#include <havrel/QexPLMAttrNameTable.h>

#include <utility>

#include <qex/QexKeyedHash.h>

QexPLMAttributeInternal* QexPLMAttrNameTable::Find(const QexUloKeyString& name) const {
    if (_slots.empty() || name.IsEmpty())
        return nullptr;
    const std::size_t hash = name.TableHash();
    for (std::size_t i = hash & _last;; i = (i + 1) & _last) {
        const Slot& slot = _slots[i];
        if (!slot.record)
            return nullptr;
        if (slot.hash == hash && slot.name == name)
            return slot.record;
    }
}

QexPLMAttributeInternal* QexPLMAttrNameTable::Find(std::string_view name) const {
    if (_slots.empty() || name.empty())
        return nullptr;
    // The same hash the key of that text would give.
    const std::size_t hash = static_cast<std::size_t>(QexKeyedHash(name));
    for (std::size_t i = hash & _last;; i = (i + 1) & _last) {
        const Slot& slot = _slots[i];
        if (!slot.record)
            return nullptr;
        if (slot.hash == hash && std::string_view(slot.name.GetText()) == name)
            return slot.record;
    }
}

bool QexPLMAttrNameTable::Insert(const QexUloKeyString& name, QexPLMAttributeInternal* record) {
    if (!record || name.IsEmpty() || Find(name))
        return false;
    // With 16 slots the 12th record gives 48, not above 48, and fits; the 13th gives 52 and
    // doubles the table first.
    if ((_count + 1) * 4 > _slots.size() * 3)
        Grow();
    const std::size_t hash = name.TableHash();
    std::size_t i = hash & _last;
    while (_slots[i].record)
        i = (i + 1) & _last;
    _slots[i] = Slot{name, hash, record};
    ++_count;
    return true;
}

void QexPLMAttrNameTable::Clear() {
    _slots.clear();
    _last = 0;
    _count = 0;
}

void QexPLMAttrNameTable::Grow() {
    std::vector<Slot> old(_slots.empty() ? 16 : _slots.size() * 2);
    old.swap(_slots);
    _last = _slots.size() - 1;
    for (Slot& slot : old) {
        if (!slot.record)
            continue;
        // The mask has changed, so the slot is worked out again from the stored hash.
        std::size_t i = slot.hash & _last;
        while (_slots[i].record)
            i = (i + 1) & _last;
        _slots[i] = std::move(slot);
    }
}
