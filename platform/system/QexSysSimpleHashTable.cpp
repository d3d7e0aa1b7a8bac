/*
 * Chains entries in buckets chosen by hash modulo the bucket count. Insertion looks for a match
 * first, then grows the table if it is full enough, and only then picks the bucket. Each slot
 * keeps its hash, which serves both growing and quick rejection in look-ups.
 */
#include <qex/QexSysSimpleHashTable.h>

#include <new>

QexSysSimpleHashTable::QexSysSimpleHashTable(int dimension, HashFunction hash, CompareFunction compare,
                                             FreeFunction free)
    : _hash(hash), _compare(compare), _free(free),
      _buckets(dimension > 1 ? static_cast<std::size_t>(dimension) : 1) {}

QexSysSimpleHashTable::~QexSysSimpleHashTable() {
    RemoveAll();
}

int QexSysSimpleHashTable::Insert(void* entry) noexcept {
    if (!entry || !_hash || !_compare || Locate(entry))
        return -1;
    try {
        // More than two entries a bucket on average: double, so look-ups stay short.
        if (_count >= 2 * _buckets.size())
            Grow();
        const std::uint32_t hash = _hash(entry);
        // The bucket is picked after Grow, which changes the modulus.
        BucketOf(hash).push_back(Slot{hash, entry});
    } catch (const std::bad_alloc&) {
        return -1;
    }
    ++_count;
    return 0;
}

void* QexSysSimpleHashTable::Locate(const void* probe) const {
    if (!probe || !_hash || !_compare)
        return nullptr;
    const std::uint32_t hash = _hash(probe);
    for (const Slot& slot : BucketOf(hash))
        if (slot.hash == hash && _compare(slot.entry, probe) > 0)
            return slot.entry;
    return nullptr;
}

void QexSysSimpleHashTable::RemoveAll() {
    for (Bucket& bucket : _buckets) {
        if (_free)
            for (Slot& slot : bucket)
                _free(slot.entry);
        bucket.clear();
    }
    _count = 0;
}

void QexSysSimpleHashTable::Grow() {
    // The new buckets are filled aside and swapped in last, so running out of memory leaves the
    // table as it was. Going from 2 to 4 buckets, hash 7 moves from bucket 1 to 3.
    std::vector<Bucket> grown(2 * _buckets.size());
    for (Bucket& bucket : _buckets)
        for (const Slot& slot : bucket)
            grown[slot.hash % grown.size()].push_back(slot);
    _buckets.swap(grown);
}
