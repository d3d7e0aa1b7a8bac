// Counts the allocations of each thread, so that a test can show that a path allocates nothing, or
// nothing large. Every unaligned form is replaced, so that each allocation and its release meet in
// malloc and free (a sanitizer would otherwise pair its own forms with these). The compiler cannot see
// that pairing through the replacement.
#include <cstddef>
#include <cstdlib>
#include <new>

thread_local long gAllocationCount = 0;
thread_local std::size_t gLargestAllocation = 0;

namespace {
void* Allocate(std::size_t size) noexcept {
    ++gAllocationCount;
    if (size > gLargestAllocation)
        gLargestAllocation = size;
    return std::malloc(size ? size : 1);
}
void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
