// Police characters on the navigation mesh: patrols over their areas, the sight cone,
// chases that time out and start again, attacks on arrival, hit points, slap volumes,
// the arena bots, and everything put back when a character is enabled again.
#include <gtest/gtest.h>

#include <vector>

#include "Scripts/Enemy/ProcessBotPolice/BeSlaped.h"
#include "Scripts/Enemy/ProcessBotPolice/S_FieldOfView.h"
#include "Scripts/Enemy/ProcessBotPolice/S_Movement.h"
#include "Scripts/Enemy/ProcessBotPolice/S_ProcessPolice.h"
#include "Scripts/Enemy/ProcessBotPolice/S_SpoonAttack.h"
#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Enemy/S_MapController.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "scenario/enemy/PoliceYard.h"
#include "scenario/enemy/RacerCourse.h"

using engine::Vector3;
using police::PoliceYard;

namespace {
// An officer that sees all around its front half and never gets anywhere when it runs,
// so a chase lasts exactly until its time-out.
constexpr S_DataBotPolice kRooted{3.5f, 0.0f, 5.0f, 5.0f, 8.0f, 180.0f, false};
}  // namespace

// A pick shows as checkRun falling from true to false, and its destination is mapped back to an
// area. Nine picks make three cycles. Each slice of three is sorted before comparing, so the order
// inside a cycle is free while a repeated or skipped area fails.
TEST(Police, EachPatrolCycleVisitsEveryAreaOnceInRandomOrder) {
    PoliceYard yard;
    PoliceParts p = yard.Spawn(PoliceKind::Officer, Vector3(0.0f));
    std::vector<int> visits;
    // Starting as due makes the first pick count even when checkRun is already false at the first
    // sample.
    bool wasDue = true;
    yard.world.FramesUntil(
        [&] {
            const bool due = p.movement->checkRun;
            // A destination outside the areas is recorded as -1, which can never match the
            // expected 0, 1, 2.
            if (wasDue && !due) visits.push_back(yard.AreaOf(p.agent->destination()));
            wasDue = due;
            return visits.size() >= 9;
        },
        60 * 240);
    // Has to be an ASSERT: the slices below reach up to index 9 and would run past the end of a
    // shorter vector.
    ASSERT_EQ(visits.size(), 9u);
    for (std::size_t cycle = 0; cycle < 3; ++cycle) {
        std::vector<int> seen(visits.begin() + static_cast<long>(cycle * 3), visits.begin() + static_cast<long>(cycle * 3 + 3));
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2})) << "cycle " << cycle;
    }
}

TEST(Police, TheSightSeesInsideItsHalfAngleAndRadiusUnlessSomethingBlocksTheRaisedEye) {
    PoliceYard yard;
    PoliceParts p = yard.Spawn(PoliceKind::Officer, Vector3(0.0f), &kRooted);
    yard.world.Frames(2);  // set up from the data
    p.sight->SetDie();     // looks are taken by hand below
    p.movement->isDie = true;  // and it stands facing +Z
    // Drops any patrol path picked during the two frames, so the agent does not carry the eye away
    // from the origin that the cases are measured from.
    p.agent->ResetPath();
    p.root->transform().SetRotation(engine::Quaternion());
    // The sight angle is 180, so half of it is 90 degrees. A player at (5, 0) stands at exactly 90
    // and must be missed, so the limit itself is excluded; at (5, 0.05) the angle is about 89.4
    // and it is seen.
    struct Case {
        const char* name;
        Vector3 at;
        bool wall, seen;
    } cases[] = {
        {"ahead", {0.0f, 0.0f, 5.0f}, false, true},
        {"exactly at the half-angle", {5.0f, 0.0f, 0.0f}, false, false},
        {"just inside it", {5.0f, 0.0f, 0.05f}, false, true},
        {"behind", {0.0f, 0.0f, -5.0f}, false, false},
        {"beyond the radius", {0.0f, 0.0f, 9.5f}, false, false},
        {"behind a wall", {0.0f, 0.0f, 5.0f}, true, false},
    };
    for (const Case& k : cases) {
        // The wall fills z 2.25 to 2.75 and y 0 to 3, between the eye and a player at z 5. It
        // blocks because Wall uses the ground layer, which Spawn passes as the obstruction mask.
        engine::Object* wall = k.wall ? &yard.Wall(Vector3(0.0f, 1.5f, 2.5f), Vector3(4.0f, 3.0f, 0.5f)) : nullptr;
        yard.PutPlayer(k.at);
        // The look asks physics, which knows the moved player and the new wall only after a step.
        yard.world.Frames(1);
        // Cleared first, so that the answer comes from this look and not from the case before it.
        p.sight->canSeePlayer = false;
        p.sight->FieldOfViewCheck();
        EXPECT_EQ(p.sight->canSeePlayer, k.seen) << k.name;
        // The wall is removed and a frame run, so that cases stay independent of their order in
        // the table.
        if (wall) {
            engine::Object::Destroy(wall);
            yard.world.Frames(1);
        }
    }
}

