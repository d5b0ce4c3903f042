// The level pieces the player meets: moving platforms, fans, jump pads and interactable
// items, on the test course, driven through the pad and the controls.
#include <gtest/gtest.h>

#include "Scenes/PlayerTuning.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Gameplay/Items/S_FlyPlayer.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "scenario/player/PlayerCourse.h"

using namespace course;
using engine::Vector3;

// --- moving platform ---

TEST(PlayerPlatform, APlatformCarriesAPlayerStandingStill) {
    // The height of 1 puts the feet on the platform's top. Nothing steps the world between the
    // constructor and the next assertion, so the player must already be attached when the
    // constructor returns.
    PlayerCourse c(Station::Platform, 1.0f);
    S_PlayerMoveController* mover = c.player.playerMove;
    ASSERT_TRUE(mover->isParent);
    EXPECT_EQ(c.player.body->transform().parent(), &c.platform->transform());
    // The distance is measured rather than taken as zero, so the test does not depend on where
    // along the platform the player settled.
    const float offset = c.Feet().x - c.platform->transform().position().x;
    c.world.Seconds(1.5f);
    // Without this check a platform that stood still would also keep the offset constant and let
    // the test pass.
    EXPECT_GT(c.platform->transform().position().x, Station::Platform + 2.0f) << "it moved";
    EXPECT_NEAR(c.Feet().x - c.platform->transform().position().x, offset, 1e-3f);
    EXPECT_NEAR(c.Feet().y, 1.0f, 0.1f) << "stays on top";
}

TEST(PlayerPlatform, WalkingOffThePlatformLeavesIt) {
    PlayerCourse c(Station::Platform, 1.0f);
    S_PlayerMoveController* mover = c.player.playerMove;
    ASSERT_TRUE(mover->isParent);
    // The platform slides along X while the pad's (0, -1) moves the player back along Z, so the
    // player leaves over the side and the walk itself adds nothing to x.
    c.Stick({0, -1});
    ASSERT_TRUE(c.Until([&] { return !mover->isParent; }));
    EXPECT_EQ(c.player.body->transform().parent(), nullptr) << "a top-level object again";
    // Taken in the frame the player comes loose. The platform keeps sliding during the second that
    // follows, so a player still carried would drift well past the 0.05 tolerance.
    const float x = c.Feet().x;
    c.ReleaseStick();
    c.world.Seconds(1.0f);
    EXPECT_NEAR(c.Feet().x, x, 0.05f) << "no longer carried";
}

// --- fans ---

TEST(PlayerFan, AFanOfStrengthOnePushesAndHoldsGravityOff) {
    // Standing still in a sideways fan of strength 1, then jumping in it.
    PlayerCourse c(Station::Fans, 0.0f, 3.0f);
    // Starting at z = 3 places the player inside the first fan. Its push is the unit direction
    // times 0.5, and 0.5 is exact in floating point, so the vector can be compared with ==.
    S_PlayerMoveController* mover = c.player.playerMove;
    EXPECT_EQ(mover->flyBooster, Vector3(0.5f, 0.0f, 0.0f));
    c.Tap(c.player.jumpButton);
    c.world.Seconds(0.2f);
    // The comparison is exact on purpose: even one step of gravity during the 0.2 s would have
    // lowered the value.
    EXPECT_EQ(c.gra(), PlayerTuning::jumpForce) << "no gravity while the push holds";
}

TEST(PlayerFan, StrengthOneHoldsGravityOffWhateverTheFansDirection) {
    // Unit directions times 0.5 often come out a hair short of 0.5.
    for (const Vector3 direction :
         {Vector3(3, 4, 0), Vector3(1, 1, 1), Vector3(0.37f, 1.3f, -0.11f)}) {
        // For example (3, 4, 0) normalises to (0.6, 0.8, 0) and is halved to (0.3, 0.4, 0), whose
        // computed length can round to just under 0.5. Such a push must still count as strength
        // one.
        SCOPED_TRACE(testing::Message() << direction.x << "," << direction.y << "," << direction.z);
        PlayerCourse c(Station::Open);
        // The type and both end points are filled in after AddComponent but before EndBatch, so
        // the fan is fully set up when the batch closes.
        c.engine.BeginBatch();
        // Centred at height 5 and 10 high, the volume reaches from the ground to 10 and spreads 20
        // to each side, so the player stays in the stream for the whole jump.
        engine::Object& volume = c.Box("Fan", {0.0f, 5.0f, 0.0f}, {40.0f, 10.0f, 40.0f}, 0);
        // Box makes a solid piece; as a trigger it reports the player inside instead of blocking
        // the way.
        volume.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
        engine::Object& finish = c.engine.CreateObject("Finish", &volume.transform());
        // The volume itself serves as the start, so the offset of this child is the direction
        // under test.
        finish.transform().SetLocalPosition(direction);
        auto* fan = volume.AddComponent<S_FlyPlayer>();
        fan->typeFly = typeFly::Fly;
        fan->start = &volume.transform();
        fan->Finish = &finish.transform();
        c.engine.EndBatch();
        c.world.PhysicsSteps(2);
        // The push must have arrived before the jump, otherwise the gravity check below would be
        // testing a jump outside any stream.
        ASSERT_NE(c.player.playerMove->flyBooster, Vector3(0.0f));
        c.Tap(c.player.jumpButton);
        c.world.PhysicsSteps(10);
        EXPECT_EQ(c.gra(), PlayerTuning::jumpForce);
    }
}

