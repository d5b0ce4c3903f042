// Falls, dead zones, weapon hits and the shield on the game fixture: what kills, what
// offers first, what only costs a hit, and when the death comes.
#include <gtest/gtest.h>

#include "Scripts/Enemy/ProcessBotPolice/S_SpoonAttack.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/Player/S_PlayReferences.h"
#include "Scripts/Player/S_PlayerDie.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "scenario/player/RunProcessingSupport.h"

using engine::Vector3;
using game::GameFixture;
using game::GameFixtureOptions;
using namespace runsupport;

namespace {

// The body in the air at `feet`, falling since it last stood at height `lastGround`.
void Drop(GameFixture& f, Vector3 feet, float lastGround) {
    // The fall watch compares posYCurrent with the height of the body, so setting both picks the
    // drop freely: feet at 10 with a last ground of 30 read as a fall of 20.
    f.player.body->transform().SetPosition(feet);
    f.player.processing->isJumpDown = true;
    f.player.processing->posYCurrent = lastGround;
}

// Deaths so far, counted by the prefab's ragdoll.
int Deaths(GameFixture& f) { return f.player.processing->bodyPlayer->timesTurnedOn; }

}  // namespace

// --- the fall watch ---

TEST(PlayerFall, AFallOfExactlyTwentyKillsAndOneOfNineteenPointNineDoesNot) {
    // Twenty is the first drop that kills, so the limit itself belongs to the deadly side.
    const std::pair<float, bool> rows[] = {{20.0f, true}, {19.9f, false}, {25.0f, true}};
    for (auto [drop, kills] : rows) {
        SCOPED_TRACE(drop);
        GameFixture f;
        ASSERT_TRUE(f.UntilHandOver());
        // A step in the air first, so the body's last move did not touch ground; then the
        // body holds still exactly where it is put.
        Place(f, kVoid);
        Freeze(f);
        // Drops of 20, 19.9 and 25 put the feet at 10, 10.1 and 5 under a last ground of 30. The
        // frozen body adds nothing to the drop during the step.
        Drop(f, Vector3(kVoid.x, 30.0f - drop, kVoid.z), 30.0f);
        f.world.PhysicsSteps(1);
        EXPECT_EQ(f.player.processing->_calledHeightDetectionCou, kills);
        EXPECT_EQ(f.player.processing->isDie, kills);
    }
}

TEST(PlayerFall, FallingIntoTheVoidOffersTheJetPackOncePerFallButNotOverGround) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    // Refused offers still count as shown but do not stop the fall, so it runs on to the death.
    f.popupHand->answer = game::PopupHand::Answer::Refuse;

    // The last ground equals the starting height, so the drop begins at zero and the body has to
    // fall the full distance by itself.
    Drop(f, kVoid, kVoid.y);
    ASSERT_TRUE(f.Until([&] { return f.player.processing->isDie; }, 600));
    EXPECT_EQ(Shown(f, PopupName::jetPack), 1) << "once in the whole fall";
    // The respawn must be over before the next fall is set up, or it would move the body and end
    // that fall.
    ASSERT_TRUE(f.Until([&] { return !f.player.processing->isDie; }, 120));

    Drop(f, kVoid, kVoid.y);
    ASSERT_TRUE(f.Until([&] { return f.player.processing->isDie; }, 600));
    EXPECT_EQ(Shown(f, PopupName::jetPack), 2) << "a new fall offers again";
    ASSERT_TRUE(f.Until([&] { return !f.player.processing->isDie; }, 120));

    // Ground 30 below: within the probe's reach, so no offer (and the fall still kills).
    Ground(f, "Floor", Vector3(kVoid.x, kVoid.y - 30.5f, kVoid.z), {20.0f, 1.0f, 20.0f});
    // The box is 1 thick and centred 30.5 lower, so its top lies exactly 30 below. The fall kills
    // at 20, before the body can land. This step lets physics take the box in first.
    f.world.PhysicsSteps(1);
    Drop(f, kVoid, kVoid.y);
    ASSERT_TRUE(f.Until([&] { return f.player.processing->isDie; }, 600));
    // The count runs over the whole test, so an unchanged 2 means that the third fall made no
    // offer.
    EXPECT_EQ(Shown(f, PopupName::jetPack), 2);
}

