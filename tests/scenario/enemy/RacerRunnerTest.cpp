// Racers running the course on their own: gaps, dead zones and low walls jumped, ledges
// and climbable faces climbed, walk-offs and jumps falling as they should, the fall
// timer, the stuck check and the winner who no longer dies.
#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Enemy/S_AiProcessState.h"
#include "Scripts/Enemy/S_AutoMoveAi.h"
#include "Scripts/S_ConstName.h"
#include "Scenes/GameLayers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "scenario/enemy/RacerCourse.h"

using engine::Vector3;
using racers::RacerCourse;
using racers::Station;

namespace {
// Turns seconds into physics steps and gives the step length, 1/50 = 0.02 s. It has to agree with
// the rate the test world steps at; the frame budgets further down are written with 60 to the
// second instead.
constexpr int kStepsPerSecond = 50;

// Flags latched over a whole run. The runner's own flags come and go, so reading them once at the
// end would miss a jump that has already landed.
struct Seen {
    bool jumped = false;
    bool climbedUp = false;
    bool ledgeClimbed = false;
};

// Runs `seconds` of physics steps, noting what the runner did.
Seen RunFor(RacerCourse& c, const RacerParts& r, float seconds) {
    Seen seen;
    // The product is truncated to whole steps: 6.0 s gives 300, while 0.03 s would give 1.
    for (int i = 0; i < static_cast<int>(seconds * kStepsPerSecond); ++i) {
        // One step at a time, so that the flags are sampled after each step; a single call for all
        // the steps would show just the final state.
        c.world.PhysicsSteps(1);
        seen.jumped |= r.runner->isJump;
        seen.climbedUp |= r.runner->isClambUp;
        seen.ledgeClimbed |= r.runner->isClambing;
    }
    return seen;
}
}  // namespace

TEST(RacerRunner, ClearsEachFeatureOrDiesWhereItShould) {
    // One row per station. The four flags must match exactly, while minZ and minY are lower bounds
    // on where a survivor ends up after 6 s: the ledge row needs y of at least 3.9, so a racer
    // that jumped but stayed at the foot fails.
    struct Case {
        const char* name;
        float station;
        bool jumps, climbsUp, climbsLedge, survives;
        float minZ, minY;
    } cases[] = {
        {"open ground", Station::Open, false, false, false, true, 55.0f, -0.1f},
        {"gap", Station::Gap, true, false, false, true, 40.0f, -0.1f},
        {"dead zone ahead", Station::DeadZone, true, false, false, true, 40.0f, -0.1f},
        {"wall within 1 unit", Station::LowWall, true, false, false, true, 40.0f, -0.1f},
        {"ledge", Station::Ledge, true, false, true, true, 40.0f, 3.9f},
        {"climbable face", Station::Climb, true, true, false, true, 20.0f, 5.9f},
        {"stuck under a ceiling", Station::Boxed, true, false, false, false, 0.0f, -0.1f},
        {"pit", Station::Pit, true, false, false, false, 6.0f, -1000.0f},
    };
    for (const Case& k : cases) {
        // A new course for every row, so no racer, timer or latched flag carries over from the
        // previous station.
        RacerCourse c;
        RacerParts r = c.Runner(k.station);
        const Seen seen = RunFor(c, r, 6.0f);
        EXPECT_EQ(seen.jumped, k.jumps) << k.name;
        EXPECT_EQ(seen.climbedUp, k.climbsUp) << k.name;
        EXPECT_EQ(seen.ledgeClimbed, k.climbsLedge) << k.name;
        EXPECT_EQ(!r.state->isDie, k.survives) << k.name;
        // A dead racer has no meaningful end position, so the bounds are compared for survivors
        // alone.
        if (!k.survives) continue;
        EXPECT_GE(r.root->transform().position().z, k.minZ) << k.name;
        EXPECT_GE(r.root->transform().position().y, k.minY) << k.name;
    }
}

TEST(RacerRunner, AWalkOffDropsStraightDownWhileAJumpKeepsItsSpeed) {
    {
        // Own scope and own course, so the jump half below starts from a clean world.
        RacerCourse c;
        RacerParts r = c.Runner(Station::StepDown);
        int airborneSteps = 0;
        bool wasAirborne = false;
        Vector3 before = r.root->transform().position();
        for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
            c.world.PhysicsSteps(1);
            const Vector3 now = r.root->transform().position();
            // Off the ground without the jump flag means a walk-off; a jump is left out because it
            // keeps its forward speed.
            const bool airborne = !r.characterController->isGrounded() && !r.runner->isJump;
            // Two airborne steps in a row are needed. The step that leaves the edge still moved
            // the racer forward, so its displacement must not be compared.
            if (airborne && wasAirborne) {
                ++airborneSteps;
                EXPECT_FLOAT_EQ(now.z, before.z) << "step " << i;
                EXPECT_FLOAT_EQ(now.x, before.x) << "step " << i;
            }
            wasAirborne = airborne;
            before = now;
        }
        // Without this the loop could pass with no comparison made at all.
        EXPECT_GT(airborneSteps, 0) << "it did walk off";
        EXPECT_FALSE(r.runner->isJump) << "a step it can see the bottom of is not jumped";
        EXPECT_GT(r.root->transform().position().z, 12.0f) << "and it runs on below";
    }
    {
        RacerCourse c;
        RacerParts r = c.Runner(Station::Gap);
        int airSteps = 0;
        bool wasInJump = false;
        Vector3 before = r.root->transform().position();
        for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
            c.world.PhysicsSteps(1);
            const Vector3 now = r.root->transform().position();
            // The opposite filter to the walk-off: jump flag set and feet off the ground, so
            // running steps before take-off and after landing are not measured.
            const bool inJump = r.runner->isJump && !r.characterController->isGrounded();
            // The take-off step moves twice: once on the jump, once as every step does.
            if (inJump && wasInJump) {
                ++airSteps;
                // Forward travel in one step is speed / 50, so a speed of 10 would give 0.2 units;
                // 0.01 is the allowed drift.
                EXPECT_NEAR(now.z - before.z, r.runner->speed / kStepsPerSecond, 0.01f) << "step " << i;
            }
            wasInJump = inJump;
            before = now;
        }
        // At least six steps must have been measured, more than 0.1 s of flight.
        EXPECT_GT(airSteps, 5);
    }
}