// The officer runs at speed 0 and the player stays in view, so neither arrival nor lost sight can
// end the chase. Only the time-out is left.
TEST(Police, AChaseStartsAtTheFirstLookEndsAtItsTimeOutInViewAndStartsAgainWithinALook) {
    PoliceYard yard;
    yard.PutPlayer(Vector3(0.0f, 0.0f, 5.0f));
    PoliceParts p = yard.Spawn(PoliceKind::Officer, Vector3(0.0f), &kRooted);
    ASSERT_TRUE(yard.world.FramesUntil([&] { return p.movement->isRunTarget; }, 30))
        << "a fresh officer looks from its first enabling on";
    const double started = yard.engine.time().time;
    EXPECT_EQ(p.movement->target, &yard.player->transform());
    EXPECT_EQ(p.agent->speed, kRooted.speedRun);
    // The six seconds are just a bail-out for a chase that never ends; its real length is measured
    // on the engine clock below.
    ASSERT_TRUE(yard.world.FramesUntil([&] { return !p.movement->isRunTarget; }, 60 * 6));
    EXPECT_NEAR(yard.engine.time().time - started, kRooted.timeOut, 0.05);
    EXPECT_EQ(p.agent->speed, kRooted.speedWalk);
    EXPECT_TRUE(yard.world.FramesUntil([&] { return p.movement->isRunTarget; }, 13)) << "seen again at the next look";
}

// Spawned without data of its own, unlike the rooted officer, so it can really cover the 7 units
// to the player. The distance is read in the frame where isAttack first shows.
TEST(Police, AnOfficerRunsToThePlayerAttacksAndPatrolsAgain) {
    PoliceYard yard;
    yard.PutPlayer(Vector3(0.0f, 0.0f, 7.0f));
    PoliceParts p = yard.Spawn(PoliceKind::Officer, Vector3(0.0f));
    ASSERT_TRUE(yard.world.FramesUntil([&] { return p.movement->isAttack; }, 60 * 4));
    EXPECT_LT(engine::Distance(p.root->transform().position(), yard.player->transform().position()), 2.5f)
        << "attacks where the player stands";
    ASSERT_TRUE(yard.world.FramesUntil([&] { return !p.movement->isAttack; }, 70));
    // Read in the same frame in which the attack ends. The player still stands close by, so a
    // later look may well start another chase.
    EXPECT_FALSE(p.movement->isRunTarget);
}

