#pragma once
// The attribute cache of one PLM type: one shared record per attribute name (by name and in order of
// first insertion), the map from mask numbers to dictionary masks, and whether every mask has been
// processed.
//
// Threads: a type may be asked from several threads. Questions read the cache under a shared lock;
// filling, invalidating, removing and completing it take the lock exclusively, so that no reader sees
// a half-built cache. The thread that holds the lock may come back into the type (the loader's
// call-backs, a provider answering on the same thread) without locking again.
#include <atomic>
#include <cstdint>
#include <map>
#include <string_view>
#include <thread>
#include <vector>

#include <havrel/HavrelApi.h>
#include <havrel/QexPLMAttrNameTable.h>
#include <qex/QexUloKeyString.h>

class HQMIDicMask;
class QexPLMAttributeInternal;

class HAVREL_API QexPLMTypeAttrCache {
public:
    QexPLMTypeAttrCache() = default;
    QexPLMTypeAttrCache(const QexPLMTypeAttrCache&) = delete;
    QexPLMTypeAttrCache& operator=(const QexPLMTypeAttrCache&) = delete;
    // Releases the records and the dictionary masks.
    ~QexPLMTypeAttrCache();

    // A shared hold, or none when this thread already holds the cache.
    class Reading {
    public:
        explicit Reading(QexPLMTypeAttrCache& cache);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        QexPLMTypeAttrCache& _cache;
        bool _locked = false;
    };
    // An exclusive hold; re-entrant on the thread that holds it. A thread that only reads the cache
    // cannot take it exclusively (that would wait for itself): Held() then tells the caller so.
    class Writing {
    public:
        explicit Writing(QexPLMTypeAttrCache& cache);
        ~Writing();
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;
        bool Held() const { return _held; }

    private:
        QexPLMTypeAttrCache& _cache;
        bool _held = false;
    };

    bool IsValid() const { return _AttrsValid.load(std::memory_order_acquire); }
    void SetValid(bool valid) { _AttrsValid.store(valid, std::memory_order_release); }

    // The record of a name, without a new reference; null when none.
    QexPLMAttributeInternal* Find(const QexUloKeyString& name) const { return _AttrByName.Find(name); }
    QexPLMAttributeInternal* Find(std::string_view name) const { return _AttrByName.Find(name); }
    // Appends a record (the cache takes the creator's reference) and indexes it by name.
    void Insert(const QexUloKeyString& name, QexPLMAttributeInternal* record);
    const std::vector<QexPLMAttributeInternal*>& Records() const { return _AttrList; }
    // Releases every record and forgets the names.
    void ClearRecords();

    HQMIDicMask* FindMask(int mask) const;
    bool HasMasks() const { return !_MaskMap.empty(); }
    // False when the number is already mapped; the map takes its own reference.
    bool InsertMask(int mask, HQMIDicMask* dicMask);
    void ClearMasks();

    // True while a fill runs on this cache (a question coming back into the type during the fill
    // answers from what is there instead of filling again).
    bool Building() const { return _building; }
    void SetBuilding(bool building) { _building = building; }
    // True while the duplicate-order diagnostic runs (it must not run again from inside itself).
    bool Diagnosing() const { return _diagnosing; }
    void SetDiagnosing(bool diagnosing) { _diagnosing = diagnosing; }

private:
    friend struct QexPLMTypeAttrCachePeer; // tests

    QexPLMAttrNameTable _AttrByName;
    std::vector<QexPLMAttributeInternal*> _AttrList; // one reference each
    std::map<int, HQMIDicMask*> _MaskMap;            // one reference each
    std::atomic<bool> _AttrsValid{false};
    // Written only under the exclusive hold.
    bool _building = false;
    bool _diagnosing = false;

    // The hold: readers counted in the low bits, kExclusive while one thread holds it alone. A reader
    // costs one atomic increment and one decrement, inline, on the question's hot path.
    static constexpr std::uint32_t kExclusive = 0x80000000u;
    void LockShared();
    void UnlockShared();
    void LockExclusive();
    void UnlockExclusive();
    // Only a cache held alone can be this thread's (the holder marks it before it names itself).
    bool OwnedHere() const {
        return (_state.load(std::memory_order_relaxed) & kExclusive) &&
               _owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }
    std::atomic<std::uint32_t> _state{0};
    // Writers waiting for the exclusive hold; new readers wait while there is one.
    std::atomic<int> _writersWaiting{0};
    // The thread that holds the cache alone, and how often it entered (only that thread counts).
    std::atomic<std::thread::id> _owner{};
    int _ownerDepth = 0;
};
