// The real scenes headless: boot, hand-over to play at the saved checkpoint, and the
// autopilot climbing tower 1 to its goal by touches alone.
#include <gtest/gtest.h>

#include "Scenes/game/GameContent.h"
#include "e2e/SimHarness.h"

TEST(SimClimb, BootsToPlayAtTheStartAndClimbsTowerOneToTheGoal) {
    SimHarness h;
    const SimResult r = h.Run(h.Options(1));
    ASSERT_EQ(r.end, SimResult::End::Goal) << r.detail;
    EXPECT_TRUE(r.reachedGoal);
    EXPECT_EQ(r.startLevel, "0_map1");
    EXPECT_NE(h.AnalyticsLines().find(R"("event":"level_start","parameters":[{"name":"level","type":"string","value":"0_map1"})"),
              std::string::npos);

    const auto content = GameContent::Load();
    const int count = static_cast<int>(content->Tower(0)->checkpoints.size());
    ASSERT_EQ(static_cast<int>(r.checkpoints.size()), count) << "every checkpoint once, in order";
    for (int i = 0; i < count; ++i) EXPECT_EQ(r.checkpoints[static_cast<std::size_t>(i)].number, i + 1);
    EXPECT_EQ(r.savedCheckpoint, count);

    // Counted from the enemies' own state: the pool placed racers along the climb and the
    // tower's officers stood in it.
    EXPECT_GT(r.enemies.racersPlaced, 0);
    EXPECT_LE(r.enemies.racersRecycled, r.enemies.racersPlaced);
    EXPECT_LE(r.enemies.racersSlapped, r.enemies.racersPlaced);
    EXPECT_EQ(r.enemies.police, static_cast<int>(content->Tower(0)->police.size()));
    EXPECT_GE(r.enemies.police, 2);
    EXPECT_EQ(r.objects.arenaEntered, 0) << "the arena only when asked";
}

TEST(SimClimb, ASavedCheckpointIsWherePlayBeginsAndTheClimbGoesOnFromThere) {
    SimHarness h;
    SimOptions o = h.Options(2);
    // Three checkpoints before the top of tower 2: the rest of the climb is short.
    o.fromCheckpoint = 33;
    const SimResult r = h.Run(o);
    ASSERT_EQ(r.end, SimResult::End::Goal) << r.detail;
    EXPECT_EQ(r.startLevel, "33_map2");
    EXPECT_NE(h.AnalyticsLines().find(R"("value":"33_map2")"), std::string::npos);
    ASSERT_FALSE(r.checkpoints.empty());
    EXPECT_EQ(r.checkpoints.front().number, 34);
    // One offer on the way, the capping-time skin; the autopilot declined it.
    EXPECT_EQ(r.popups, std::vector<std::string>{"capping_time"});
}
