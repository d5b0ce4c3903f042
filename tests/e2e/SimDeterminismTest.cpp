// The same seed and input give the same state hash: in a second run, and in a replay
// of the first run's recorded input; a single altered touch gives another hash.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/SimHarness.h"
#include "engine/input/InputTimeline.h"

namespace {

// Long enough to pass a few checkpoints of tower 1, jumps and climbs included.
constexpr double kRunSeconds = 45.0;
constexpr int kTowerTwoNearTheTop = 34;

SimResult RunTowerOne(const std::string& timeline = {}, const std::string& record = {}) {
    SimHarness h;
    SimOptions o = h.Options(1);
    o.seed = 7;
    o.seconds = kRunSeconds;
    o.timelineFile = timeline;
    o.recordFile = record;
    return h.Run(o);
}

}  // namespace

TEST(SimDeterminism, TheSameRunAndAReplayOfItsRecordingGiveTheSameHash) {
    TempDirectory files;
    const SimResult first = RunTowerOne({}, files.File("run.json"));
    ASSERT_EQ(first.end, SimResult::End::Seconds) << first.detail;
    ASSERT_GE(first.checkpoints.size(), 2u) << "the run did something worth hashing";

    const SimResult second = RunTowerOne();
    EXPECT_EQ(second.stateHash, first.stateHash);

    const SimResult replay = RunTowerOne(files.File("run.json"));
    ASSERT_EQ(replay.end, SimResult::End::Seconds) << replay.detail;
    EXPECT_EQ(replay.stateHash, first.stateHash);
    EXPECT_EQ(replay.checkpoints.size(), first.checkpoints.size());
}

TEST(SimDeterminism, OneAlteredTouchInTheReplayChangesTheHash) {
    TempDirectory files;
    const SimResult first = RunTowerOne({}, files.File("run.json"));
    std::optional<engine::InputTimeline> timeline = engine::InputTimeline::Load(files.File("run.json"));
    ASSERT_TRUE(timeline);
    // The thumb's first push on the pad, a little to the side.
    auto push = std::find_if(timeline->events.begin(), timeline->events.end(),
                             [](const engine::InputEvent& e) { return e.action == engine::FingerAction::Move; });
    ASSERT_NE(push, timeline->events.end());
    push->position.x += 40.0f;
    ASSERT_TRUE(engine::WriteJsonFile(files.File("altered.json"), timeline->ToJson()));

    const SimResult altered = RunTowerOne(files.File("altered.json"));
    EXPECT_NE(altered.stateHash, first.stateHash);
}

TEST(SimDeterminism, APersonsHandIsTheSameForTheSameSeedAndChangesTheRun) {
    auto climb = [](bool human) {
        SimHarness h;
        SimOptions o = h.Options(2);
        o.seed = 4;
        o.human = human;
        // The last legs of the tower: jumps, climbs and slides enough for the hand to show.
        o.fromCheckpoint = kTowerTwoNearTheTop;
        return h.Run(o);
    };
    const SimResult first = climb(true);
    ASSERT_EQ(first.end, SimResult::End::Goal) << first.detail;
    const SimResult second = climb(true);
    EXPECT_EQ(second.stateHash, first.stateHash);
    EXPECT_EQ(second.gameTime, first.gameTime);
    EXPECT_NE(climb(false).stateHash, first.stateHash);
}
