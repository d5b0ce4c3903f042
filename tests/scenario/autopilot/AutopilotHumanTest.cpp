// The autopilot with a person's hand on the player test course: a platform that has gone
// by when the late hand acts is not stepped after; its next pass is taken.
#include <gtest/gtest.h>

#include "Scenes/autopilot/Autopilot.h"
#include "Scenes/autopilot/AutopilotNoise.h"
#include "Scenes/autopilot/AutopilotTuning.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenService.h"
#include "scenario/player/PlayerCourse.h"

using namespace course;
using engine::Vector3;

namespace {

// Out to its far end in this long and back: faster than any reaction, so a first pass
// is always gone by the time the hand acts.
constexpr float kLegSeconds = 0.5f;
constexpr float kTravel = 8.0f;
constexpr float kWithin = 0.5f;
constexpr int kFramesPerSecond = 60;

}  // namespace

TEST(AutopilotHuman, APlatformGoneByWhenTheHandActsIsTakenOnItsNextPass) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        PlayerCourse course(Station::Platform, 0.0f, 0.0f);
        engine::Transform& platform = course.platform->transform();
        auto& tweens = engine::TweenService::Current();
        tweens.KillTweensOf(platform);
        platform.SetPosition({Station::Platform, 0.5f, 0.0f});
        tweens.MoveTo(platform, {Station::Platform + kTravel, 0.5f, 0.0f}, kLegSeconds)
            .WithEase(engine::Ease::Linear)
            .WithLoops(engine::kInfiniteLoops, engine::LoopMode::Yoyo);

        RouteStep wait;
        wait.move = RouteMove::WaitPlatform;
        wait.platform = "Platform";
        wait.near = {Station::Platform + kTravel, 0.5f, 0.0f};
        wait.within = kWithin;
        Autopilot pilot(course.engine, AutopilotRig::FromPlayer(course.player, course.hub), {{wait}});
        AutopilotNoise hand(seed);
        pilot.noise = &hand;
        course.player.body->transform().SetPosition({Station::Platform + kTravel, 0.0f, -5.0f});
        const double start = course.engine.time().time;
        pilot.Begin(0);

        course.Until([&] { return pilot.status() != Autopilot::Status::Driving; }, 5 * kFramesPerSecond);
        ASSERT_EQ(pilot.status(), Autopilot::Status::Finished);
        // The far end comes at kLegSeconds and again a whole out-and-back later.
        const double went = course.engine.time().time - start;
        EXPECT_GT(went, 3.0 * kLegSeconds - 0.1);
        EXPECT_LT(went, 3.0 * kLegSeconds + 0.2);
        EXPECT_LE(glm::length(platform.position() - wait.near), kWithin + AutopilotTuning::carrierReach);
    }
}
