/*
 * Checks how the pool reuses memory: which freed blocks come back, in what order, and how the
 * count of spare blocks changes. That count outlives a single test, so the tests compare it with
 * an earlier reading and not with a fixed number.
 */
#include "engine/physics/BulletBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

bool Aligned(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

TEST(BulletBlockPool, AFreedBlockIsHandedOutAgainForAnAskOfItsSizeClass) {
    struct Case {
        std::size_t freed, asked;
    };
    // Asks both smaller and larger than the freed size must match, as a block serves its whole
    // size class: one freed at 100 also fits 128.
    for (const Case c : {Case{16, 1}, Case{100, 128}, Case{300, 260}, Case{8192, 5000}}) {
        void* first = BulletBlockPool::Allocate(c.freed);
        ASSERT_TRUE(Aligned(first)) << c.freed;
        std::memset(first, 0xab, c.freed);
        BulletBlockPool::Free(first);
        // Read after the free, so it includes the block that the next call should take.
        const std::size_t spare = BulletBlockPool::Spare();
        void* again = BulletBlockPool::Allocate(c.asked);
        EXPECT_EQ(again, first) << c.freed << " then " << c.asked;
        EXPECT_EQ(BulletBlockPool::Spare(), spare - 1);
        std::memset(again, 0xcd, c.asked);
        BulletBlockPool::Free(again);
    }
}

TEST(BulletBlockPool, BigBlocksAndNullGoBackToTheHeapAtOnce) {
    // A block kept by the pool would raise this count.
    const std::size_t spare = BulletBlockPool::Spare();
    void* big = BulletBlockPool::Allocate(64 * 1024);
    ASSERT_TRUE(Aligned(big));
    std::memset(big, 0, 64 * 1024);
    BulletBlockPool::Free(big);
    BulletBlockPool::Free(nullptr);
    EXPECT_EQ(BulletBlockPool::Spare(), spare);
}

TEST(BulletBlockPool, BlocksOfOneClassAreDistinctWhileHeld) {
    void* a = BulletBlockPool::Allocate(48);
    void* b = BulletBlockPool::Allocate(48);
    EXPECT_NE(a, b);
    BulletBlockPool::Free(a);
    BulletBlockPool::Free(b);
    // The last freed is the first reused.
    EXPECT_EQ(BulletBlockPool::Allocate(40), b);
    EXPECT_EQ(BulletBlockPool::Allocate(64), a);
    BulletBlockPool::Free(a);
    BulletBlockPool::Free(b);
}

}  // namespace
}  // namespace engine
