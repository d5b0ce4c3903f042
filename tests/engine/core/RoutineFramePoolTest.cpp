#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/RoutineFramePool.h"

using engine::RoutineFramePool;

TEST(RoutineFramePool, AFreedFrameIsTakenAgainOnlyByItsOwnSizeClass) {
    struct Case {
        std::size_t first, second;
        bool reused;
    };
    const Case cases[] = {
        {200, 200, true},   // the same routine started again
        {200, 240, true},   // another of the same class
        {200, 400, false},  // another class: the freed frame waits for its own
    };
    for (const Case& c : cases) {
        void* a = RoutineFramePool::Allocate(c.first);
        std::memset(a, 0xab, c.first);
        RoutineFramePool::Free(a, c.first);
        void* b = RoutineFramePool::Allocate(c.second);
        std::memset(b, 0xcd, c.second);  // the whole size is usable
        EXPECT_EQ(a == b, c.reused) << c.first << " then " << c.second;
        if (!c.reused) {
            void* again = RoutineFramePool::Allocate(c.first);
            EXPECT_EQ(again, a) << "still on its list";
            RoutineFramePool::Free(again, c.first);
        }
        RoutineFramePool::Free(b, c.second);
    }
}
