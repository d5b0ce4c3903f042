// The rocket: one explosion and one hit per target whatever it finds in range, and a
// pooled rocket launched again not cut short by its last flight's timer.
#include <gtest/gtest.h>

#include <array>

#include "Scripts/Enemy/ProcessBotPolice/S_IGetDmg.h"
#include "Scripts/Gameplay/Items/S_RocketFly.h"
#include "Scripts/Manager/S_PoolManager.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/TestWorld.h"

using engine::Vector3;

namespace {

// Targets are put on this layer and the rocket's mask is made from the same number, so the two
// cannot drift apart.
constexpr int kTargetLayer = 14;

// Adds up damage instead of counting calls. A total of 1 therefore stands for one hit of one
// point, and a second hit would show as 2.
struct Dummy : engine::Component, S_IGetDmg {
    int hits = 0;
    void GetDmg(int dmg) override { hits += dmg; }
};

// A shooting range with one rocket that is used again and again, as a pooled one would be.
struct Range {
    engine::testing::TestWorld world;
    S_PoolManager* pool = S_PoolManager::Instance();
    S_RocketFly* rocket = nullptr;

    Range() {
        pool->effectExpRocketTemplate = {"Boom", [](engine::Engine& e, engine::Transform* p) -> engine::Object& {
                                             return e.CreateObject("Boom", p);
                                         }};
        engine::Object& o = world.Create("Rocket");
        // The rocket rests switched off, as in the pool, and is switched on by being launched.
        o.SetActive(false);
        rocket = o.AddComponent<S_RocketFly>();
        rocket->speed = 0.5f;
        rocket->layerTarget = engine::Layers::Bit(kTargetLayer);
    }
    // A target with one or two colliders of its own.
    Dummy* Target(Vector3 at, int colliders) {
        // The collider count matters because a range query can report the same target once for
        // each collider.
        engine::Object& o = world.Create("Target");
        o.SetLayer(kTargetLayer);
        o.transform().SetPosition(at);
        auto* dummy = o.AddComponent<Dummy>();
        o.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        if (colliders > 1) o.AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        return dummy;
    }
    // Puts the rocket at the start of a straight path of two points and fires it. It can be called
    // again after a flight has ended or been cut off.
    void Launch(Vector3 from, Vector3 to) {
        rocket->transform().SetPosition(from);
        const std::array<Vector3, 2> path{from, to};
        rocket->SetDataFire(path);
    }
};

}  // namespace

// The targets stand at x -0.6 and 0.6 with colliders reaching 0.5 to each side, which leaves a gap
// from -0.1 to 0.1. The rocket flies through x 0 and finds both within its blast at the end of the
// path.
TEST(RocketFly, ExplodesOnceAndDamagesEveryTargetInRangeOnce) {
    Range r;
    Dummy* a = r.Target({-0.6f, 0, 10}, 2);
    Dummy* b = r.Target({0.6f, 0, 10}, 1);
    r.world.Frames(1);
    r.Launch({0, 0, 0}, {0, 0, 10});
    r.world.Seconds(1.0f);
    EXPECT_FALSE(r.rocket->gameObject().activeSelf());
    EXPECT_EQ(a->hits, 1) << "several colliders of one target: one hit";
    EXPECT_EQ(b->hits, 1);
    EXPECT_EQ(r.pool->listEffectRocketExps.size(), 1u) << "one explosion";
}

// Both flights go straight up with no target in the world, so time alone can end them.
TEST(RocketFly, AMissEndsAfterFiveSecondsAndARelaunchLivesItsWholeTime) {
    Range r;
    r.world.Frames(1);
    r.Launch({0, 0, 0}, {0, 100, 0});
    r.world.Seconds(3.0f);
    ASSERT_TRUE(r.rocket->gameObject().activeSelf());
    r.rocket->gameObject().SetActive(false);  // back in the pool
    r.Launch({0, 0, 0}, {0, 100, 0});
    // Six seconds have passed since the first launch but three since the second. A timer left from
    // the first flight would have fired after two seconds of this one.
    r.world.Seconds(3.0f);
    EXPECT_TRUE(r.rocket->gameObject().activeSelf()) << "the first flight's end was dropped";
    // The second flight has now lasted 5.1 s, just over its full five seconds.
    r.world.Seconds(2.1f);
    EXPECT_FALSE(r.rocket->gameObject().activeSelf());
}
