#pragma once
// The query-language implementation library of the adapter, which the library does not link to: its
// entry points are looked up by name through the component runtime, which loads "lib<Name>.so" only from
// its configured library directory. The library stays loaded for the process, since the tools objects
// its entries give belong to it.
#include <mutex>

namespace QexPLMxImplLibrary {

inline constexpr const char Name[] = "QexPLMxQL";

// The address of the entry point, or null when the library or the entry cannot be found.
void* Lookup(const char* entryName);

// For entries that fill a slot (void(void** slot)): looks the entry up and calls it once per slot, under
// once; the slot then holds what the entry gave, or null for the rest of the process.
template <class T> T* FilledOnce(std::once_flag& once, T*& slot, const char* entryName) {
    std::call_once(once, [&] {
        void* filled = nullptr;
        if (void* entry = Lookup(entryName))
            reinterpret_cast<void (*)(void**)>(entry)(&filled);
        slot = static_cast<T*>(filled);
    });
    return slot;
}

} // namespace QexPLMxImplLibrary
