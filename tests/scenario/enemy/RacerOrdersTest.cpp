// A racer's orders, slaps and lives: placement and its scatter, straight moves and their
// jitter, forward runs from steering points, being slapped, and the delayed calls and
// loops of one life that must not reach into the next.
#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/Enemy/ProcessBotPolice/S_SpoonAttack.h"
#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Enemy/S_AiProcessState.h"
#include "Scripts/Enemy/S_AutoMoveAi.h"
#include "Scripts/Player/S_ChangeSkinEnemy.h"
#include "engine/graphics/Material.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "scenario/enemy/RacerCourse.h"

using engine::Vector3;
using racers::RacerCourse;
using racers::Station;

namespace {
// The order keeps just the address of the target, so the marker has to outlive the order.
MC_InforPoin MoveTo(engine::Transform& target) {
    MC_InforPoin order;
    order.stateMove = stateMove::ToMove;
    order.target = &target;
    return order;
}
}  // namespace

// Scatter is random, so the limits are found by repetition. With ten equally likely values, the
// chance that 300 draws miss a given one is 0.9 to the 300th, about 2 in 10^14.
TEST(RacerOrders, PlacementScattersXFromMinusFiveToFourAndOrdersMissByMinusOneOrZero) {
    RacerCourse c;
    RacerParts r = c.Racer(Station::Open);
    engine::Transform& zone = c.Marker(Vector3(Station::Open, 0.0f, 0.0f));
    int lowest = 0, highest = 0;
    for (int i = 0; i < 300; ++i) {
        r.controller->initEnemy(zone, MC_InforPoin{}, engine::Quaternion(), 2.0f, true);
        const Vector3 offset = r.root->transform().position() - zone.position();
        // Equal to its own rounding means that the x scatter comes in whole units, while z just
        // has to stay within the 2.0 passed in.
        EXPECT_EQ(offset.x, std::round(offset.x));
        lowest = std::min(lowest, static_cast<int>(offset.x));
        highest = std::max(highest, static_cast<int>(offset.x));
        EXPECT_LE(std::fabs(offset.z), 2.0f);
    }
    EXPECT_EQ(lowest, -5);
    EXPECT_EQ(highest, 4) << "never +5";
    // Read after hundreds of placements, so a scale that was multiplied each time instead of set
    // would show here.
    EXPECT_EQ(r.root->transform().localScale(), Vector3(6.0f));

    // Twenty units at speed 10 take 2 s, whatever the jitter; the jitter is -1 or 0 per axis.
    for (int i = 0; i < 6; ++i) {
        // Each target is set from where the racer now stands, so earlier misses do not add up. Six
        // moves of 20 stay short of the strip's end at 200.
        const Vector3 from = r.root->transform().position();
        engine::Transform& target = c.Marker(from + Vector3(0.0f, 0.0f, 20.0f));
        r.controller->SetStateMove(MoveTo(target));
        // At 1.9 s of 2 a racer has covered 19 of 20 units, or 18.05 if its goal is one short, so
        // it is at least about 1 away. The next 0.15 s carries it past the arrival.
        c.world.Seconds(1.9f);
        EXPECT_LT(r.root->transform().position().z, target.position().z - 0.5f) << "still on the way";
        c.world.Seconds(0.15f);
        const Vector3 miss = r.root->transform().position() - target.position();
        // An exact comparison works because the racer must finish on its goal itself, not merely
        // close to it.
        EXPECT_TRUE(miss.x == 0.0f || miss.x == -1.0f) << miss.x;
        EXPECT_TRUE(miss.z == 0.0f || miss.z == -1.0f) << miss.z;
    }
}

// Time for a move is distance over speed, and 20 over 0 has no finite value. The exact comparison
// also catches a position that became NaN, since NaN equals nothing.
TEST(RacerOrders, AStraightMoveAtNoSpeedLeavesTheRacerStanding) {
    RacerCourse c;
    RacerParts r = c.Racer(Station::Open);
    r.controller->SetSpeed(0.0f);
    const Vector3 at = r.root->transform().position();
    engine::Transform& target = c.Marker(at + Vector3(0.0f, 0.0f, 20.0f));
    r.controller->SetStateMove(MoveTo(target));
    c.world.Seconds(1.0f);
    EXPECT_EQ(r.root->transform().position(), at);
}

