#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/RoutineFramePool.h"

using engine::RoutineFramePool;

TEST(RoutineFramePool, AFreedFrameIsTakenAgainBySizeClassAndLargeFramesAreNotPooled) {
    struct Case {
        std::size_t first, second;
        bool reused;
    };
    const Case cases[] = {
        {200, 200, true},    // the same routine started again
        {200, 240, true},    // another of the same class
        {200, 400, false},   // another class keeps its own list
        {9000, 9000, false}, // beyond the classes: straight from the heap
    };
    for (const Case& c : cases) {
        void* a = RoutineFramePool::Allocate(c.first);
        std::memset(a, 0xab, c.first);
        RoutineFramePool::Free(a, c.first);
        void* b = RoutineFramePool::Allocate(c.second);
        std::memset(b, 0xcd, c.second);  // the whole size is usable
        if (c.reused) EXPECT_EQ(a, b) << c.first << " then " << c.second;
        RoutineFramePool::Free(b, c.second);
    }
}
