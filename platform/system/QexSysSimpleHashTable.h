#pragma once
// A hash table of caller-owned entries (opaque pointers), hashed and matched by the caller's
// functions. It owns nothing unless it is given a free function, which it then calls on every
// entry it drops (RemoveAll and destruction); that function must not use the table. Not
// thread-safe: one thread at a time.
#include <cstddef>
#include <cstdint>
#include <vector>

class QexSysSimpleHashTable {
    struct Slot {
        std::uint32_t hash; // kept so that growing never calls the hash function again
        void* entry;
    };
    using Bucket = std::vector<Slot>;

public:
    using HashFunction = std::uint32_t (*)(const void* entry);
    // Positive when the two entries match; 0 or negative when they do not.
    using CompareFunction = int (*)(const void* a, const void* b);
    using FreeFunction = void (*)(void* entry);

    // dimension: the initial number of buckets (at least 1); the table grows as entries come.
    QexSysSimpleHashTable(int dimension, HashFunction hash, CompareFunction compare,
                          FreeFunction free = nullptr);
    ~QexSysSimpleHashTable();
    QexSysSimpleHashTable(const QexSysSimpleHashTable&) = delete;
    QexSysSimpleHashTable& operator=(const QexSysSimpleHashTable&) = delete;

    // 0 when the entry is stored; -1 when it is refused: a null entry, an entry matching one already
    // present (the table is left unchanged), or no memory.
    int Insert(void* entry) noexcept;
    // The stored entry that matches probe, or null.
    void* Locate(const void* probe) const;
    int Size() const { return static_cast<int>(_count); }
    // Drops every entry (calling the free function on each, when given).
    void RemoveAll();

    // Iteration over the stored entries, in no particular order. Inserting or removing ends it.
    class Iterator {
    public:
        void* operator*() const { return (*_buckets)[_bucket][_slot].entry; }
        Iterator& operator++() {
            ++_slot;
            SkipEmpty();
            return *this;
        }
        bool operator==(const Iterator& other) const {
            return _bucket == other._bucket && _slot == other._slot;
        }

    private:
        friend class QexSysSimpleHashTable;
        Iterator(const std::vector<Bucket>* buckets, std::size_t bucket)
            : _buckets(buckets), _bucket(bucket) {
            SkipEmpty();
        }
        void SkipEmpty() {
            while (_bucket < _buckets->size() && _slot >= (*_buckets)[_bucket].size()) {
                ++_bucket;
                _slot = 0;
            }
        }
        const std::vector<Bucket>* _buckets;
        std::size_t _bucket;
        std::size_t _slot = 0;
    };
    Iterator begin() const { return Iterator(&_buckets, 0); }
    Iterator end() const { return Iterator(&_buckets, _buckets.size()); }

private:
    Bucket& BucketOf(std::uint32_t hash) { return _buckets[hash % _buckets.size()]; }
    const Bucket& BucketOf(std::uint32_t hash) const { return _buckets[hash % _buckets.size()]; }
    void Grow();

    HashFunction _hash;
    CompareFunction _compare;
    FreeFunction _free;
    std::vector<Bucket> _buckets;
    std::size_t _count = 0;
};