TEST(RacerOrders, AStepAgainstTheSameSteeringPointIsObeyedOnceAlsoAfterAnOrder) {
    RacerCourse c;
    RacerParts r = c.Racer(Station::Open);
    // Both markers stand at the same place, so just their identity can tell the two steering
    // points apart.
    engine::Transform& point = c.Marker(Vector3(0.0f));
    engine::Transform& other = c.Marker(Vector3(0.0f));
    r.controller->ChangeAutoMove(Vector3(0.5f, 0.0f, 0.0f), &point);
    EXPECT_TRUE(r.runner->isMove);
    EXPECT_EQ(r.runner->moveRightLeft, Vector3(0.5f, 0.0f, 0.0f));

    r.controller->SetStateMove(MC_InforPoin{});
    EXPECT_FALSE(r.runner->isMove) << "an authored order stops the run";
    EXPECT_EQ(r.controller->typeAiMove, MC_typeAiMove::MoveFromPoint);
    // The order stopped the run but did not make the racer forget the point, so a racer still
    // inside that volume is not sent off again.
    r.controller->ChangeAutoMove(Vector3(0.0f), &point);
    EXPECT_FALSE(r.runner->isMove) << "the same point again is ignored";
    r.controller->ChangeAutoMove(Vector3(0.0f), &other);
    EXPECT_TRUE(r.runner->isMove);
    EXPECT_EQ(r.controller->typeAiMove, MC_typeAiMove::AutoMove);
}

