// Running out of memory anywhere in an analysis ends the call like a rejected image.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "dialogs/diagnostics/engine/Seltapi.h"
#include "tools/devicesim/SeltImageGenerator.h"

namespace {

// Allocations still allowed before the next one throws std::bad_alloc; -1 switches the budget off.
std::atomic<long> allocationsLeft{-1};  // -1: no limit
// Counts every call through the replaced operator new, whether a budget is set or not.
std::atomic<long> allocationsMade{0};

void* allocate(std::size_t n) {
    allocationsMade.fetch_add(1, std::memory_order_relaxed);
    long left = allocationsLeft.load(std::memory_order_relaxed);
    if (left >= 0) {
        if (left == 0) throw std::bad_alloc();
        allocationsLeft.store(left - 1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would be taken for a failure, so a zero-byte request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Replacing the global operators sends every allocation in the test binary, the engine's included,
// through the budget. The delete operators use free because allocate took the memory from malloc.
void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

TEST(SeltAllocation, EveryFailedAllocationRejectsTheImage) {
    for (const std::uint8_t plan : {0x80, 0x30}) {
        seltsim::SeltImageSpec spec;
        spec.gauge = 3;
        spec.lengthFeet = 5000;
        spec.bandwidthCode = plan == 0x80 ? 0x81 : 0x08;
        spec.bandPlanByte = plan;
        const std::string image = seltsim::MakeSeltImage(spec);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.data());

        selt::SeltResultRecord reference;
        // This first run builds the shared tables, so their allocations stay out of the count
        // taken on the next run.
        ASSERT_EQ(selt::AnalyzeSeltImageInto(bytes, static_cast<std::uint16_t>(image.size()), {}, reference).rc, 0);
        allocationsMade = 0;  // counted once the shared constant tables exist
        ASSERT_EQ(selt::AnalyzeSeltImageInto(bytes, static_cast<std::uint16_t>(image.size()), {}, reference).rc, 0);
        const long needed = allocationsMade.load();
        ASSERT_GT(needed, 0);

        // Tries budgets 0, 1, 2, 3, 4, 6, 8, 11, 14 and so on: each step adds one plus a quarter,
        // so large counts are sampled sparsely. Every budget tried is below needed, so some
        // allocation always fails.
        for (long budget = 0; budget < needed; budget += 1 + budget / 4) {
            selt::SeltResultRecord out;
            // A sentinel: a rejected analysis must not write a length into its result.
            out.LengthFeet = -77;
            allocationsLeft = budget;
            const selt::SeltAnalysis a =
                selt::AnalyzeSeltImageInto(bytes, static_cast<std::uint16_t>(image.size()), {}, out);
            // The limit is lifted before the checks, because their failure messages allocate.
            allocationsLeft = -1;
            EXPECT_EQ(a.rc, 1) << "budget " << budget;
            EXPECT_EQ(out.LengthFeet, -77) << "budget " << budget;
        }
        selt::SeltResultRecord again;
        // A fresh run after the failures must reproduce the reference byte for byte, so the failed
        // runs left nothing behind that changes a later result.
        ASSERT_EQ(selt::AnalyzeSeltImageInto(bytes, static_cast<std::uint16_t>(image.size()), {}, again).rc, 0);
        EXPECT_EQ(std::memcmp(&again, &reference, sizeof again), 0);
    }
}
