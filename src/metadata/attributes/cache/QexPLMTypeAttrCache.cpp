#include <havrel/QexPLMTypeAttrCache.h>

#include <algorithm>
#include <thread>

#include <qex/HQMIDicMask.h>

#include <havrel/QexPLMAttributeInternal.h>

namespace {

// The caches this thread holds, shared or exclusive, with whether the hold is exclusive. A thread
// holds few at a time (one type, and the types it asks while filling).
struct Hold {
    const QexPLMTypeAttrCache* cache;
    bool exclusive;
    int depth;
};
thread_local std::vector<Hold> theHolds;

Hold* FindHold(const QexPLMTypeAttrCache* cache) {
    for (Hold& hold : theHolds)
        if (hold.cache == cache)
            return &hold;
    return nullptr;
}

void Enter(const QexPLMTypeAttrCache* cache, bool exclusive) {
    if (Hold* hold = FindHold(cache))
        ++hold->depth;
    else
        theHolds.push_back({cache, exclusive, 1});
}

void Leave(const QexPLMTypeAttrCache* cache) {
    Hold* hold = FindHold(cache);
    if (hold && --hold->depth == 0)
        theHolds.erase(theHolds.begin() + (hold - theHolds.data()));
}

} // namespace

QexPLMTypeAttrCache::~QexPLMTypeAttrCache() {
    ClearRecords();
    ClearMasks();
}

QexPLMTypeAttrCache::Reading::Reading(QexPLMTypeAttrCache& cache)
    : _cache(cache), _locked(!FindHold(&cache)) {
    if (_locked) {
        // A reader that is not already inside lets a waiting writer in first: readers asking without
        // pause would otherwise keep an invalidation or a rebuild waiting for ever.
        while (_cache._writersWaiting.load(std::memory_order_acquire) != 0)
            std::this_thread::yield();
        _cache._guard.lock_shared();
    }
    Enter(&_cache, false);
}

QexPLMTypeAttrCache::Reading::~Reading() {
    Leave(&_cache);
    if (_locked)
        _cache._guard.unlock_shared();
}

QexPLMTypeAttrCache::Writing::Writing(QexPLMTypeAttrCache& cache) : _cache(cache) {
    if (const Hold* hold = FindHold(&cache)) {
        _held = hold->exclusive;
        if (_held)
            Enter(&_cache, true);
        return;
    }
    _cache._writersWaiting.fetch_add(1, std::memory_order_acq_rel);
    _cache._guard.lock();
    _cache._writersWaiting.fetch_sub(1, std::memory_order_acq_rel);
    _locked = true;
    _held = true;
    Enter(&_cache, true);
}

QexPLMTypeAttrCache::Writing::~Writing() {
    if (!_held)
        return;
    Leave(&_cache);
    if (_locked)
        _cache._guard.unlock();
}

QexPLMAttributeInternal* QexPLMTypeAttrCache::Find(const QexUloKeyString& name) const {
    const auto found = _AttrByName.find(name);
    return found == _AttrByName.end() ? nullptr : found->second;
}

void QexPLMTypeAttrCache::Insert(const QexUloKeyString& name, QexPLMAttributeInternal* record) {
    _AttrList.push_back(record);
    _AttrByName.emplace(name, record);
}

void QexPLMTypeAttrCache::ClearRecords() {
    _AttrByName.clear();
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