TEST(RacerOrders, ASlapThrowsTheRacerOnceIgnoresOrdersButNotSteeringPointsAndKillsThreeSecondsLater) {
    RacerCourse c;
    // Slapped high above the ground, so its flight keeps the stuck check quiet.
    RacerParts r = c.Racer(Station::Open, 30.0f);
    r.controller->BeSlap(Vector3(0.0f, 0.0f, 1.0f), 100.0f);
    EXPECT_TRUE(r.controller->isSlapping);
    EXPECT_TRUE(r.state->isSlapping);
    // Placement freezes the body and makes it kinematic; both must be undone, or the slap's push
    // could not move it.
    EXPECT_EQ(r.body->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_FALSE(r.body->isKinematic()) << "the body flies the racer";
    c.world.Seconds(1.0f);
    // If this restarted the delay, death would come at 4 s instead of 3 and the last check would
    // fail.
    r.controller->BeSlap(Vector3(0.0f, 0.0f, 1.0f), 100.0f);  // nothing: no second delay

    engine::Transform& point = c.Marker(Vector3(0.0f));
    r.controller->ChangeAutoMove(Vector3(0.0f), &point);
    EXPECT_TRUE(r.runner->isMove) << "steering points are obeyed";
    engine::Transform& target = c.Marker(r.root->transform().position() + Vector3(0.0f, 0.0f, 20.0f));
    // The run started by the steering point must survive this order, so both the mode and the
    // runner are checked after it.
    r.controller->SetStateMove(MoveTo(target));
    EXPECT_EQ(r.controller->typeAiMove, MC_typeAiMove::AutoMove) << "orders are not";
    EXPECT_TRUE(r.runner->isMove);

    // One second has passed already, so this reads the state at 2.9 s and the next wait at 3.1 s,
    // on either side of the death due at 3.
    c.world.Seconds(1.9f);
    EXPECT_FALSE(r.state->isDie);
    c.world.Seconds(0.2f);
    EXPECT_TRUE(r.state->isDie) << "three seconds after the first slap";
}

// Three racers each leave a different delayed call behind: a death, a hand-back and a falling
// pose. All are placed again before it is due, and a shared wait at the end shows whether the old
// call still arrives.
TEST(RacerOrders, CallsLeftByAnEarlierLifeDoNotReachARacerPlacedAgain) {
    RacerCourse c;
    engine::Transform& zone = c.Marker(Vector3(Station::Open, 0.0f, 0.0f));
    // Placed again and sent running, so that only a stale call could end it.
    auto place = [&](RacerParts& r) {
        r.controller->initEnemy(zone, MC_InforPoin{}, engine::Quaternion(), 0.0f, true);
        r.controller->ChangeAutoMove(Vector3(0.0f), nullptr);
    };

    // Slapped, then placed again before the slap's death.
    RacerParts slapped = c.Racer(Station::Open, 30.0f);
    slapped.controller->BeSlap(Vector3(0.0f, 0.0f, 1.0f), 100.0f);
    c.world.Seconds(1.0f);
    place(slapped);
    // Placement has to undo the slap at once: flag, constraints and kinematic state are read with
    // no frame in between.
    EXPECT_FALSE(slapped.controller->isSlapping);
    EXPECT_EQ(slapped.body->constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(slapped.body->isKinematic()) << "the controller walks it again";
    // Dying, then placed again before the death's hand-back.
    RacerParts dying = c.Racer(Station::Open, 30.0f);
    dying.state->Die(false);
    c.world.Seconds(0.5f);
    place(dying);
    EXPECT_FALSE(dying.controller->isDie);
    // Jumping, then placed again before the jump's falling pose is due.
    RacerParts jumper = c.Racer(Station::Open, 30.0f);
    MC_InforPoin jump = MoveTo(c.Marker(Vector3(Station::Open, 0.0f, 10.0f)));
    jump.stateMove = stateMove::Jump;
    jumper.controller->SetStateMove(jump);
    // Shows that the call really was pending; without this, its absence after the placement would
    // prove nothing.
    EXPECT_TRUE(jumper.controller->IsInvoking("JumpDown"));
    place(jumper);
    EXPECT_FALSE(jumper.controller->IsInvoking("JumpDown")) << "the old jump's falling pose was dropped";
    // The waits add up to 1.0 + 0.5 + 2.0 = 3.5 s since the slap, past the 3 s at which its death
    // was due. For the dying racer, 2.5 s have gone by since Die.
    c.world.Seconds(2.0f);
    EXPECT_FALSE(slapped.state->isDie) << "the old slap's death was dropped";
    EXPECT_TRUE(dying.root->activeSelf()) << "the old death's hand-back was dropped";
}

// Deactivating the root ends the loop, and activation alone is not what is tested: initEnemy must
// leave it running, or a racer used again would never slap.
TEST(RacerOrders, TheSlapLoopRunsAgainAfterADeactivationAndOpensTheHand) {
    RacerCourse c;
    RacerParts r = c.Racer(Station::Open);
    EXPECT_TRUE(r.controller->slapLoopRunning());
    r.root->SetActive(false);
    EXPECT_FALSE(r.controller->slapLoopRunning());
    engine::Transform& zone = c.Marker(Vector3(Station::Open, 0.0f, 0.0f));
    r.controller->initEnemy(zone, MC_InforPoin{}, engine::Quaternion(), 0.0f, true);
    EXPECT_TRUE(r.controller->slapLoopRunning());
    r.controller->ChangeAutoMove(Vector3(0.0f), nullptr);  // running, so the stuck check spares it
    EXPECT_FALSE(r.hand->canAttack) << "closed between slaps";
    // Opening and closing are awaited in turn, so a hand that stays open after the first slap
    // fails the second wait.
    EXPECT_TRUE(c.world.FramesUntil([&] { return r.hand->canAttack; }, 60 * 5)) << "the attack clip opens it";
    EXPECT_TRUE(c.world.FramesUntil([&] { return !r.hand->canAttack; }, 60)) << "and closes it";
}

TEST(RacerOrders, EachRacerWearsItsOwnTextureBaseHairAndSpoonPlace) {
    RacerCourse c;
    RacerParts a = c.Racer(Station::Open);
    RacerParts b = c.Racer(Station::Open);
    a.skin->ChangeSkinBot(2, true, "skin_a");
    // Valid hair indices end at hairs - 1, so this value is one past the last and stands for a
    // skin without hair.
    b.skin->ChangeSkinBot(RacerTuning::hairs, false, "skin_b");
    // Both skins are set before either is read. With a shared material the second call would
    // overwrite the first, and racer a would show skin_b.
    ASSERT_NE(a.skin->matMain, b.skin->matMain) << "one racer's texture leaves the other's alone";
    EXPECT_EQ(a.skin->matMain->GetTexture("_MainTex"), "skin_a");
    EXPECT_EQ(b.skin->matMain->GetTexture("_MainTex"), "skin_b");
    EXPECT_TRUE(a.skin->lsitBase[S_ChangeSkinEnemy::kGirlBase]->activeSelf());
    EXPECT_FALSE(a.skin->lsitBase[S_ChangeSkinEnemy::kBoyBase]->activeSelf());
    EXPECT_TRUE(b.skin->lsitBase[S_ChangeSkinEnemy::kBoyBase]->activeSelf());
    for (int i = 0; i < RacerTuning::hairs; ++i) {
        EXPECT_EQ(a.skin->listHairs[static_cast<std::size_t>(i)]->activeSelf(), i == 2) << i;
        EXPECT_FALSE(b.skin->listHairs[static_cast<std::size_t>(i)]->activeSelf()) << "a skin without a hair shows none";
    }
    // The spoon has to hang on the place belonging to the base in use, here the girl base, as the
    // other base is switched off.
    EXPECT_EQ(a.skin->listItems[0]->parent(), a.skin->DataItemSkins[S_ChangeSkinEnemy::kGirlBase].PosSkins[0]);
}