TEST(Police, AnOfficerSentToAnOffMeshPointWalksToTheNearestMeshPointBeforeAttacking) {
    PoliceYard yard;
    PoliceParts p = yard.Spawn(PoliceKind::Officer, Vector3(0.0f), &kRooted);
    yard.world.Frames(2);
    // Stops the looks, so that sight cannot interfere with the target given by hand.
    p.sight->SetDie();
    // With the run speed of 0 from kRooted the officer would never reach the edge, so it gets data
    // that lets it run.
    p.movement->SetData(3.5f, 6.0f, 0.0f, 5.0f, false);
    engine::Object& far = yard.engine.CreateObject("OffTheMesh");
    far.transform().SetPosition(Vector3(0.0f, 0.0f, 200.0f));
    p.movement->AttackTarget(&far.transform(), true);
    // Gives the movement a chance to judge its distance at once. A target without a complete path
    // to it must not pass for one already reached.
    yard.world.PhysicsSteps(2);
    EXPECT_FALSE(p.movement->isAttack) << "not arrived at once";
    ASSERT_TRUE(yard.world.FramesUntil([&] { return p.movement->isAttack; }, 60 * 15));
    // The floor ends at z 40, so a z above 35 shows that it walked to the edge nearest the target
    // instead of attacking where it stood.
    EXPECT_GT(p.root->transform().position().z, 35.0f) << "at the mesh's edge towards the target";
}

TEST(Police, AnArenaBotNeverChasesAndSwingsAtItsPatrolPoints) {
    PoliceYard yard;
    yard.PutPlayer(Vector3(0.0f, 0.0f, 2.0f));
    PoliceParts bot = yard.Spawn(PoliceKind::ArenaBot, Vector3(0.0f));
    bool opened = false;
    // The predicate returns false each time, so all 1800 frames run and the chase flag is checked
    // in every one. The hand is open only briefly, hence the latch in opened.
    yard.world.FramesUntil(
        [&] {
            EXPECT_FALSE(bot.movement->isRunTarget);
            opened |= bot.hand->canAttack;
            return false;
        },
        60 * 30);
    EXPECT_FALSE(bot.sight->looking());
    EXPECT_TRUE(opened) << "its swing opens its hand";
}

// Both kinds go through the same ten hits. The slap and the shot of 999 take one point each, 10 to
// 8, which fills the bar to 0.8; eight more reach 0.
TEST(Police, EveryHitCostsOnePointTenDefeatAndLaterHitsAreIgnored) {
    PoliceYard yard;
    auto* map = yard.engine.CreateObject("Map").AddComponent<S_MapController>();
    map->countBot = 100;
    map->isInMiniGame = true;  // only kills inside the arena count
    PoliceParts officer = yard.Spawn(PoliceKind::Officer, Vector3(-10.0f, 0.0f, 0.0f));
    PoliceParts bot = yard.Spawn(PoliceKind::ArenaBot, Vector3(10.0f, 0.0f, 0.0f));
    yard.world.Frames(2);
    for (PoliceParts* p : {&officer, &bot}) {
        p->receiver->Be_Slaped(Vector3(0.0f, 0.0f, 1.0f), 10.0f);  // a slap
        p->police->GetDmg(999);                                    // a shot
        EXPECT_EQ(p->police->HpCurrent, 8);
        EXPECT_FLOAT_EQ(p->healthBar->fillAmount, 0.8f);
        for (int i = 0; i < 8; ++i) p->police->GetDmg(1);
        EXPECT_EQ(p->police->HpCurrent, 0);
        EXPECT_FALSE(p->police->ColliderAttack->enabled());
        EXPECT_TRUE(p->movement->isDie);
        EXPECT_FALSE(p->healthBar->gameObject().activeSelf());
        // An eleventh hit must neither take the points to -1 nor, for the bot, count a second
        // defeat on the map.
        p->police->GetDmg(1);
        EXPECT_EQ(p->police->HpCurrent, 0);
    }
    EXPECT_TRUE(officer.key->activeSelf());
    EXPECT_TRUE(bot.police->isDie);
    // The officer was defeated under the same map too, so a count of 1 also shows that officers
    // are left out.
    EXPECT_EQ(map->botDie, 1) << "the arena counts a bot once";
}