TEST(PlayerFan, AFanBelowStrengthOnePushesButGravityStillPulls) {
    PlayerCourse c(Station::WeakFan, 0.0f, 6.0f);
    S_PlayerMoveController* mover = c.player.playerMove;
    // Strength 0.6 times 0.5 gives a push of 0.3, below the 0.5 at which gravity is held off.
    EXPECT_NEAR(glm::length(mover->flyBooster), 0.3f, 1e-5f);
    const float x = c.Feet().x;
    c.world.Seconds(0.5f);
    // A push of 0.3 moves the player at 3 units/s, ten times its length, so half a second covers
    // 1.5 units.
    EXPECT_NEAR(c.Feet().x - x, 1.5f, 0.1f) << "3 units/s along the fan";
    c.Tap(c.player.jumpButton);
    c.world.Seconds(0.2f);
    // Five gravityScale units is a loose bound: it proves that gravity kept acting through the 0.2
    // s without fixing the exact number of steps.
    EXPECT_LT(c.gra(), PlayerTuning::jumpForce - 5.0f * PlayerTuning::gravityScale);
    EXPECT_TRUE(c.UntilLanded(120)) << "the jump comes down as usual";
}

TEST(PlayerFan, JumpingIntoAnUpdraftCarriesThePlayerToItsTop) {
    PlayerCourse c(Station::Fan, 0.0f, 6.0f);
    c.world.Seconds(0.5f);
    EXPECT_LT(c.Feet().y, 0.1f) << "an updraft of strength 1 does not lift a player on the ground";
    // The jump supplies the upward speed, and the stream keeps gravity from eating it up, so the
    // rise goes on until the player nears the top of the volume.
    c.Tap(c.player.jumpButton);
    c.world.Seconds(3.0f);
    // The volume is 10 high: the player hovers around its top.
    EXPECT_GT(c.Feet().y, 7.0f);
    EXPECT_LT(c.Feet().y, 11.0f);
}

TEST(PlayerFan, LeavingTheFirstOfTwoOverlappingFansKeepsThePushOfTheSecond) {
    PlayerCourse c(Station::Fans);
    S_PlayerMoveController* mover = c.player.playerMove;
    // The pushes are opposite, so the value alone tells which fan is in charge. Adding them up
    // would give zero, which matches neither.
    const Vector3 pushA(0.5f, 0.0f, 0.0f), pushB(-0.5f, 0.0f, 0.0f);
    c.Stick({0, 1});
    ASSERT_TRUE(c.Until([&] { return mover->flyBooster == pushA; }));
    ASSERT_TRUE(c.Until([&] { return mover->flyBooster == pushB; })) << "the second takes over";
    // Out of the first (its far side is at 7), still in the second.
    ASSERT_TRUE(c.Until([&] { return c.Feet().z > 7.0f + PlayerTuning::bodyRadius + 0.2f; }));
    // The body radius and the extra 0.2 in the wait make sure the whole body is out of the first
    // fan, so its exit has been handled and must not have cleared the second fan's push.
    EXPECT_EQ(mover->flyBooster, pushB);
    ASSERT_TRUE(c.Until([&] { return c.Feet().z > 12.0f + PlayerTuning::bodyRadius + 0.2f; }));
    EXPECT_EQ(mover->flyBooster, Vector3(0.0f));
}

TEST(PlayerFan, ACyclingFanEndsItsPushTheMomentItSwitchesOff) {
    PlayerCourse c(Station::CyclingFan);
    S_PlayerMoveController* mover = c.player.playerMove;
    S_FlyPlayer* fan = c.cyclingFan;
    ASSERT_NE(mover->flyBooster, Vector3(0.0f));
    const float off = 5.0f;  // on for 5 s from its enabling at the start
    ASSERT_TRUE(c.Until([&] { return !fan->isRun; }, 400));
    // The absolute clock is compared, which works because the fan's on phase begins as the course
    // starts.
    EXPECT_NEAR(engine::Time::time(), off, 0.05f);
    // No frame runs after isRun drops, so the push has to end together with the switch and cannot
    // wait for the player to leave the volume.
    EXPECT_EQ(mover->flyBooster, Vector3(0.0f)) << "at once, with the player still inside";
    ASSERT_TRUE(c.Until([&] { return fan->isRun; }, 200));
    EXPECT_NEAR(engine::Time::time(), off + fan->timeDelay, 0.05f);
    // Five frames leave room for a physics step to find the player inside again.
    ASSERT_TRUE(c.Until([&] { return mover->flyBooster != Vector3(0.0f); }, 5))
        << "back on: the player inside is pushed again";
}

