#include "app/StartUpHeap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace {

// A little more than the forms take on the heap while they are created.
constexpr size_t ReservedBytes = size_t{16} << 20;
// The size of a large page.
constexpr size_t LargePage = size_t{2} << 20;
// What the allocator starts with for blocks it maps apart from the heap.
constexpr int DefaultMapThreshold = 128 * 1024;

}  // namespace

void ReserveStartUpHeap()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    // The forms make thousands of small objects; every fresh small page of the heap costs a
    // page fault, and those faults were half the time of creating the forms. One block taken
    // from the heap itself (not mapped apart), marked for large pages and given back at once,
    // leaves that room at the heap's top, where the forms' objects then land.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(ReservedBytes + 2 * LargePage));
    // Kept when freed: otherwise the allocator hands the free top straight back.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * (ReservedBytes + 2 * LargePage)));
    void* const block = std::malloc(ReservedBytes + LargePage);
    if (block != nullptr) {
        const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + LargePage - 1) & ~(LargePage - 1);
        const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + ReservedBytes + LargePage) & ~(LargePage - 1);
        if (end > start)
            madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
        std::free(block);
    }
    mallopt(M_MMAP_THRESHOLD, DefaultMapThreshold);
#endif
}
