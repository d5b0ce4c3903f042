// Physics keeps up with colliders however they move (moved themselves, carried by a
// parent or a controller, standing still between moves) and however they come and go
// (switched off and on, changed while off, two on one object).
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/PhysicsTestCourse.h"

namespace {

using engine::Object;
using engine::Vector3;

constexpr int kProbeLayer = 9;
constexpr float kProbeRadius = 0.1f;

using List = std::vector<engine::Collider*>;

// A world with pieces on the probe layer and a look-up of what stands at a point.
struct Scene {
    engine::PhysicsWorld& physics() { return world.engine().GetSubsystem<engine::PhysicsWorld>(); }

    std::vector<engine::Collider*> Found(Vector3 at) {
        std::array<engine::Collider*, 8> hits{};
        const int n =
            physics().OverlapSphere(at, kProbeRadius, hits, engine::Layers::Bit(kProbeLayer));
        List found;
        for (int i = 0; i < n; ++i)  // the carrying controller is not what is looked for
            if (!dynamic_cast<engine::CharacterController*>(hits[i])) found.push_back(hits[i]);
        return found;
    }

    engine::BoxCollider* Piece(Object& o, Vector3 center = Vector3(0.0f)) {
        o.SetLayer(kProbeLayer);
        auto* box = o.AddComponent<engine::BoxCollider>();
        box->SetCenter(center);
        return box;
    }

    engine::testing::TestWorld world;
};

enum class Carrier { Itself, MovingParent, ControllerOnItsObject, ControllerParent };

// Moves along +X by `step` a physics step for `steps` steps, then stands still as long,
// three times over; after each leg the piece is found where it is and not where it was.
TEST(ColliderTracking, AMovingColliderIsFoundWhereItIsAfterEveryLegAndEveryStop) {
    const Carrier carriers[] = {Carrier::Itself, Carrier::MovingParent,
                                Carrier::ControllerOnItsObject, Carrier::ControllerParent};
    for (Carrier carrier : carriers) {
        SCOPED_TRACE(static_cast<int>(carrier));
        Scene scene;
        engine::testing::TestWorld& world = scene.world;
        Object& mover = world.Create("Mover");
        mover.transform().SetPosition({0, 5, 0});
        Object* holder = &mover;
        if (carrier == Carrier::MovingParent || carrier == Carrier::ControllerParent)
            holder = &world.Create("Carried", &mover.transform());
        if (carrier == Carrier::ControllerOnItsObject || carrier == Carrier::ControllerParent)
            mover.AddComponent<engine::CharacterController>();
        engine::BoxCollider* box = scene.Piece(*holder);
        const Vector3 offset = box->bounds().center - mover.transform().position();
        world.PhysicsSteps(1);
        for (int leg = 0; leg < 3; ++leg) {
            const Vector3 before = box->bounds().center;
            for (int i = 0; i < 4; ++i) {
                mover.transform().SetPosition(mover.transform().position() + Vector3(1, 0, 0));
                world.PhysicsSteps(1);
            }
            const Vector3 now = mover.transform().position() + offset;
            EXPECT_EQ(scene.Found(now), List{box}) << "leg " << leg;
            EXPECT_TRUE(scene.Found(before).empty()) << "leg " << leg;
            world.PhysicsSteps(4);  // standing still
            EXPECT_EQ(scene.Found(now), List{box}) << "stop " << leg;
        }
    }
}

// Two colliders share one transform; either may be switched off and on while it moves.
TEST(ColliderTracking, TwoCollidersOnOneObjectFollowItWhicheverIsSwitchedOff) {
    for (int off = 0; off < 2; ++off) {
        SCOPED_TRACE(off);
        Scene scene;
        engine::testing::TestWorld& world = scene.world;
        Object& o = world.Create("Pair");
        const Vector3 centers[2] = {{0, 0, -2}, {0, 0, 2}};
        engine::BoxCollider* boxes[2] = {scene.Piece(o, centers[0]), scene.Piece(o, centers[1])};
        world.PhysicsSteps(1);
        boxes[off]->SetEnabled(false);
        for (float x = 1; x <= 3; ++x) {
            o.transform().SetPosition({x * 10, 0, 0});
            world.PhysicsSteps(2);
            const Vector3 at(x * 10, 0, 0);
            EXPECT_EQ(scene.Found(at + centers[1 - off]), List{boxes[1 - off]});
            EXPECT_TRUE(scene.Found(at + centers[off]).empty());
        }
        boxes[off]->SetEnabled(true);
        o.transform().SetPosition({50, 0, 0});
        world.PhysicsSteps(1);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(scene.Found(Vector3(50, 0, 0) + centers[i]), List{boxes[i]});
    }
}

TEST(ColliderTracking, ASwitchedOffColliderComesBackWithWhatChangedWhileItWasOff) {
    Scene scene;
    engine::testing::TestWorld& world = scene.world;
    Object& o = world.Create("Piece");
    engine::BoxCollider* box = scene.Piece(o);
    world.PhysicsSteps(2);
    box->SetEnabled(false);
    world.PhysicsSteps(2);
    EXPECT_TRUE(scene.Found({0, 0, 0}).empty());
    o.transform().SetPosition({20, 0, 0});
    box->SetSize({6, 1, 1});  // now reaches x = 17 to 23
    box->SetIsTrigger(true);
    world.PhysicsSteps(1);
    EXPECT_TRUE(scene.Found({22.5f, 0, 0}).empty());
    box->SetEnabled(true);
    EXPECT_EQ(scene.Found({22.5f, 0, 0}), List{box});
    EXPECT_TRUE(scene.Found({0, 0, 0}).empty());
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FALSE(scene.physics().CheckSphere({22.5f, 0, 0}, kProbeRadius, engine::Layers::Bit(kProbeLayer),
                                       engine::TriggerInteraction::Ignore));
}

// Off, then gone for good (or its world first): nothing it kept outlives it.
TEST(ColliderTracking, CollidersGoneWhileSwitchedOffLeaveNothingBehind) {
    Scene scene;
    engine::testing::TestWorld& world = scene.world;
    Object& a = world.Create("A");
    scene.Piece(a)->SetEnabled(false);
    Object& b = world.Create("B");
    scene.Piece(b);
    b.SetActive(false);
    world.PhysicsSteps(1);
    Object::Destroy(&a);
    world.Frames(1);
    // Its slot serves a new piece at once.
    Object& c = world.Create("C");
    engine::BoxCollider* fresh = scene.Piece(c);
    c.transform().SetPosition({5, 0, 0});
    world.PhysicsSteps(1);
    EXPECT_EQ(scene.Found({5, 0, 0}), List{fresh});
    EXPECT_EQ(scene.physics().colliderCount(), 1);
    // B is still off when the world ends.
}

}  // namespace
