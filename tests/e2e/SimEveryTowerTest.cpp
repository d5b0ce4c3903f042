// Every tower the game file names, climbed to its goal by the autopilot among racers and
// police, twice on one seed: the same seed gives the same hash. One test per tower, so
// the towers run side by side; prints how much faster than real time each climb went.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "Scenes/game/GameContent.h"
#include "Scenes/towers/TowerFile.h"
#include "e2e/SimHarness.h"

namespace {

constexpr std::uint64_t kSeed = 3;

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

Climb ClimbOnce(int tower, const std::shared_ptr<const GameContent>& content) {
    SimHarness h;
    SimOptions o = h.Options(tower);
    o.seed = kSeed;
    o.scenes.content = content;
    const auto began = std::chrono::steady_clock::now();
    Climb c{h.Run(o)};
    c.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return c;
}

class EveryTower : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(EveryTower, ClimbsToTheGoalAmongRacersAndPoliceAndTheSameSeedGivesTheSameHash) {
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

    const Climb second = ClimbOnce(tower, content);
    EXPECT_EQ(second.result.end, SimResult::End::Goal) << second.result.detail;
    EXPECT_EQ(second.result.stateHash, r.stateHash);
    EXPECT_EQ(second.result.deaths, r.deaths);

    const double wall = first.wallSeconds + second.wallSeconds;
    std::printf("tower %d: %.1f game s twice in %.1f wall s, %.1f game s per wall s\n", tower, r.gameTime, wall,
                2.0 * r.gameTime / wall);
}

INSTANTIATE_TEST_SUITE_P(GameFile, EveryTower, testing::ValuesIn(MapNumbers()),
                         [](const testing::TestParamInfo<int>& info) { return "Tower" + std::to_string(info.param); });
