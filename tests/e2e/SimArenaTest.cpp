// The real scenes headless with the arena asked for: the autopilot leaves tower 1's route
// after checkpoint 1, plays the red-light, green-light arena once, comes back and climbs on
// to the goal; the same seed gives the same hash.
#include <gtest/gtest.h>

#include "Scenes/game/GameContent.h"
#include "e2e/SimHarness.h"

namespace {

// From checkpoint 1 (where the entry stands) through the arena and a few checkpoints on.
constexpr double kVisitSeconds = 100.0;

SimResult Visit(std::uint64_t seed) {
    SimHarness h;
    SimOptions o = h.Options(1);
    o.arena = true;
    o.seed = seed;
    o.fromCheckpoint = 1;
    o.seconds = kVisitSeconds;
    return h.Run(o);
}

// One visit: in once, won or died there, out through the exit after a win, and a win
// counts the tower's arena bots.
void ExpectOneVisit(const SimObjectCounts& c, int countBot) {
    EXPECT_EQ(c.arenaEntered, 1);
    EXPECT_EQ(c.arenaWon + c.arenaLost, 1) << "won or died, once";
    EXPECT_EQ(c.arenaLeft, c.arenaWon) << "a win leaves through the exit";
    if (c.arenaWon == 1) EXPECT_EQ(c.arenaBotsKilled, countBot);
}

class ArenaOnTower : public testing::TestWithParam<int> {};

}  // namespace

// The later towers' entries, each from the checkpoint it stands after: in, won or died,
// out, and back on the route to the next checkpoints.
TEST_P(ArenaOnTower, TheVisitFromItsCheckpointEndsOnceAndGoesBackToTheRoute) {
    const int tower = GetParam();
    const auto content = GameContent::Load();
    const TowerData* t = content->Tower(tower - 1);
    ASSERT_TRUE(t && t->objects.arena) << "tower " << tower;
    SimHarness h;
    SimOptions o = h.Options(tower);
    o.scenes.content = content;
    o.arena = true;
    o.fromCheckpoint = t->objects.arena->afterCheckpoint;
    o.seconds = kVisitSeconds;
    const SimResult r = h.Run(o);
    ASSERT_EQ(r.end, SimResult::End::Seconds) << r.detail;
    ExpectOneVisit(r.objects, t->objects.arena->countBot);
    EXPECT_GE(r.checkpoints.size(), 1u) << "back on the route after the visit";
}

TEST(SimArena, AVisitAskedOfATowerWithoutAnEntryIsRefusedBeforeItStarts) {
    auto content = std::make_shared<GameContent>(*GameContent::Load());
    ASSERT_GE(content->towers.size(), 2u);
    content->towers[1].objects.arena.reset();
    SimHarness h;
    SimOptions o = h.Options(2);
    o.scenes.content = content;
    o.arena = true;
    const SimResult r = h.Run(o);
    EXPECT_EQ(r.end, SimResult::End::BadArgument);
    EXPECT_NE(r.detail.find("has no arena entry"), std::string::npos) << r.detail;
}

INSTANTIATE_TEST_SUITE_P(LaterTowers, ArenaOnTower, testing::Range(2, 6),
                         [](const testing::TestParamInfo<int>& info) { return "Tower" + std::to_string(info.param); });

TEST(SimArena, TheAutopilotVisitsTheArenaOnceWinsOrDiesThereAndReachesTheGoal) {
    SimHarness h;
    SimOptions o = h.Options(1);
    o.arena = true;
    const SimResult r = h.Run(o);
    ASSERT_EQ(r.end, SimResult::End::Goal) << r.detail;
    ExpectOneVisit(r.objects, 4);  // tower 1's count
}

TEST(SimArena, TheSameSeedGivesTheSameVisitAndHash) {
    const SimResult first = Visit(3);
    ASSERT_EQ(first.end, SimResult::End::Seconds) << first.detail;
    ASSERT_EQ(first.objects.arenaEntered, 1);
    ASSERT_GE(first.checkpoints.size(), 1u) << "back on the route after the visit";
    const SimResult second = Visit(3);
    EXPECT_EQ(second.stateHash, first.stateHash);
    EXPECT_EQ(second.objects.arenaBotsKilled, first.objects.arenaBotsKilled);
}