TEST(PlayerFall, LandingDuringTheWaitKillsAtOnceOtherwiseTheDeathComesHalfASecondLater) {
    const std::pair<bool, const char*> rows[] = {{true, "floor just below"}, {false, "void"}};
    for (auto [floor, label] : rows) {
        SCOPED_TRACE(label);
        GameFixture f;
        ASSERT_TRUE(f.UntilHandOver());
        f.popupHand->answer = game::PopupHand::Answer::Refuse;
        // The floor's top lies at height 0. A fall from 23 starts its death at 3, which leaves a
        // short way to land during the wait.
        if (floor) Ground(f, "Floor", Vector3(kVoid.x, -0.5f, kVoid.z), {20.0f, 1.0f, 20.0f});
        f.world.PhysicsSteps(1);
        S_PlayerProcessing* p = f.player.processing;
        // The death starts 20 below, a few steps above the floor.
        Drop(f, Vector3(kVoid.x, 23.0f, kVoid.z), 23.0f);
        ASSERT_TRUE(f.Until([&] { return p->isWaitDie; }, 600));
        const float started = engine::Time::time();
        // Waiting to die is not yet a death: the ragdoll turns on only when the wait ends.
        EXPECT_EQ(Deaths(f), 0);
        ASSERT_TRUE(f.Until([&] { return Deaths(f) == 1; }, 120));
        const float waited = engine::Time::time() - started;
        if (floor) {
            // The bands do not overlap: a landing must cut the wait to under 0.45 s, while the
            // fall into the void may take no less than 0.47 s.
            EXPECT_LT(waited, 0.45f);
        } else {
            EXPECT_NEAR(waited, 0.5f, 0.03f);
        }
        EXPECT_EQ(f.EventParameter("level_failed", "type_death_"), "fall");
        // The number in front is the checkpoint, 0 for a fresh run; a run saved at checkpoint 4
        // reports 4_map1.
        EXPECT_EQ(f.EventParameter("level_failed", "level"), "0_map1");
        EXPECT_FALSE(p->isWaitDie);
    }
}

// --- dead zones ---

TEST(PlayerDeadZone, WalkingInOffersTheShieldFirstFallingInFromHighKillsWithoutAnOffer) {
    // The limit is 3: a drop of 2.9 still gets the offer, while one of exactly 3 already counts as
    // a fall from high.
    const std::pair<float, bool> rows[] = {{0.0f, true}, {2.9f, true}, {3.0f, false}, {6.0f, false}};
    for (auto [above, offers] : rows) {
        SCOPED_TRACE(above);
        GameFixture f;
        ASSERT_TRUE(f.UntilHandOver());
        f.popupHand->answer = game::PopupHand::Answer::HoldOpen;
        Volume(f, "DeadZone", "DeadZone", kVoid, {6.0f, 6.0f, 6.0f});
        // The zone reaches 3 above its centre, so a body 10 above it is clear of the volume.
        Place(f, kVoid + Vector3(0.0f, 10.0f, 0.0f));
        Freeze(f);
        S_PlayerProcessing* p = f.player.processing;
        // Measure the fall once, outside the zone, then step in.
        Drop(f, kVoid + Vector3(0.0f, 10.0f, 0.0f), kVoid.y + 10.0f + above);
        f.world.PhysicsSteps(1);
        f.player.body->transform().SetPosition(kVoid);
        // The last ground has to move down together with the body. Left at its old value, the row
        // of 2.9 would read as a drop of 12.9 and lose its offer.
        p->posYCurrent = kVoid.y + above;
        f.world.PhysicsSteps(2);
        EXPECT_EQ(Shown(f, PopupName::shield), offers ? 1 : 0);
        // At checkpoint 0 the popup refuses the shield offer, so the hit is taken at once.
        EXPECT_TRUE(p->isDie);
    }
}

TEST(PlayerDeadZone, ADeclinedShieldKillsAndTheRespawnComesTwoSecondsLater) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    S_PlayerProcessing* p = f.player.processing;
    // Kept from before the walk, because the respawn is checked against it.
    const Vector3 start = f.Feet();
    // Decline: the popup's own decline takes the pending hit on the next frame.
    Volume(f, "DeadZone", "DeadZone", start + Vector3(0.0f, 1.0f, 6.0f), {4.0f, 2.0f, 2.0f});
    // The zone lies from 5 to 7 ahead and from the feet up to 2, so running straight ahead on
    // level ground enters it without a fall.
    f.Stick({0, 1});
    ASSERT_TRUE(f.Until([&] { return p->isDie; }, 300));
    // With the thumb still down, the respawned player would run forward again and miss the
    // position check at the end.
    f.ReleaseStick();
    EXPECT_EQ(Shown(f, PopupName::shield), 1);
    EXPECT_EQ(f.EventParameter("level_failed", "type_death_"), "deathzone");
    EXPECT_FALSE(f.player.model->gameObject().activeSelf()) << "the character is hidden";
    // Waits of 1.9 s and then 0.2 s enclose the respawn: not yet at 1.9, done by 2.1.
    f.world.Seconds(1.9f);
    EXPECT_TRUE(p->isDie) << "no respawn before 2 s";
    f.world.Seconds(0.2f);
    EXPECT_FALSE(p->isDie);
    EXPECT_NEAR(f.Feet().z, start.z, 0.5f) << "back on the start";
    EXPECT_TRUE(f.player.model->gameObject().activeSelf());
}

