// The boosters on the real player: the jet pack's fuel, its drop and its disguise look,
// the shield's hits and closing blink beside a running double jump.
#include <gtest/gtest.h>

#include "Scripts/ControlPlayer/P_DataPlayer.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "engine/core/Object.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "scenario/player/RunProcessingSupport.h"
#include "support/GameFixture.h"

using game::GameFixture;
using namespace runsupport;

// Runs the boosters on the fixture's player after the hand-over and checks both their own state
// and what they switch on the player: effects, offers, flight controls, move flags and gravity.
// Time is advanced in seconds around each limit, just short of it and then just past it, or well
// beyond it. The timed boosters run side by side, so ending one must leave the others alone, while
// ResetBooster ends the jet pack and the double jump together.
TEST(JetPack, FuelBurnsOnlyWhileEngagedAndSteeringOrHoldingAFlightControlThenDropsThePlayer) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    S_BoosterPlayer* b = f.player.booster;
    b->TurnBooster();
    EXPECT_TRUE(b->Boosting());
    EXPECT_TRUE(f.player.wing->activeSelf());
    EXPECT_FALSE(f.player.jetpackOffer->gameObject().activeSelf());
    f.world.Seconds(1.0f);
    EXPECT_FLOAT_EQ(b->timeBooster, 0.0f) << "hovering still burns nothing";
    EXPECT_TRUE(f.player.flightControls->activeSelf());

    f.Stick({0, 1});
    f.world.Seconds(1.0f);
    f.ReleaseStick();
    f.world.Seconds(0.5f);
    // timeBooster counts fuel used, not fuel left. The one steered second is in it, the half
    // second after the stick's release is not.
    const float steered = b->timeBooster;
    EXPECT_NEAR(steered, 1.0f, 0.1f);
    // The gauge shows the share left: with 3 s of fuel and about 1 s used, it stands near 0.67.
    EXPECT_NEAR(f.player.fuelGauges[0]->fillAmount, 1.0f - steered / b->boosterTime, 1e-4f);

    f.player.processing->SetTransform(true);
    EXPECT_TRUE(f.player.effectJetpackObject->activeSelf()) << "disguised, the jet pack shows as the effect";

    b->FlyUp(true);  // what holding the climb control does
    // Stops 0.1 s short of empty: about 1 s steered plus 1.9 s of climbing makes 2.9 of 3 s. The
    // next 0.2 s crosses the limit.
    f.world.Seconds(b->boosterTime - steered - 0.1f);
    EXPECT_TRUE(b->Boosting());
    f.world.Seconds(0.2f);
    EXPECT_FALSE(b->Boosting()) << "the fuel ran out after 3 s of use in all";
    EXPECT_FALSE(b->isClick);
    EXPECT_FALSE(f.player.flightControls->activeSelf());
    EXPECT_TRUE(f.player.jetpackOffer->gameObject().activeSelf());
    EXPECT_FALSE(f.player.effectJetpackObject->activeSelf());
    // A gra below -40 is the mark of a drop; the reset test uses the same threshold to show that
    // none happened.
    EXPECT_LT(f.player.data->gra, -40.0f) << "dropped";
}

TEST(Shield, ThreeHitsThenAFiveSecondBlinkThatStillAbsorbsWhileADoubleJumpRunsOnBeside) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    S_BoosterPlayer* b = f.player.booster;
    S_PlayerProcessing* p = f.player.processing;
    b->timeX2Jump = 3;
    b->SetDoubleJump();
    ASSERT_TRUE(f.player.playerMove->isDoubleJump);
    b->TurnShield();
    b->TurnShield();  // granted again while on: full hits, the double jump untouched
    EXPECT_TRUE(f.player.shieldEffect->gameObject().activeSelf());
    // Three hits take the shield to 0 and start the blink. The other two land during it and must
    // not push the count to -2.
    for (int hit = 1; hit <= 5; ++hit) b->SetHpShield();
    EXPECT_EQ(b->shieldHpCurrent, 0) << "hits during the blink go nowhere";
    // Past the 3 s double jump but only 3.2 s into the 5 s blink. The later 2.2 s brings it to 5.4
    // s, when the shield is over.
    f.world.Seconds(3.2f);
    EXPECT_FALSE(f.player.playerMove->isDoubleJump) << "the double-jump timer still ended it";
    EXPECT_TRUE(p->isShield) << "still blinking";
    EXPECT_LT(f.player.shieldEffect->startColor.a, 1.01f);
    f.world.Seconds(2.2f);
    EXPECT_FALSE(p->isShield);
    EXPECT_FALSE(b->IsTurnShield());
    EXPECT_TRUE(f.player.shieldOffer->gameObject().activeSelf());
    EXPECT_FALSE(f.player.shieldEffect->gameObject().activeSelf());
}

TEST(Boosters, AResetEndsTheJetPackWithoutADropAndTheDoubleJumpButKeepsLowGravity) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    S_BoosterPlayer* b = f.player.booster;
    // Long enough that the timer cannot end the double jump in the half second before the reset,
    // so its end is the reset's doing.
    b->timeX2Jump = 30;
    b->TurnBooster();
    b->SetDoubleJump();
    b->SetLowerGravity();
    b->SetLowerGravity();
    f.world.Seconds(0.5f);
    b->ResetBooster();
    EXPECT_FALSE(b->Boosting());
    EXPECT_FALSE(f.player.playerMove->isRunBooster);
    EXPECT_FALSE(f.player.playerMove->isDoubleJump);
    EXPECT_GT(f.player.data->gra, -40.0f) << "no drop";
    EXPECT_TRUE(f.player.playerMove->isLowGravity) << "low gravity stays for the scene";
    // Outlasts the 30 s set for the double jump, so a leftover timer would have run out by now
    // without touching low gravity.
    f.world.Seconds(31.0f);
    EXPECT_TRUE(f.player.playerMove->isLowGravity);
}
