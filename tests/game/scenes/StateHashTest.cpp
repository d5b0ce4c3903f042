// The state hash follows the saved progress and the random state, leaves the reminder
// book's wall-clock dates out, and is the same for the same state in another engine.
#include <gtest/gtest.h>

#include "Scenes/game/StateHash.h"
#include "engine/core/Random.h"
#include "engine/testing/TestWorld.h"

namespace {

std::uint64_t HashOf(engine::testing::TestWorld& w) {
    return StateHash::Of(w.engine(), w.prefs());
}

}  // namespace

TEST(StateHash, FollowsSavedKeysAndTheRandomStateButNotTheReminderDates) {
    engine::testing::TestWorld w;
    const std::uint64_t start = HashOf(w);
    EXPECT_EQ(HashOf(w), start) << "reading the state changes nothing";

    w.prefs().SetInt("mapid_1IdOrder", 3);
    const std::uint64_t saved = HashOf(w);
    EXPECT_NE(saved, start);

    w.prefs().SetString("Alarm", R"([{"date":"2026-12-25T09:00:00+00:00"}])");
    EXPECT_EQ(HashOf(w), saved) << "the reminder book's dates come from the wall clock";

    w.engine().random().NextU32();
    EXPECT_NE(HashOf(w), saved);

    engine::testing::TestWorld other;
    other.prefs().SetInt("mapid_1IdOrder", 3);
    other.engine().random().NextU32();
    EXPECT_EQ(HashOf(other), HashOf(w));
}

TEST(StateHash, PrintsAsSixteenHexDigits) {
    EXPECT_EQ(StateHash::Hex(0x1234abcdull), "000000001234abcd");
    EXPECT_EQ(StateHash::Hex(~0ull), "ffffffffffffffff");
}
