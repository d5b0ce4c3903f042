// A person's hand on the autopilot: the same seed draws the same hand, its figures stay
// within a person's, and only the moves a hand steers are aimed off.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Scenes/autopilot/AutopilotNoise.h"
#include "Scenes/autopilot/AutopilotTuning.h"

namespace {

using T = AutopilotTuning;

constexpr RouteMove kCourse[] = {RouteMove::Run, RouteMove::Jump, RouteMove::Climb, RouteMove::WaitPlatform,
                                 RouteMove::DoubleJump, RouteMove::Slide, RouteMove::Ride, RouteMove::Teleport};

struct Draw {
    float delay;
    float aim;
    bool late;
    bool operator==(const Draw&) const = default;
};

std::vector<Draw> Draws(std::uint64_t seed, int laps) {
    AutopilotNoise hand(seed);
    std::vector<Draw> out;
    for (int lap = 0; lap < laps; ++lap)
        for (RouteMove m : kCourse) {
            hand.BeginStep(m);
            out.push_back({hand.delay(), hand.aimDegrees(), hand.lateJump()});
        }
    return out;
}

}  // namespace

TEST(AutopilotNoise, TheSameSeedDrawsTheSameHandAndAnotherSeedAnother) {
    EXPECT_EQ(Draws(5, 50), Draws(5, 50));
    EXPECT_NE(Draws(5, 50), Draws(6, 50));
}

TEST(AutopilotNoise, ReactionsJumpsAndAimStayWithinAPersonsFigures) {
    AutopilotNoise hand(11);
    int jumps = 0, late = 0;
    for (int lap = 0; lap < 500; ++lap)
        for (RouteMove m : kCourse) {
            SCOPED_TRACE(static_cast<int>(m));
            hand.BeginStep(m);
            const bool jump = m == RouteMove::Jump || m == RouteMove::DoubleJump;
            const bool steered = jump || m == RouteMove::Run || m == RouteMove::Slide;
            EXPECT_LE(std::abs(hand.aimDegrees()), T::aimErrorDegrees);
            if (!steered) EXPECT_EQ(hand.aimDegrees(), 0.0f);
            if (m == RouteMove::WaitPlatform) {
                EXPECT_GE(hand.delay(), T::reactionMin);
                EXPECT_LE(hand.delay(), T::reactionMax);
            } else if (jump) {
                ++jumps;
                late += hand.lateJump() ? 1 : 0;
                EXPECT_LE(hand.delay(), hand.lateJump() ? T::lateJumpMax : T::tapJitter);
                if (hand.lateJump()) EXPECT_GE(hand.delay(), T::lateJumpMin);
            } else {
                EXPECT_EQ(hand.delay(), 0.0f);
            }
        }
    // Now and then, not never and not often.
    EXPECT_GT(late, jumps * T::lateJumpChance * 0.5f);
    EXPECT_LT(late, jumps * T::lateJumpChance * 1.5f);
}

TEST(AutopilotNoise, TheHandActsADelayAfterTheCueAndAimsClockwiseForAPositiveError) {
    AutopilotNoise hand(3);
    do hand.BeginStep(RouteMove::WaitPlatform);
    while (hand.aimDegrees() != 0.0f);
    EXPECT_FALSE(hand.cued());
    EXPECT_FALSE(hand.Acts(10.0f));  // the cue comes
    EXPECT_TRUE(hand.cued());
    EXPECT_FALSE(hand.Acts(10.0f + hand.delay() * 0.5f));
    EXPECT_TRUE(hand.Acts(10.0f + hand.delay() + 1e-3f));

    // A run aimed off: the direction turns by the drawn angle, clockwise seen from above.
    do hand.BeginStep(RouteMove::Run);
    while (hand.aimDegrees() < 1.0f);
    const engine::Vector3 ahead(0.0f, 0.0f, 1.0f);
    const engine::Vector3 aimed = hand.Aim(ahead, 2.0f * T::aimFadeDistance);
    EXPECT_NEAR(glm::degrees(std::atan2(aimed.x, aimed.z)), hand.aimDegrees(), 1e-3f);
    EXPECT_NEAR(glm::length(aimed), 1.0f, 1e-5f);
    // Half as much halfway into the fade, straight at the goal itself.
    const engine::Vector3 near = hand.Aim(ahead, 0.5f * T::aimFadeDistance);
    EXPECT_NEAR(glm::degrees(std::atan2(near.x, near.z)), 0.5f * hand.aimDegrees(), 1e-3f);
    EXPECT_EQ(hand.Aim(ahead, 0.0f), ahead);
}