TEST(RacerRunner, TheFallTimerKillsAtTheFirstStepPastOneSecondAndLandingResetsIt) {
    RacerCourse c;
    RacerParts pit = c.Runner(Station::Pit);
    // Waits frame by frame and stops at the first one that finds the racer dead, so deathY is read
    // close to the moment of death. The limit of 360 frames ends the wait if it never dies.
    ASSERT_TRUE(c.world.FramesUntil([&] { return pit.state->isDie; }, 60 * 6));
    const float dt = 1.0f / kStepsPerSecond;
    // deathY runs downwards from 0 as the fall lasts. Death must come past the limit but by no
    // more than one step: with a limit of 1 s the value lies between about -1.0201 and -1, the
    // last 0.0001 being room for rounding.
    EXPECT_LT(pit.state->deathY, -S_AiProcessState::kFallDeathSeconds);
    EXPECT_GE(pit.state->deathY, -S_AiProcessState::kFallDeathSeconds - dt - 1e-4f);

    RacerParts gap = c.Runner(Station::Gap);
    // Wait for the descent first. The runner is also grounded before it jumps, so waiting for the
    // ground alone could end before any fall had begun.
    ASSERT_TRUE(c.world.FramesUntil([&] { return gap.state->isJumpDown; }, 60 * 3));
    ASSERT_TRUE(c.world.FramesUntil([&] { return gap.characterController->isGrounded(); }, 60 * 3));
    // Two more steps give the state time to notice the landing and clear its timer.
    c.world.PhysicsSteps(2);
    EXPECT_FALSE(gap.state->isJumpDown);
    // Compared exactly, since landing sets the timer back to zero rather than counting it up
    // again.
    EXPECT_EQ(gap.state->deathY, 0.0f);
    EXPECT_FALSE(gap.state->isDie);
}

TEST(RacerRunner, TheStuckCheckKillsWhateverStandsStillForTwoSecondsUnlessMadeToStand) {
    RacerCourse c;
    RacerParts standing = c.Racer(Station::Open);
    RacerParts running = c.Runner(Station::Gap);
    // Same idle racer, but created with the option that makes it stand, which must exempt it from
    // the stuck check.
    RacerParts placed = c.Racer(Station::StepDown, 0.0f, 0.0f, RacerOptions{true});
    // 1.9 s and then 2.1 s bracket the two-second limit from both sides.
    c.world.Seconds(1.9f);
    EXPECT_FALSE(standing.state->isDie);
    c.world.Seconds(0.2f);
    EXPECT_TRUE(standing.state->isDie) << "standing still is stuck too";
    // Brings the total to 6.1 s, long enough for the dead racer to be switched off and for the
    // other two to have been caught had the check applied to them.
    c.world.Seconds(4.0f);
    EXPECT_FALSE(running.state->isDie);
    EXPECT_FALSE(standing.root->activeSelf()) << "dead racers leave a second later";
    EXPECT_FALSE(placed.state->isDie) << "a racer made to stand stands on";
}

TEST(RacerRunner, AWinnerSurvivesDeadZonesFallsAndBeingStuck) {
    RacerCourse c;
    c.Box("Finish", Vector3(Station::Open, 1.5f, 0.0f), Vector3(14.0f, 3.0f, 6.0f), GameLayers::Ground,
          S_ConstName::WinEnemy, true);
    c.Box("FinishAtThePit", Vector3(Station::Pit, 1.5f, 0.0f), Vector3(14.0f, 3.0f, 6.0f), GameLayers::Ground,
          S_ConstName::WinEnemy, true);
    // The finish volumes get a frame in the world before any racer is placed in them.
    c.world.Frames(1);
    RacerParts standing = c.Racer(Station::Open);
    RacerParts falling = c.Runner(Station::Pit);
    // Both racers must count as winners before the hazards act, so the test stops here if either
    // does not.
    c.world.PhysicsSteps(2);
    ASSERT_TRUE(standing.state->isWin);
    ASSERT_TRUE(falling.state->isWin);
    // A direct kill has to be refused too, not just the deaths that the timers would cause.
    standing.state->Die(true);
    // Well past both the two-second stuck limit and the one-second fall limit.
    c.world.Seconds(5.0f);
    EXPECT_FALSE(standing.state->isDie);
    EXPECT_FALSE(falling.state->isDie);
    // Shows that the fall really happened, so surviving it means something.
    EXPECT_LT(falling.root->transform().position().y, -20.0f) << "it did fall";
    EXPECT_TRUE(standing.root->activeSelf());
}
