// Every tower the game file names, climbed to its goal by the autopilot among racers and
// police; then its last stretch twice on one seed: the same seed gives the same hash (a
// whole second climb would double the suite's longest tests for no more proof). One test
// per tower, so the towers run side by side; prints how much faster than real time each
// climb went.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "Scenes/game/GameContent.h"
#include "Scenes/towers/TowerFile.h"
#include "e2e/SimHarness.h"

namespace {

constexpr std::uint64_t kSeed = 3;
// The stretch climbed twice starts this many checkpoints before the goal.
constexpr int kLastStretch = 3;

// Map numbers from the game file's own list, read without building the towers: this
// runs when the tests are listed.
std::vector<int> MapNumbers() {
    TowerIssues issues;
    const auto json = TowerFile::ReadJson(TowerFile::ContentGameFile(), issues);
    std::vector<int> numbers;
    if (json && json->is_object() && json->contains("maps") && (*json)["maps"].is_array())
        for (std::size_t i = 0; i < (*json)["maps"].size(); ++i) numbers.push_back(static_cast<int>(i) + 1);
    return numbers;
}

struct Climb {
    SimResult result;
    double wallSeconds = 0.0;
};

Climb ClimbOnce(int tower, const std::shared_ptr<const GameContent>& content, int fromCheckpoint = -1) {
    SimHarness h;
    SimOptions o = h.Options(tower);
    o.seed = kSeed;
    o.fromCheckpoint = fromCheckpoint;
    o.scenes.content = content;
    const auto began = std::chrono::steady_clock::now();
    Climb c{h.Run(o)};
    c.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return c;
}

class EveryTower : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(EveryTower, ClimbsToTheGoalAmongRacersAndPoliceAndTheSameSeedGivesTheSameHashOnItsLastStretch) {
    const int tower = GetParam();
    const auto content = GameContent::Load();
    const TowerData* t = content->Tower(tower - 1);
    ASSERT_NE(t, nullptr);

    const Climb first = ClimbOnce(tower, content);
    const SimResult& r = first.result;
    ASSERT_EQ(r.end, SimResult::End::Goal) << "tower " << tower << ": " << r.detail;
    ASSERT_EQ(r.checkpoints.size(), t->checkpoints.size());
    for (std::size_t i = 0; i < r.checkpoints.size(); ++i) EXPECT_EQ(r.checkpoints[i].number, static_cast<int>(i) + 1);
    EXPECT_GT(r.enemies.racersPlaced, 0);
    EXPECT_EQ(r.enemies.police, static_cast<int>(t->police.size()));

    std::printf("tower %d: %.1f game s in %.1f wall s, %.1f game s per wall s\n", tower, r.gameTime,
                first.wallSeconds, r.gameTime / first.wallSeconds);

    const int from = static_cast<int>(t->checkpoints.size()) - kLastStretch;
    const Climb once = ClimbOnce(tower, content, from);
    const Climb again = ClimbOnce(tower, content, from);
    ASSERT_EQ(once.result.end, SimResult::End::Goal) << once.result.detail;
    EXPECT_EQ(again.result.end, SimResult::End::Goal) << again.result.detail;
    EXPECT_EQ(again.result.stateHash, once.result.stateHash);
    EXPECT_EQ(again.result.deaths, once.result.deaths);
    EXPECT_EQ(again.result.gameTime, once.result.gameTime);
}

INSTANTIATE_TEST_SUITE_P(GameFile, EveryTower, testing::ValuesIn(MapNumbers()),
                         [](const testing::TestParamInfo<int>& info) { return "Tower" + std::to_string(info.param); });
