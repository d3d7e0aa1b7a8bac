#pragma once
// Named any-values with 32-bit flags per entry, in insertion order; a replaced entry keeps its place.
// The meaning of the flags is the caller's. Keys compare by identity; past a few entries an index
// by key keeps look-ups constant-time.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloKeyString.h>

class QexUloKeyValueBlock {
public:
    QexUloKeyValueBlock() = default;
    QexUloKeyValueBlock(const QexUloKeyValueBlock& other);
    QexUloKeyValueBlock(QexUloKeyValueBlock&& other) noexcept = default;
    QexUloKeyValueBlock& operator=(const QexUloKeyValueBlock& other);
    QexUloKeyValueBlock& operator=(QexUloKeyValueBlock&& other) noexcept = default;
    ~QexUloKeyValueBlock() = default;

    // Adds or replaces the entry, value and flags.
    HRESULT SetValue(const QexUloKeyString& key, const QexUloAny& value, unsigned int flags = 0);
    // The same, taking the value over.
    HRESULT SetValue(const QexUloKeyString& key, QexUloAny&& value, unsigned int flags = 0);
    // Adds an entry for a key the caller knows is not in the block yet (a reader filling a new block),
    // taking the value over; no look-up.
    HRESULT AddNewValue(const QexUloKeyString& key, QexUloAny&& value, unsigned int flags = 0);
    // Room for count entries, so that a block filled entry by entry allocates once.
    void Reserve(int count);
    // Adds or replaces the value; of the flags only the bits of mask are written (a new entry starts
    // with no bit set).
    HRESULT SetValueAndMask(const QexUloKeyString& key, const QexUloAny& value, unsigned int flags,
                            unsigned int mask);
    // E_FAIL when the key is absent (out untouched).
    HRESULT GetValue(const QexUloKeyString& key, QexUloAny& out) const;
    HRESULT GetFlags(const QexUloKeyString& key, unsigned int& flags) const;
    // S_OK when every bit of mask is set on the entry, S_FALSE when one is not, E_FAIL when absent.
    HRESULT TestValueMask(const QexUloKeyString& key, unsigned int mask) const;
    bool KeyExists(const QexUloKeyString& key) const { return Find(key) >= 0; }
    int GetCount() const { return static_cast<int>(_entries.size()); }
    // The entry at a 1-based position in block order; E_INVALIDARG outside 1..count.
    HRESULT GetEntry(int position, QexUloKeyString& key, QexUloAny& value, unsigned int& flags) const;

private:
    struct Entry {
        QexUloKeyString key;
        QexUloAny value;
        unsigned int flags;
    };
    // Blocks up to this many entries are searched in place: comparing handles beats hashing.
    static constexpr std::size_t kIndexFrom = 12;

    int Find(const QexUloKeyString& key) const;
    Entry& Insert(const QexUloKeyString& key);
    void BuildIndex();

    std::vector<Entry> _entries;
    std::unique_ptr<std::unordered_map<QexUloKeyString, std::size_t>> _index; // set past kIndexFrom
};
