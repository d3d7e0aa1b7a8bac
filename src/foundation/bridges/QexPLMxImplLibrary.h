#pragma once
// The query-language implementation library of the adapter, which the library does not link to: its
// entry points are looked up by name through the component runtime, which loads "lib<Name>.so" only from
// its configured library directory. The library stays loaded for the process, since the tools objects
// its entries give belong to it.
#include <atomic>
#include <mutex>

namespace QexPLMxImplLibrary {

inline constexpr const char Name[] = "QexPLMxQL";

// The address of the entry point, or null when the library or the entry cannot be found.
void* Lookup(const char* entryName);

// Calls an entry that fills a slot (void(void** slot)) and gives what it put there.
template <class T> T* Filled(void* entry) {
    void* filled = nullptr;
    reinterpret_cast<void (*)(void**)>(entry)(&filled);
    return static_cast<T*>(filled);
}

// For entries that fill a slot: looks the entry up and calls it once per slot, under once; the slot then
// holds what the entry gave, or null for the rest of the process.
template <class T> T* FilledOnce(std::once_flag& once, T*& slot, const char* entryName) {
    std::call_once(once, [&] {
        void* entry = Lookup(entryName);
        slot = entry ? Filled<T>(entry) : nullptr;
    });
    return slot;
}

// For entries looked up until they are found: Get calls the entry found through call(entry) once and keeps
// its answer (null included) for the process; a lookup that finds nothing is tried again at the next Get.
// Safe from any thread: the answer is published with release, so that a reader sees it whole, and lookups
// are serialised.
template <class T> class KeptOnceFound {
public:
    template <class Call> T* Get(const char* entryName, Call call) {
        if (_found.load(std::memory_order_acquire))
            return _kept;
        std::lock_guard lock(_lookup);
        if (!_found.load(std::memory_order_relaxed)) {
            void* entry = Lookup(entryName);
            if (!entry)
                return nullptr;
            _kept = call(entry);
            _found.store(true, std::memory_order_release);
        }
        return _kept;
    }

private:
    std::atomic<bool> _found{false}; // set once under _lookup, after _kept
    T* _kept = nullptr;              // written once under _lookup, read once _found is seen
    std::mutex _lookup;              // one lookup at a time
};

} // namespace QexPLMxImplLibrary