TEST(PlayerFan, ACyclingFanPutAwayDuringItsRestComesBackOn) {
    PlayerCourse c(Station::CyclingFan);
    S_PlayerMoveController* mover = c.player.playerMove;
    S_FlyPlayer* fan = c.cyclingFan;
    ASSERT_TRUE(c.Until([&] { return !fan->isRun; }, 400));
    // Its level is put away while the fan rests, and brought back later.
    fan->gameObject().SetActive(false);
    // Half a second is shorter than the fan's 2 s rest, so a cycle that merely carried on would
    // still be resting when the fan returns.
    c.world.Seconds(0.5f);
    fan->gameObject().SetActive(true);
    EXPECT_TRUE(fan->isRun) << "a cycle starts with its on phase";
    EXPECT_TRUE(fan->coll->enabled());
    EXPECT_TRUE(c.Until([&] { return mover->flyBooster != Vector3(0.0f); }, 5))
        << "the player inside is pushed from the moment it is back";
}

TEST(PlayerFan, AFanPutAwayWithThePlayerInsideEndsItsPush) {
    PlayerCourse c(Station::CyclingFan);
    S_PlayerMoveController* mover = c.player.playerMove;
    // One second lies well within the 5 s on phase, so the push that ends below is ended by the
    // deactivation and not by the cycle.
    c.world.Seconds(1.0f);
    ASSERT_NE(mover->flyBooster, Vector3(0.0f));
    c.cyclingFan->gameObject().SetActive(false);
    EXPECT_EQ(mover->flyBooster, Vector3(0.0f)) << "no stream, no push";
    c.world.Seconds(0.5f);
    c.cyclingFan->gameObject().SetActive(true);
    EXPECT_TRUE(c.Until([&] { return mover->flyBooster != Vector3(0.0f); }, 5))
        << "back with the player still inside: pushed again";
}

// --- jump pad ---

TEST(PlayerJumpPad, APadThrowsThePlayerUpWithItsPower) {
    PlayerCourse c(Station::Pad);
    c.Stick({0, 1});
    ASSERT_TRUE(c.Until([&] { return c.player.playerMove->isJumping; }, 120));
    // A pad multiplies the normal jump speed by its power. The value is read in the first frame
    // that shows the jump, before gravity has worked on it.
    EXPECT_EQ(c.gra(), PlayerTuning::jumpForce * c.jumpPad->power);
}

TEST(PlayerJumpPad, NoThrowFromAPadThatIsOff) {
    PlayerCourse c(Station::Pad);
    c.jumpPad->isTurn = false;  // a pad switched off by its level
    c.Stick({0, 1});
    c.world.Seconds(1.0f);
    EXPECT_FALSE(c.player.playerMove->isJumping);
    // The pad starts 4 ahead, so passing 8 shows that the player really crossed it; one who
    // stopped short would not be thrown either.
    EXPECT_GT(c.Feet().z, 8.0f) << "walked over it";
}

// --- items ---

TEST(PlayerItem, AnItemInFrontIsUsedEveryPhysicsStep) {
    PlayerCourse c(Station::Item);
    c.Stick({0, 1});
    ASSERT_TRUE(c.Until([&] { return c.item->uses > 0; }));
    const int first = c.item->uses;
    c.world.PhysicsSteps(25);
    ASSERT_EQ(c.item->uses, first + 25);
    // The total alone could hide a step with two uses followed by a step with none; consecutive
    // step numbers rule that out.
    for (std::size_t i = 1; i < c.item->stepsUsed.size(); ++i)
        EXPECT_EQ(c.item->stepsUsed[i], c.item->stepsUsed[i - 1] + 1) << "one use a step";
}

TEST(PlayerItem, NoItemUseWhileDisguised) {
    PlayerCourse c(Station::Item);
    c.player.playerMove->SetTransformObject(true);  // as the disguise does
    c.Stick({0, 1});
    c.world.Seconds(1.0f);
    // Without this a player who did not move would pass, since the item is used only from close
    // by.
    EXPECT_GT(c.Feet().z, 3.0f) << "walked up to it";
    EXPECT_EQ(c.item->uses, 0);
}

TEST(PlayerItem, TappingAnItemInReachUsesItOncePerTap) {
    PlayerCourse c(Station::Item);
    const Vector3 at = c.clickItem->transform().position();
    // Frames of every phase: each tap is used exactly once, whether or not its frame had a step.
    for (int tap = 1; tap <= 6; ++tap) {
        c.TapWorld(at);
        // The remainder runs through 1, 2, 0, 1, 2, 0 extra frames, which shifts the tap against
        // the physics steps. The full step that follows gives every tap its chance to be used
        // before the count is read.
        c.world.Frames(tap % 3);
        c.world.PhysicsSteps(1);
        EXPECT_EQ(c.clickItem->uses, tap);
    }
    EXPECT_EQ(c.item->uses, 0) << "nothing in front";
}

TEST(PlayerItem, AnItemOutOfReachIsNotUsedByATap) {
    // Starting at z = -8 moves the player 8 units further from the item than in the test above,
    // while the tap still aims at the item itself.
    PlayerCourse c(Station::Item, 0.0f, -8.0f);
    c.TapWorld(c.clickItem->transform().position());
    c.world.PhysicsSteps(2);
    EXPECT_EQ(c.clickItem->uses, 0);
}