TEST(PlayerDeadZone, AWeaponCostsOneHealthPointPerContactHalfASecondApartOnlyTheLastKills) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    f.popupHand->answer = game::PopupHand::Answer::Refuse;
    S_PlayerProcessing* p = f.player.processing;
    S_PlayReferences::Instance()->countHp = 3;  // a short bar keeps the walk short
    // The bar is filled from countHp here, so the new size must be set first; the assertion below
    // confirms that it took effect.
    S_PlayReferences::Instance()->ShowHp(true);
    const int full = S_PlayReferences::Instance()->hpCurrent;
    ASSERT_EQ(full, 3);
    // The volume carries the same DeadZone mark as the deadly ones; the S_SpoonAttack added to it
    // makes a contact cost a point instead.
    engine::Object& weapon = Volume(f, "Spoon", "DeadZone", kVoid, {2.0f, 2.0f, 2.0f});
    weapon.AddComponent<S_SpoonAttack>();
    f.world.PhysicsSteps(1);
    Freeze(f);
    // One step inside and one step 8 units away make a complete contact. Without leaving, the next
    // touch would not be a new entry.
    auto touch = [&] {
        f.player.body->transform().SetPosition(kVoid + Vector3(0.0f, -1.0f, 0.0f));
        f.world.PhysicsSteps(1);
        f.player.body->transform().SetPosition(kVoid + Vector3(0.0f, -1.0f, 8.0f));
        f.world.PhysicsSteps(1);
    };
    touch();
    EXPECT_EQ(S_PlayReferences::Instance()->hpCurrent, full - 1);
    // Only a step or so has passed since the first contact, far less than half a second.
    touch();
    EXPECT_EQ(S_PlayReferences::Instance()->hpCurrent, full - 1) << "within 0.5 s: ignored";
    f.world.Seconds(0.5f);
    touch();
    EXPECT_EQ(S_PlayReferences::Instance()->hpCurrent, full - 2);
    EXPECT_FALSE(p->isDie);
    f.world.Seconds(0.5f);
    touch();
    // Three contacts have counted by now, one for each point of the bar; the ignored one took
    // nothing.
    EXPECT_TRUE(p->isDie) << "the last point kills";
}

TEST(PlayerDeadZone, TheShieldTakesEveryContactEvenWhileFallingUntilItsHitsAreGone) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    f.popupHand->answer = game::PopupHand::Answer::Refuse;
    S_PlayerProcessing* p = f.player.processing;
    S_BoosterPlayer* booster = f.player.booster;
    booster->TurnShield();
    ASSERT_TRUE(p->isShield);
    Volume(f, "DeadZone", "DeadZone", kVoid, {2.0f, 2.0f, 2.0f});
    f.world.PhysicsSteps(1);
    Freeze(f);
    for (int hit = 1; hit <= booster->shieldHp; ++hit) {
        SCOPED_TRACE(hit);
        // A drop of 10 is far over the limit of 3 at which a zone kills without an offer, so here
        // the shield alone keeps the player alive.
        Drop(f, kVoid + Vector3(0.0f, -1.0f, 0.0f), kVoid.y + 10.0f);
        f.world.PhysicsSteps(1);
        EXPECT_FALSE(p->isDie);
        EXPECT_EQ(booster->shieldHpCurrent, booster->shieldHp - hit);
        // Stepping out makes the next round a fresh contact, so each round takes exactly one hit.
        f.player.body->transform().SetPosition(kVoid + Vector3(0.0f, -1.0f, 8.0f));
        f.world.PhysicsSteps(1);
    }
    EXPECT_TRUE(p->isShield) << "the last hit starts the closing blink, which still protects";
    f.world.Seconds(booster->timeShield + 0.5f);
    EXPECT_FALSE(p->isShield) << "the blink ends the shield";
    // The same spot kills once the shield is gone, which proves that the zone was deadly during
    // the earlier rounds too.
    f.player.body->transform().SetPosition(kVoid + Vector3(0.0f, -1.0f, 0.0f));
    f.world.PhysicsSteps(1);
    EXPECT_TRUE(p->isDie);
}

// --- the jet pack and the fall watch ---

TEST(PlayerFall, TheJetPackCountsAsGroundUntilHalfASecondAfterItLetsGo) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    f.popupHand->answer = game::PopupHand::Answer::Refuse;
    Place(f, kVoid);
    Freeze(f);
    S_PlayerProcessing* p = f.player.processing;
    p->SetBooster(true);
    // A drop of 30 would kill within a step without the jet pack, as the limit is 20.
    Drop(f, kVoid, kVoid.y + 30.0f);
    f.world.PhysicsSteps(2);
    EXPECT_FALSE(p->isDie) << "no fall is measured while the jet pack runs";

    p->SetBooster(false);
    // Checks at 0.4 s and 0.55 s enclose the half second for which the jet pack still counts after
    // letting go.
    f.world.Seconds(0.4f);
    EXPECT_TRUE(p->isBooster);
    f.world.Seconds(0.15f);
    EXPECT_FALSE(p->isBooster);
    // The last ground was 30 higher until now. It has been reset to the height of the frozen body,
    // so the drop is zero and the steps below must not kill.
    EXPECT_FLOAT_EQ(p->posYCurrent, kVoid.y) << "the fall is measured from where it let go";
    f.world.PhysicsSteps(2);
    EXPECT_FALSE(p->isDie);
}
