/*
 * Checks a pool that keeps spawned objects by the name of their template. Each test adds the pool
 * to a fresh TestWorld, spawns from small prefabs built in code, hands objects back through
 * Recycle, DestroyObject or the auto-recycle clock, and then reads the pool's public maps and the
 * object's own state. The template name is the key in both templatePool and instantiatedObjects,
 * so it decides which objects can stand in for each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "TqExtension/Scripts/Common/Pool/RecylableObject.h"
#include "TqExtension/Scripts/Common/Pool/S_PoolObjects.h"
#include "engine/testing/TestWorld.h"

using engine::Engine;
using engine::Object;
using engine::Prefab;
using engine::Transform;
using engine::testing::TestWorld;

namespace {

class Made : public engine::Component {
public:
    std::string by;
};

// `by` tells two templates of the same name apart.
Prefab KitPrefab(std::string name, std::string by, bool autoRecycle = false, float time = 0.0f) {
    return Prefab{name, [name, by, autoRecycle, time](Engine& e, Transform* parent) -> Object& {
                      Object& o = e.CreateObject(name, parent);
                      o.AddComponent<Made>()->by = by;
                      auto* r = o.AddComponent<RecylableObject>();
                      r->isAutoRecyle = autoRecycle;
                      r->timeAutoRecyle = time;
                      return o;
                  }};
}

// Adds the component by hand but returns what Instance() gives, so the pool has to be reachable
// through its static accessor for a test to go on.
S_PoolObjects* MakePool(TestWorld& world) {
    world.Create("S_PoolObjects").AddComponent<S_PoolObjects>();
    return S_PoolObjects::Instance();
}

}  // namespace

TEST(S_PoolObjects, SpawnsUnderTheParentAtItsOriginAndMarksItOut) {
    TestWorld world;
    S_PoolObjects* pool = MakePool(world);
    ASSERT_NE(pool, nullptr);
    Object& parent = world.Create("panel");
    // Keeps the parent away from the world origin, so that a copy left at world zero would show a
    // local position of -5, 0, 0 below.
    parent.transform().SetPosition({5, 0, 0});

    Object* o = pool->SpawnObject(KitPrefab("icon", "A"), &parent.transform());
    ASSERT_NE(o, nullptr);
    auto* r = o->GetComponent<RecylableObject>();
    EXPECT_TRUE(r->IsAvailable());
    EXPECT_EQ(r->OriginalName(), "icon");
    EXPECT_EQ(o->transform().parent(), &parent.transform());
    EXPECT_EQ(o->transform().localPosition(), engine::vec3::zero);
    EXPECT_TRUE(pool->templatePool.count("icon"));

    // The first icon is still out, so this spawn builds another copy. The typed form returns the
    // component, and the vector is a world position.
    auto* typed = pool->SpawnObject<Made>(KitPrefab("icon", "A"), engine::Vector3{1, 2, 3});
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->transform().position(), (engine::Vector3{1, 2, 3}));

    EXPECT_EQ(pool->SpawnObject(Prefab{}), nullptr);  // nothing to copy
}

TEST(S_PoolObjects, RecyclingTwiceQueuesOnce) {
    TestWorld world;
    S_PoolObjects* pool = MakePool(world);
    Object* o = pool->SpawnObject(KitPrefab("icon", "A"));
    auto* r = o->GetComponent<RecylableObject>();
    r->Recyle();
    // Has to change nothing: with two queue entries, two later spawns would hand out the same
    // object to two owners.
    r->Recyle();
    EXPECT_EQ(pool->instantiatedObjects["icon"].size(), 1u);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform().parent(), &pool->transform());

    // A direct second return does not queue it again either.
    pool->DestroyObject(o);
    EXPECT_EQ(pool->instantiatedObjects["icon"].size(), 1u);

    // The single queue entry serves the first spawn. The second finds the queue empty and has to
    // build a new object.
    Object* first = pool->SpawnObject(KitPrefab("icon", "A"));
    Object* second = pool->SpawnObject(KitPrefab("icon", "A"));
    EXPECT_EQ(first, o);
    EXPECT_NE(second, o);
}

TEST(S_PoolObjects, ReusesTheOldestReturnedFirst) {
    TestWorld world;
    S_PoolObjects* pool = MakePool(world);
    const Prefab p = KitPrefab("icon", "A");
    Object* a = pool->SpawnObject(p);
    Object* b = pool->SpawnObject(p);
    // Returned in the order b, a, and handed out in the order b, a. A stack would give a first.
    pool->DestroyObject(b);
    pool->DestroyObject(a);
    EXPECT_EQ(pool->SpawnObject(p), b);
    EXPECT_EQ(pool->SpawnObject(p), a);
}

TEST(S_PoolObjects, SameNamedTemplatesShareOnePoolAndTheFirstIsCopied) {
    TestWorld world;
    S_PoolObjects* pool = MakePool(world);
    Object* a = pool->SpawnObject(KitPrefab("icon", "first"));
    // This template differs from the first, but "icon" is already stored in templatePool, so the
    // copy is still built from the first one.
    Object* b = pool->SpawnObject(KitPrefab("icon", "second"));
    EXPECT_EQ(a->GetComponent<Made>()->by, "first");
    EXPECT_EQ(b->GetComponent<Made>()->by, "first");
    EXPECT_EQ(pool->templatePool.size(), 1u);

    pool->DestroyObject(a);
    EXPECT_EQ(pool->SpawnObject(KitPrefab("icon", "second")), a);
}

TEST(S_PoolObjects, AutoRecycleAfterItsTimeOfGameClock) {
    TestWorld world;
    S_PoolObjects* pool = MakePool(world);
    Object* o = pool->SpawnObject(KitPrefab("toast", "A", true, 0.5f));
    // 0.4 s is short of the 0.5 s limit. The next 0.2 s brings the total to 0.6 s, so a frame more
    // or less does not decide the result.
    world.Seconds(0.4f);
    EXPECT_TRUE(o->activeSelf());
    world.Seconds(0.2f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(o->GetComponent<RecylableObject>()->IsAvailable());
    EXPECT_EQ(pool->instantiatedObjects["toast"].size(), 1u);
}

TEST(S_PoolObjects, ATemplateWithoutRecylableObjectGetsOne) {
    TestWorld world;
    S_PoolObjects* pool = MakePool(world);
    // Adds no component at all, so the pool has to attach the RecylableObject and record the
    // template name on it.
    Prefab bare{"bare", [](Engine& e, Transform* parent) -> Object& {
                    return e.CreateObject("bare", parent);
                }};
    Object* o = pool->SpawnObject(bare);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->GetComponent<RecylableObject>(), nullptr);
    EXPECT_EQ(o->GetComponent<RecylableObject>()->OriginalName(), "bare");
}
