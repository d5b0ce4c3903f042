#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/core/InlineCallback.h"

using engine::InlineCallback;

namespace {
// Counts calls through a shared counter, so copies and moves of the capture are visible.
template <std::size_t Padding>
InlineCallback Counting(const std::shared_ptr<int>& calls) {
    std::array<char, Padding> padding{};
    return InlineCallback([calls, padding] { *calls += 1 + padding[0]; });
}
}  // namespace

TEST(InlineCallback, SmallAndLargeCapturesRunAfterMovesAndAreReleasedOnce) {
    auto small = std::make_shared<int>(0);
    auto large = std::make_shared<int>(0);
    {
        InlineCallback a = Counting<8>(small);
        InlineCallback b = Counting<2 * InlineCallback::kCapacity>(large);
        InlineCallback movedA = std::move(a);
        InlineCallback movedB;
        movedB = std::move(b);
        EXPECT_FALSE(a);
        EXPECT_FALSE(b);
        movedA();
        movedB();
        movedB();
        EXPECT_EQ(*small, 1);
        EXPECT_EQ(*large, 2);
        EXPECT_EQ(small.use_count(), 2) << "one capture left, in the callback moved to";
        EXPECT_EQ(large.use_count(), 2);
    }
    EXPECT_EQ(small.use_count(), 1);
    EXPECT_EQ(large.use_count(), 1);
}

TEST(InlineCallback, EmptyFunctionsAndNullStayEmpty) {
    EXPECT_FALSE(InlineCallback());
    EXPECT_FALSE(InlineCallback(nullptr));
    EXPECT_FALSE(InlineCallback(std::function<void()>()));
    int calls = 0;
    InlineCallback fromFunction(std::function<void()>([&calls] { ++calls; }));
    ASSERT_TRUE(fromFunction);
    fromFunction();
    EXPECT_EQ(calls, 1);
}
