/*
 * Exercises two scene pools. S_PoolManager keeps a list for each kind of effect, reuses an entry
 * that is switched off and grows otherwise, while its slap effects go round a ring of fixed size.
 * S2_PoolManager warms copies of its templates over several frames, hands them out by template
 * index, and gets them back when their controller switches them off, by hand or by a timer on the
 * game clock. An object's active flag is what marks it as taken or free, so the tests steer both
 * pools by switching objects on and off.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Scripts/Gameplay/Character/S_PoolableObjectController.h"
#include "Scripts/Gameplay/Items/S_RocketFly.h"
#include "Scripts/Gameplay/Pool/P_AutoRecycleObjectController.h"
#include "Scripts/Gameplay/Pool/S2_PoolManager.h"
#include "Scripts/Manager/S_PoolManager.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"

using engine::Engine;
using engine::Object;
using engine::Prefab;
using engine::Transform;
using engine::Vector3;
using engine::testing::TestWorld;

namespace {

// Tells which template built an object.
class Made : public engine::Component {
public:
    std::string by;
};

// Stores the prefab's own name in `by`, so that a test can tell which template field an entry in a
// list was built from.
Prefab PlainPrefab(std::string name) {
    return Prefab{name, [name](Engine& e, Transform* parent) -> Object& {
                      Object& o = e.CreateObject(name, parent);
                      o.AddComponent<Made>()->by = name;
                      return o;
                  }};
}

// Builds a prefab whose object carries the given controller. The recycleTime argument takes effect
// only for P_AutoRecycleObjectController and is ignored for other types.
template <class Controller>
Prefab PoolablePrefab(std::string name, float recycleTime = 1.0f) {
    return Prefab{name, [name, recycleTime](Engine& e, Transform* parent) -> Object& {
                      Object& o = e.CreateObject(name, parent);
                      auto* c = o.AddComponent<Controller>();
                      // With `if constexpr` the assignment is dropped for other controllers, which
                      // then need no recycleTime member. A plain `if` would have to compile for
                      // them as well.
                      if constexpr (std::is_same_v<Controller, P_AutoRecycleObjectController>)
                          c->recycleTime = recycleTime;
                      return o;
                  }};
}

Prefab RocketPrefab() {
    return Prefab{"rocket", [](Engine& e, Transform* parent) -> Object& {
                      Object& o = e.CreateObject("rocket", parent);
                      o.AddComponent<S_RocketFly>();
                      return o;
                  }};
}

// Compares by distance with a small tolerance, because a position that has gone through a parent's
// transform need not come back bit for bit.
bool Near(const Vector3& a, const Vector3& b) {
    return glm::distance(a, b) < 1e-4f;
}

}  // namespace

// ------------------------------------------------------------------ S_PoolManager

TEST(S_PoolManager, IsMadeOnFirstUseUnderItsTypeName) {
    TestWorld world;
    // Nothing has added a manager to this world, so the first call has to make the object, and the
    // later call must return the same one.
    S_PoolManager* pool = S_PoolManager::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject().name, "S_PoolManager");
    EXPECT_EQ(S_PoolManager::Instance(), pool);
}

TEST(S_PoolManager, ReusesTheFirstSwitchedOffObjectAndGrowsOtherwise) {
    TestWorld world;
    S_PoolManager* pool = S_PoolManager::Instance();
    pool->effectExpTemplate = PlainPrefab("exp");

    pool->SetEffectExp({1, 0, 0});
    // The first object is still switched on, so it cannot be reused and the list grows to two.
    pool->SetEffectExp({2, 0, 0});
    ASSERT_EQ(pool->listEffectExps.size(), 2u);
    Object* first = pool->listEffectExps[0].get();
    Object* second = pool->listEffectExps[1].get();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(Near(second->transform().position(), {2, 0, 0}));
    EXPECT_EQ(first->transform().parent(), &pool->transform());

    // Switching an entry off is all that frees it; no call to the pool is needed. The next effect
    // then takes this entry, although it is not the first in the list, and moves it to 5, 0, 0.
    second->SetActive(false);
    pool->SetEffectExp({5, 0, 0});
    EXPECT_EQ(pool->listEffectExps.size(), 2u);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_TRUE(Near(second->transform().position(), {5, 0, 0}));
}

TEST(S_PoolManager, EachKindHasItsOwnList) {
    TestWorld world;
    S_PoolManager* pool = S_PoolManager::Instance();
    pool->effectExpRocketTemplate = PlainPrefab("rocketExp");
    pool->trapBall = PlainPrefab("ball");
    pool->SetEffectExpRocket({0, 1, 0});
    pool->SetSpamBall({0, 2, 0});
    ASSERT_EQ(pool->listEffectRocketExps.size(), 1u);
    ASSERT_EQ(pool->listTrapBalls.size(), 1u);
    // The name in `by` shows that each call used its own template as well as its own list.
    EXPECT_EQ(pool->listEffectRocketExps[0]->GetComponent<Made>()->by, "rocketExp");
    EXPECT_EQ(pool->listTrapBalls[0]->GetComponent<Made>()->by, "ball");
    EXPECT_TRUE(pool->listEffectExps.empty());
}

TEST(S_PoolManager, MissingTemplateIsSkippedWithALine) {
    TestWorld world;
    S_PoolManager* pool = S_PoolManager::Instance();
    // No template was assigned, so the call must add no entry, not even a null one, and leave a
    // line in the log.
    pool->SetEffectExp({0, 0, 0});
    EXPECT_TRUE(pool->listEffectExps.empty());
    EXPECT_TRUE(world.Logged("no template"));
}

TEST(S_PoolManager, RocketIsPlacedAtTheFirstPointAndGivenTheWholePath) {
    TestWorld world;
    S_PoolManager* pool = S_PoolManager::Instance();
    pool->rocket = RocketPrefab();
    const std::array<Vector3, 2> path{Vector3{1, 2, 3}, Vector3{4, 5, 6}};
    pool->SetSpamRocket(path);
    ASSERT_EQ(pool->listrockets.size(), 1u);
    S_RocketFly* fly = pool->listrockets[0].get();
    EXPECT_TRUE(Near(fly->transform().position(), path[0]));
    // The path is handed over whole, including the point the rocket already stands on, so its
    // length stays 2 and index 1 is the first point to move to.
    ASSERT_EQ(fly->listPostMove.size(), 2u);
    EXPECT_TRUE(Near(fly->listPostMove[1], path[1]));

    // No path: nothing is fired (there is no first point to place it at).
    world.ClearLog();
    // Frees the only rocket first. A shot fired by mistake would then reuse it and leave the list
    // at one entry, so the log line is what shows that the empty path was turned away.
    fly->gameObject().SetActive(false);
    pool->SetSpamRocket({});
    EXPECT_TRUE(world.Logged("without a path"));
    EXPECT_EQ(pool->listrockets.size(), 1u);
}

// Five hits in a ring of four that are all still playing: the fifth shows nothing,
// the sixth uses the second entry once that one has ended.
TEST(S_PoolManager, SlapRingDropsAHitRatherThanGrow) {
    TestWorld world;
    S_PoolManager* pool = S_PoolManager::Instance();
    std::vector<Object*> ring;
    for (int i = 0; i < 4; ++i) {
        Object& o = world.Create("slap" + std::to_string(i));
        // Entries start switched off because an active one counts as still playing and would be
        // passed over.
        o.SetActive(false);
        ring.push_back(&o);
    }
    pool->ListEffectSlap = ring;

    // Each hit takes the entry at indexSlap and moves the index on: 0, 1, 2, 3, then back to 0.
    for (int i = 0; i < 4; ++i) pool->SpawnEffSlap({float(i), 0, 0});
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ring[i]->activeSelf());
        EXPECT_TRUE(Near(ring[i]->transform().position(), {float(i), 0, 0}));
    }
    EXPECT_EQ(pool->indexSlap, 0);

    pool->SpawnEffSlap({9, 9, 9});  // fifth: entry 0 still playing
    EXPECT_TRUE(Near(ring[0]->transform().position(), {0, 0, 0}));
    // The index moves on although the hit was dropped, so one long effect holds up only its own
    // turn and not the entries after it.
    EXPECT_EQ(pool->indexSlap, 1);

    ring[1]->SetActive(false);  // the second effect has ended
    pool->SpawnEffSlap({7, 7, 7});
    EXPECT_TRUE(ring[1]->activeSelf());
    EXPECT_TRUE(Near(ring[1]->transform().position(), {7, 7, 7}));
    EXPECT_EQ(pool->indexSlap, 2);
    EXPECT_EQ(pool->ListEffectSlap.size(), 4u);
}

TEST(S_PoolManager, EmptySlapRingShowsNothing) {
    TestWorld world;
    S_PoolManager* pool = S_PoolManager::Instance();
    // An index cannot be wrapped by a ring size of zero, so the empty ring has to be handled
    // before the index moves, and it stays at 0.
    pool->SpawnEffSlap({0, 0, 0});
    EXPECT_EQ(pool->indexSlap, 0);
}

// ------------------------------------------------------------------ S2_PoolManager

namespace {
// Creates the pool inside a batch so that its templates are assigned before EndBatch. No frame has
// run when this returns, so nothing is warmed yet, and callers step the world until Inited is
// true.
S2_PoolManager* MakeS2(TestWorld& world, std::vector<PoolObjectSettingDaddyN> templates) {
    Engine& e = world.engine();
    e.BeginBatch();
    Object& o = world.Create("S2_PoolManager");
    auto* pool = o.AddComponent<S2_PoolManager>();
    pool->poolObjectTemplates = std::move(templates);
    e.EndBatch();
    return pool;
}
}  // namespace

TEST(S2_PoolManager, WarmsOneTemplatePerFrameAndIsInitedAfterTemplatesPlusOneFrames) {
    TestWorld world;
    // With two templates the frames go as follows: the first starts the routine, the second makes
    // three copies of "a", the third makes two of "b", and the fourth sets Inited.
    S2_PoolManager* pool = MakeS2(world, {{PoolablePrefab<S_PoolableObjectController>("a"), 3},
                                          {PoolablePrefab<S_PoolableObjectController>("b"), 2}});
    EXPECT_EQ(S2_PoolManager::Ins, pool);

    world.Frames(1);  // Start: the set-up routine begins by waiting a frame
    // Accepts either no lists yet or two empty ones. What counts is that no copy has been made
    // after the start frame.
    EXPECT_TRUE(pool->objectsPool.empty() ||
                (pool->objectsPool[0].empty() && pool->objectsPool[1].empty()));
    world.Frames(1);
    ASSERT_EQ(pool->objectsPool.size(), 2u);
    EXPECT_EQ(pool->objectsPool[0].size(), 3u);
    EXPECT_EQ(pool->objectsPool[1].size(), 0u);
    world.Frames(1);
    EXPECT_EQ(pool->objectsPool[1].size(), 2u);
    EXPECT_FALSE(pool->Inited);
    world.Frames(1);  // 2 templates + 1 frames after the start frame
    EXPECT_TRUE(pool->Inited);

    // Warmed copies wait switched off, as children of the pool and at its origin, which is also
    // the state RecycleAll brings objects back to.
    for (const auto& list : pool->objectsPool)
        for (const auto& c : list) {
            EXPECT_FALSE(c->gameObject().activeSelf());
            EXPECT_EQ(c->transform().parent(), &pool->transform());
            EXPECT_TRUE(Near(c->transform().localPosition(), engine::vec3::zero));
        }
}

TEST(S2_PoolManager, NoTemplatesIsInitedOneFrameAfterStart) {
    TestWorld world;
    S2_PoolManager* pool = MakeS2(world, {});
    // The same count with no templates gives 0 + 1 frames after the start frame, so the flag is
    // still false here and true one frame later.
    world.Frames(1);
    EXPECT_FALSE(pool->Inited);
    world.Frames(1);
    EXPECT_TRUE(pool->Inited);
}

TEST(S2_PoolManager, GetPoolObjectHandsOutFreeOnesThenGrows) {
    TestWorld world;
    S2_PoolManager* pool = MakeS2(world, {{PoolablePrefab<S_PoolableObjectController>("a"), 2}});
    // One template needs three frames: start, warming, and setting the flag. The limit of ten
    // leaves room to spare.
    world.FramesUntil([&] { return pool->Inited; }, 10);

    S_PoolableObjectController* one = pool->GetPoolObject(0);
    S_PoolableObjectController* two = pool->GetPoolObject(0);
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    EXPECT_TRUE(one->gameObject().activeSelf());
    S_PoolableObjectController* three = pool->GetPoolObject(0);  // all out: a new copy
    EXPECT_EQ(pool->objectsPool[0].size(), 3u);
    EXPECT_EQ(three->transform().parent(), &pool->transform());

    // The other two are still out, so the next request can be met only by this object or by a new
    // copy; getting `one` back shows that free objects come first.
    one->TurnOffObject();
    EXPECT_EQ(pool->GetPoolObject(0), one);

    // Only index 0 exists. The index just past the end and a negative one both have to give null
    // instead of reaching outside the lists.
    EXPECT_EQ(pool->GetPoolObject(1), nullptr);
    EXPECT_EQ(pool->GetPoolObject(-1), nullptr);
}

TEST(S2_PoolManager, ServesATemplateAskedForBeforeWarmingReachedIt) {
    TestWorld world;
    S2_PoolManager* pool = MakeS2(world, {{PoolablePrefab<S_PoolableObjectController>("a"), 1},
                                          {PoolablePrefab<S_PoolableObjectController>("b"), 1}});
    // After this frame the routine has only started, so template 1 has no copies and the request
    // below has to build one on the spot.
    world.Frames(1);
    S_PoolableObjectController* early = pool->GetPoolObject(1);
    ASSERT_NE(early, nullptr);
    world.FramesUntil([&] { return pool->Inited; }, 10);
    ASSERT_EQ(pool->objectsPool.size(), 2u);
    EXPECT_EQ(pool->objectsPool[1].size(), 2u);  // the early one and the warmed one
    // Warming adds its configured count after whatever the list already holds. It neither replaces
    // the list nor counts the early object towards the total, so a pointer handed out early stays
    // good.
    EXPECT_EQ(pool->objectsPool[1][0].get(), early);
}

TEST(S2_PoolManager, RecycleAllParksEveryObjectUnderThePoolAtItsOrigin) {
    TestWorld world;
    S2_PoolManager* pool = MakeS2(world, {{PoolablePrefab<S_PoolableObjectController>("a"), 2}});
    world.FramesUntil([&] { return pool->Inited; }, 10);
    Object& elsewhere = world.Create("map");
    S_PoolableObjectController* out = pool->GetPoolObject(0);
    // Takes the object out of the pool's hierarchy and off its origin, so RecycleAll has to
    // restore the parent and local position and not just switch it off.
    out->transform().SetParent(&elsewhere.transform());
    out->transform().SetLocalPosition({3, 4, 5});

    pool->RecycleAll();
    EXPECT_FALSE(out->gameObject().activeSelf());
    EXPECT_EQ(out->transform().parent(), &pool->transform());
    EXPECT_TRUE(Near(out->transform().localPosition(), engine::vec3::zero));
}

TEST(S2_PoolManager, InsIsClearedWhenThePoolGoes) {
    TestWorld world;
    S2_PoolManager* pool = MakeS2(world, {});
    EXPECT_EQ(S2_PoolManager::Ins, pool);
    Object::Destroy(&pool->gameObject());
    // The destruction has taken hold once this frame has run. Ins is static and would dangle if
    // the pool did not clear it on its way out.
    world.Frames(1);
    EXPECT_EQ(S2_PoolManager::Ins, nullptr);

    // Switching off without a pool still switches off.
    Object& o = world.Create("loose");
    auto* c = o.AddComponent<S_PoolableObjectController>();
    // Ins is null at this point, so the controller has to cope with having no pool to go back to.
    c->TurnOffObject();
    EXPECT_FALSE(o.activeSelf());
}

// ------------------------------------------------------------------ P_AutoRecycleObjectController

TEST(P_AutoRecycleObjectController, GoesBackAfterRecycleTimeOfGameClock) {
    TestWorld world;
    S2_PoolManager* pool =
        MakeS2(world, {{PoolablePrefab<P_AutoRecycleObjectController>("fx", 1.0f), 1}});
    world.FramesUntil([&] { return pool->Inited; }, 10);
    S_PoolableObjectController* fx = pool->GetPoolObject(0);
    ASSERT_NE(fx, nullptr);

    world.Seconds(0.9f);
    EXPECT_TRUE(fx->gameObject().activeSelf());
    // The game clock stands still while paused, and so does the recycle.
    engine::Time::SetTimeScale(0.0f);
    // Two real seconds would be more than enough to end the timer if it ran on real time.
    world.RealSeconds(2.0f);
    EXPECT_TRUE(fx->gameObject().activeSelf());
    engine::Time::SetTimeScale(1.0f);
    // Game time is now 0.9 + 0.15 = 1.05 s, just past the recycle time of 1 s; the paused seconds
    // add nothing.
    world.Seconds(0.15f);
    EXPECT_FALSE(fx->gameObject().activeSelf());
    EXPECT_EQ(fx->transform().parent(), &pool->transform());
}

// The recycle is a delayed call, which outlives the switch-off: an object taken again
// before its old timer ran out still gets its full time.
TEST(P_AutoRecycleObjectController, TakenAgainEarlyGetsItsFullTime) {
    TestWorld world;
    S2_PoolManager* pool =
        MakeS2(world, {{PoolablePrefab<P_AutoRecycleObjectController>("fx", 1.0f), 1}});
    world.FramesUntil([&] { return pool->Inited; }, 10);
    S_PoolableObjectController* fx = pool->GetPoolObject(0);
    world.Seconds(0.5f);
    // Given back halfway through its first second and taken again at once. The pool holds a single
    // copy, so the request returns the same object while its first delayed call may still be
    // pending.
    fx->TurnOffObject();
    EXPECT_EQ(pool->GetPoolObject(0), fx);

    // 1.2 s after the first take. The first timer would have ended at 1.0 s, while the second runs
    // from 0.5 s to 1.5 s, so the object must still be on.
    world.Seconds(0.7f);  // past the first timer's end
    EXPECT_TRUE(fx->gameObject().activeSelf());
    // Brings the time to 1.6 s, past the end of the second timer at 1.5 s.
    world.Seconds(0.4f);
    EXPECT_FALSE(fx->gameObject().activeSelf());
}
