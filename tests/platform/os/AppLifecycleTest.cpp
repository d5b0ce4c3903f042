/*
 * Checks how the simulated app lifecycle delivers pause and resume to components and how its wall
 * clock relates to engine time. TestWorld advances real time by hand, so an absence of 30 s takes
 * no actual waiting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/TestWorld.h"
#include "platform/os/AppLifecycle.h"

namespace platform {
namespace {

// Records the pause notifications in order of arrival: true for pause, false for resume.
class PauseProbe : public engine::Component {
public:
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

TEST(AppLifecycleTest, ScriptedAwayPausesThenResumesAndMovesTheWallClock) {
    engine::testing::TestWorld world;
    auto& probe = *world.Create("probe").AddComponent<PauseProbe>();
    AppLifecycle& lifecycle = AppLifecycle::Of(world.engine());
    ASSERT_TRUE(lifecycle.simulated());
    const auto start = AppLifecycle::WallClock::time_point{} + std::chrono::hours(24 * 365 * 50);
    lifecycle.SetWallClock(start);
    lifecycle.ScheduleAway(1.0, 30.0);

    // 0.9 s is short of the absence scheduled at 1.0 s, so nothing may be heard yet; the next 0.2
    // s crosses it.
    world.RealSeconds(0.9);
    EXPECT_TRUE(probe.heard.empty());
    world.RealSeconds(0.2);
    world.Frames(1);
    // Pause and resume both arrive although the run advanced by far less than 30 s: the absence is
    // added to the wall clock, not played out in frames.
    EXPECT_EQ(probe.heard, (std::vector<bool>{true, false}));
    const double wall = std::chrono::duration<double>(lifecycle.Now() - start).count();
    const double unscaled = world.time().unscaledTime;
    EXPECT_NEAR(wall, unscaled + 30.0, 1e-3) << "wall clock = run time + time away";
}

TEST(AppLifecycleTest, WallClockRunsWhileTheGameIsPaused) {
    engine::testing::TestWorld world;
    AppLifecycle& lifecycle = AppLifecycle::Of(world.engine());
    const auto before = lifecycle.Now();
    // Scale 0 stops game time, which stays at 0, while the wall clock still gains the 2 s.
    engine::Time::SetTimeScale(0.0f);
    world.RealSeconds(2.0f);
    EXPECT_NEAR(std::chrono::duration<double>(lifecycle.Now() - before).count(), 2.0, 0.02);
    EXPECT_EQ(world.time().time, 0.0);
}

}  // namespace
}  // namespace platform
