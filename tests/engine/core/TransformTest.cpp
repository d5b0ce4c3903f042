/*
 * Checks the angle conventions of the math helpers and then how transforms behave in a hierarchy.
 * Angles are in degrees, positive yaw turns +Z towards +X, and positive pitch looks down. The
 * hierarchy tests build small parent and child chains and check world against local values,
 * reparenting, change versions and the active state a child takes from its parent.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerConventionYawClockwiseFromAbovePitchDown) {
    ExpectNear(Euler(0, 90, 0) * vec3::forward, vec3::right);   // positive yaw: +Z turns to +X
    ExpectNear(Euler(90, 0, 0) * vec3::forward, vec3::down);    // positive pitch looks down
    EXPECT_NEAR(YawOf({1, 0, 0}), 90.0f, 1e-4);
    EXPECT_NEAR(YawOf({0, 0, -1}), 180.0f, 1e-4);
    // Roll, then pitch, then yaw.
    Quaternion q = Euler(30, 45, 60);
    // The rightmost factor acts first, so this rolls by 60, pitches by 30 and then yaws by 45.
    Quaternion manual = AngleAxis(45, vec3::up) * AngleAxis(30, vec3::right) * AngleAxis(60, vec3::forward);
    // Compared by the angle between them rather than by components, because q and -q are the same
    // rotation.
    EXPECT_NEAR(Angle(q, manual), 0.0f, 1e-3);
    ExpectNear(EulerAngles(q), {30, 45, 60}, 1e-3f);
    // Negative angles come back as their positive equivalents: -10 as 350 and -90 as 270.
    ExpectNear(EulerAngles(Euler(-10, -90, 0)), {350, 270, 0}, 1e-3f);
}

TEST(Math, AngleHelpers) {
    // The result is the short way round with its sign: from 350 to 10 is 20 across the wrap, not
    // -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 5), 355);
    // The step of 50 is larger than the gap of 20, so it lands on the target instead of passing
    // it.
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 50), 10);
    EXPECT_NEAR(SignedAngle(vec3::forward, vec3::right, vec3::up), 90, 1e-4);
    EXPECT_NEAR(SignedAngle(vec3::forward, vec3::left, vec3::up), -90, 1e-4);
    EXPECT_FLOAT_EQ(LerpUnclamped(0, 10, 1.5f), 15);
    // The last argument limits the turn in degrees, so a 90 degree turn stops at 30.
    EXPECT_NEAR(Angle(RotateTowards(IdentityRotation(), Euler(0, 90, 0), 30), Euler(0, 30, 0)), 0, 1e-2);
    ExpectNear(LookRotation(vec3::right) * vec3::forward, vec3::right);
}

TEST(Transform, WorldAndLocalThroughTheHierarchy) {
    TestWorld world;
    Object& parent = world.Create("parent");
    Object& child = world.Create("child", &parent.transform());
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved by the
    // parent's (10, 0, 0).
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), vec3::right);
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    child.transform().SetPosition({10, 4, 0});
    // Setting a world position works backwards: (10, 4, 0) less the parent's position is (0, 4,
    // 0), the yaw leaves the vertical alone, and the scale of 2 halves it.
    ExpectNear(child.transform().localPosition(), {0, 2, 0});
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST(Transform, ReparentingKeepsTheWorldPoseByDefault) {
    TestWorld world;
    Object& a = world.Create("a");
    Object& b = world.Create("b");
    Object& c = world.Create("c");
    a.transform().SetPosition({5, 0, 0});
    a.transform().SetEulerAngles({0, 45, 0});
    c.transform().SetPosition({1, 2, 3});
    c.transform().SetParent(&a.transform());
    ExpectNear(c.transform().position(), {1, 2, 3});
    // With false the local values are kept and the world pose may jump. b has not been moved, so
    // under it local and world positions agree.
    c.transform().SetParent(&b.transform(), false);
    ExpectNear(c.transform().position(), c.transform().localPosition());
    // A parent cannot become its own descendant.
    b.transform().SetParent(&c.transform());
    EXPECT_EQ(b.transform().parent(), nullptr);
    // The refused call leaves the existing link as it was.
    EXPECT_EQ(c.transform().parent(), &b.transform());
}

TEST(Transform, VersionMovesWhenAnAncestorMoves) {
    TestWorld world;
    Object& a = world.Create("a");
    Object& b = world.Create("b", &a.transform());
    // Only b's version is watched while only a moves. Reading b's position between the moves
    // covers the case where the child was already brought up to date once.
    auto before = b.transform().version();
    (void)b.transform().position();
    a.transform().SetPosition({1, 0, 0});
    EXPECT_NE(b.transform().version(), before);
    auto mid = b.transform().version();
    (void)b.transform().position();
    a.transform().Translate({1, 0, 0});
    EXPECT_NE(b.transform().version(), mid);
    ExpectNear(b.transform().position(), {2, 0, 0});
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
    TestWorld world;
    Object& off = world.Create("off");
    off.SetActive(false);
    Object& c = world.Create("c");
    // The parent is off before c joins it, so the reparenting itself has to update c's state; no
    // SetActive call does it.
    c.transform().SetParent(&off.transform());
    EXPECT_FALSE(c.activeInHierarchy());
    // c was never switched off itself, so leaving the inactive parent is enough to bring it back.
    c.transform().SetParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
}