// The first half calls OnTriggerEnter directly, so that the closed hand, the owner and the other
// character are judged one by one. The second half lets the physics step deliver the contact.
TEST(Police, ASlapVolumeHitsOthersOnlyWhileOpenAndNeverItsOwner) {
    PoliceYard yard;
    PoliceParts bot = yard.Spawn(PoliceKind::ArenaBot, Vector3(0.0f));
    PoliceParts other = yard.Spawn(PoliceKind::Officer, Vector3(0.0f, 0.0f, 1.2f));
    yard.world.Frames(2);
    bot.movement->isDie = true;  // both hold still
    other.movement->isDie = true;
    auto* hand = bot.hand->GetComponent<engine::Collider>();
    auto* own = bot.receiver->GetComponent<engine::Collider>();
    auto* theirs = other.receiver->GetComponent<engine::Collider>();

    bot.hand->canAttack = false;
    bot.hand->OnTriggerEnter(*theirs);
    EXPECT_EQ(other.police->HpCurrent, S_ProcessPolice::HpMax) << "closed";
    // SetAttack has to switch both canAttack and the collider; the flag alone would let direct
    // calls through but give physics nothing to report.
    bot.hand->SetAttack(true);
    EXPECT_TRUE(hand->enabled());
    bot.hand->OnTriggerEnter(*own);
    EXPECT_EQ(bot.police->HpCurrent, S_ProcessPolice::HpMax) << "never its owner";
    bot.hand->OnTriggerEnter(*theirs);
    EXPECT_EQ(other.police->HpCurrent, S_ProcessPolice::HpMax - 1);
    bot.hand->SetAttack(false);
    EXPECT_FALSE(hand->enabled());

    // Through physics: an open hand around a racer's receiver throws the racer.
    racers::RacerCourse course;
    RacerParts racer = course.Racer(racers::Station::Open);
    RacerParts slapper = course.Racer(racers::Station::Open);
    // Racers are placed with a random x, so the slapper is set 1.5 behind the racer's actual
    // position, not the station's. Both face +Z, which puts the racer in front of the hand.
    slapper.root->transform().SetPosition(racer.root->transform().position() - Vector3(0.0f, 0.0f, 1.5f));
    course.world.Frames(2);
    EXPECT_FALSE(racer.controller->isSlapping) << "a closed hand";
    slapper.hand->SetAttack(true);
    // Nobody moves here: the receiver is already inside the volume when it is switched on, and
    // that alone must count as entering.
    course.world.Frames(2);
    EXPECT_TRUE(racer.controller->isSlapping);
    EXPECT_FALSE(slapper.controller->isSlapping) << "its own receiver sits inside its hand";
}

TEST(Police, EnablingADefeatedOfficerAgainRestoresEverything) {
    PoliceYard yard;
    PoliceParts p = yard.Spawn(PoliceKind::Officer, Vector3(0.0f));
    yard.world.Frames(2);
    for (int i = 0; i < S_ProcessPolice::HpMax; ++i) p.police->GetDmg(1);
    p.root->SetActive(false);
    yard.world.Frames(1);
    // The checks that follow run before another frame, so the restoring has to happen during the
    // activation itself.
    p.root->SetActive(true);
    EXPECT_EQ(p.police->HpCurrent, S_ProcessPolice::HpMax);
    EXPECT_FLOAT_EQ(p.healthBar->fillAmount, 1.0f);
    EXPECT_TRUE(p.healthBar->gameObject().activeSelf());
    EXPECT_TRUE(p.police->ColliderAttack->enabled());
    EXPECT_FALSE(p.movement->isDie);
    EXPECT_FALSE(p.agent->isStopped);
    EXPECT_TRUE(p.sight->looking());
    // The flags alone would not prove that the patrol resumed; the officer has to cover real
    // ground from the origin.
    yard.world.Seconds(2.0f);
    EXPECT_GT(engine::Distance(p.root->transform().position(), Vector3(0.0f)), 1.0f) << "patrolling again";
}
