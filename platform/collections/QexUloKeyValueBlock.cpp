/*
 * Keeps named values in a vector in insertion order and finds them by key, by a scan while the
 * block is small and through a hash index once it holds more than 12 entries. The setters look the
 * key up with Find, then overwrite that entry or append one through Insert; AddNewValue appends
 * without looking. The index stores positions, not pointers, so it survives a reallocation of the
 * vector, and nothing here removes or reorders single entries, so an indexed position stays right.
 */
#include <qex/QexUloKeyValueBlock.h>

QexUloKeyValueBlock::QexUloKeyValueBlock(const QexUloKeyValueBlock& other) : _entries(other._entries) {
    if (other._index)
        BuildIndex();
}

QexUloKeyValueBlock& QexUloKeyValueBlock::operator=(const QexUloKeyValueBlock& other) {
    if (this != &other) {
        // The copy is complete before this block changes, so a failed allocation leaves it as it
        // was. The move then takes entries and index together, since positions from one block mean
        // nothing in another.
        QexUloKeyValueBlock copy(other);
        *this = std::move(copy);
    }
    return *this;
}

int QexUloKeyValueBlock::Find(const QexUloKeyString& key) const {
    if (_index) {
        auto it = _index->find(key);
        return it == _index->end() ? -1 : static_cast<int>(it->second);
    }
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].key == key)
            return static_cast<int>(i);
    return -1;
}

void QexUloKeyValueBlock::BuildIndex() {
    auto index = std::make_unique<std::unordered_map<QexUloKeyString, std::size_t>>();
    index->reserve(_entries.size() * 2);
    // For a repeated key emplace keeps the first position, the same one the scan in Find would
    // give.
    for (std::size_t i = 0; i < _entries.size(); ++i)
        index->emplace(_entries[i].key, i);
    _index = std::move(index);
}

// Called only after Find has missed. The 13th entry triggers BuildIndex, which covers it too
// because it is already in the vector. The reference returned holds until the next append, which
// may move the entries.
QexUloKeyValueBlock::Entry& QexUloKeyValueBlock::Insert(const QexUloKeyString& key) {
    _entries.push_back(Entry{key, QexUloAny(), 0});
    if (_index)
        _index->emplace(key, _entries.size() - 1);
    else if (_entries.size() > kIndexFrom)
        BuildIndex();
    return _entries.back();
}

HRESULT QexUloKeyValueBlock::SetValue(const QexUloKeyString& key, const QexUloAny& value,
                                      unsigned int flags) {
    return SetValueAndMask(key, value, flags, ~0u);
}

HRESULT QexUloKeyValueBlock::SetValue(const QexUloKeyString& key, QexUloAny&& value, unsigned int flags) {
    // Taken first: the value may be one held by this block.
    QexUloAny taken(std::move(value));
    const int found = Find(key);
    Entry& entry = found >= 0 ? _entries[static_cast<std::size_t>(found)] : Insert(key);
    entry.value = std::move(taken);
    entry.flags = flags;
    return S_OK;
}

HRESULT QexUloKeyValueBlock::AddNewValue(const QexUloKeyString& key, QexUloAny&& value, unsigned int flags) {
    _entries.emplace_back(key, std::move(value), flags); // built in place: no entry to move and drop
    if (_index)
        _index->emplace(key, _entries.size() - 1);
    else if (_entries.size() > kIndexFrom)
        BuildIndex();
    return S_OK;
}

void QexUloKeyValueBlock::Reserve(int count) {
    if (count > 0)
        _entries.reserve(static_cast<std::size_t>(count));
}

HRESULT QexUloKeyValueBlock::SetValueAndMask(const QexUloKeyString& key, const QexUloAny& value,
                                             unsigned int flags, unsigned int mask) {
    // Copied first: the value may be one held by this block.
    QexUloAny copy(value);
    const int found = Find(key);
    Entry& entry = found >= 0 ? _entries[static_cast<std::size_t>(found)] : Insert(key);
    entry.value = std::move(copy);
    // Bits outside mask survive: an entry with flags 5, given flags 2 under mask 3, keeps 4 and
    // gains 2, so it ends with 6.
    entry.flags = (entry.flags & ~mask) | (flags & mask);
    return S_OK;
}

HRESULT QexUloKeyValueBlock::GetValue(const QexUloKeyString& key, QexUloAny& out) const {
    const int found = Find(key);
    if (found < 0)
        return E_FAIL;
    out = _entries[static_cast<std::size_t>(found)].value;
    return S_OK;
}

HRESULT QexUloKeyValueBlock::GetFlags(const QexUloKeyString& key, unsigned int& flags) const {
    const int found = Find(key);
    if (found < 0)
        return E_FAIL;
    flags = _entries[static_cast<std::size_t>(found)].flags;
    return S_OK;
}

HRESULT QexUloKeyValueBlock::TestValueMask(const QexUloKeyString& key, unsigned int mask) const {
    const int found = Find(key);
    if (found < 0)
        return E_FAIL;
    // Comparing with mask, not with zero, demands all its bits: flags 5 under mask 6 leave 4,
    // hence S_FALSE. A zero mask passes for any entry present.
    return (_entries[static_cast<std::size_t>(found)].flags & mask) == mask ? S_OK : S_FALSE;
}

HRESULT QexUloKeyValueBlock::GetEntry(int position, QexUloKeyString& key, QexUloAny& value,
                                      unsigned int& flags) const {
    if (position < 1 || position > GetCount())
        return E_INVALIDARG;
    const Entry& entry = _entries[static_cast<std::size_t>(position - 1)];
    key = entry.key;
    value = entry.value;
    flags = entry.flags;
    return S_OK;
}
