#include <havrel/QexPLMTypeAttrCache.h>

#include <algorithm>
#include <thread>

#include <qex/HQMIDicMask.h>

#include <havrel/QexPLMAttributeInternal.h>

namespace {

// The caches this thread reads (a thread reads few at a time: one type, and the types it asks while
// answering). Plain data, so that the hot path reaches it without a per-thread construction check;
// deeper nesting spills into a vector.
constexpr int kInlineReads = 16;
struct ReadHolds {
    const QexPLMTypeAttrCache* caches[kInlineReads];
    int count;
};
// The library is loaded with the program: its few bytes of thread data sit in the static block, reached
// without a call.
__attribute__((tls_model("initial-exec"))) thread_local ReadHolds theReads;
thread_local std::vector<const QexPLMTypeAttrCache*> theSpilledReads;

bool ReadsHere(const QexPLMTypeAttrCache* cache) {
    const int inlined = std::min(theReads.count, kInlineReads);
    for (int i = 0; i < inlined; ++i)
        if (theReads.caches[i] == cache)
            return true;
    return theReads.count > kInlineReads &&
           std::find(theSpilledReads.begin(), theSpilledReads.end(), cache) != theSpilledReads.end();
}

// Reads end in the reverse order of their start (they are scoped holds).
void PushRead(const QexPLMTypeAttrCache* cache) {
    if (theReads.count < kInlineReads)
        theReads.caches[theReads.count] = cache;
    else
        theSpilledReads.push_back(cache);
    ++theReads.count;
}

void PopRead() {
    if (--theReads.count >= kInlineReads)
        theSpilledReads.pop_back();
}

} // namespace

QexPLMTypeAttrCache::~QexPLMTypeAttrCache() {
    ClearRecords();
    ClearMasks();
}

void QexPLMTypeAttrCache::LockShared() {
    for (;;) {
        // A new reader lets a waiting writer in first: readers asking without pause would otherwise
        // keep an invalidation or a rebuild waiting for ever.
        if (_writersWaiting.load(std::memory_order_acquire) == 0) {
            const std::uint32_t before = _state.fetch_add(1, std::memory_order_acquire);
            if (!(before & kExclusive))
                return;
            _state.fetch_sub(1, std::memory_order_relaxed);
            // Sleep until the holder lets go (a fill may take a while).
            for (std::uint32_t now = _state.load(std::memory_order_relaxed); now & kExclusive;
                 now = _state.load(std::memory_order_relaxed))
                _state.wait(now, std::memory_order_relaxed);
            continue;
        }
        std::this_thread::yield();
    }
}

void QexPLMTypeAttrCache::UnlockShared() {
    _state.fetch_sub(1, std::memory_order_release);
}

void QexPLMTypeAttrCache::LockExclusive() {
    _writersWaiting.fetch_add(1, std::memory_order_acq_rel);
    for (std::uint32_t expected = 0; !_state.compare_exchange_weak(
             expected, kExclusive, std::memory_order_acquire, std::memory_order_relaxed);
         expected = 0)
        std::this_thread::yield();
    _writersWaiting.fetch_sub(1, std::memory_order_acq_rel);
    _owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    _ownerDepth = 1;
}

void QexPLMTypeAttrCache::UnlockExclusive() {
    if (--_ownerDepth > 0)
        return;
    _owner.store(std::thread::id(), std::memory_order_relaxed);
    _state.fetch_sub(kExclusive, std::memory_order_release);
    _state.notify_all();
}

QexPLMTypeAttrCache::Reading::Reading(QexPLMTypeAttrCache& cache) : _cache(cache) {
    // The hold this thread already has covers the read.
    if (cache.OwnedHere() || ReadsHere(&cache))
        return;
    cache.LockShared();
    PushRead(&cache);
    _locked = true;
}

QexPLMTypeAttrCache::Reading::~Reading() {
    if (!_locked)
        return;
    PopRead();
    _cache.UnlockShared();
}

QexPLMTypeAttrCache::Writing::Writing(QexPLMTypeAttrCache& cache) : _cache(cache) {
    if (cache.OwnedHere()) {
        ++cache._ownerDepth;
        _held = true;
        return;
    }
    // Waiting for its own read to end would never end.
    if (ReadsHere(&cache))
        return;
    cache.LockExclusive();
    _held = true;
}

QexPLMTypeAttrCache::Writing::~Writing() {
    if (_held)
        _cache.UnlockExclusive();
}

void QexPLMTypeAttrCache::Insert(const QexUloKeyString& name, QexPLMAttributeInternal* record) {
    _AttrList.push_back(record);
    _AttrByName.Insert(name, record);
}

void QexPLMTypeAttrCache::ClearRecords() {
    _AttrByName.Clear();
    std::vector<QexPLMAttributeInternal*> records;
    records.swap(_AttrList);
    for (QexPLMAttributeInternal* record : records)
        if (record)
            record->Release();
}

HQMIDicMask* QexPLMTypeAttrCache::FindMask(int mask) const {
    const auto found = _MaskMap.find(mask);
    return found == _MaskMap.end() ? nullptr : found->second;
}

bool QexPLMTypeAttrCache::InsertMask(int mask, HQMIDicMask* dicMask) {
    if (_MaskMap.count(mask))
        return false;
    if (dicMask)
        dicMask->AddRef();
    _MaskMap.emplace(mask, dicMask);
    return true;
}

void QexPLMTypeAttrCache::ClearMasks() {
    std::map<int, HQMIDicMask*> masks;
    masks.swap(_MaskMap);
    for (auto& [mask, dicMask] : masks)
        if (dicMask)
            dicMask->Release();
}
