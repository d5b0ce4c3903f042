#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/player/input/TouchRig.h"

using namespace touchrig;
using engine::Vector2;

namespace {
void ExpectVec(Vector2 actual, Vector2 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct Drag {
    TouchPadType mode;
    Vector2 offset;      // from where the thumb landed
    Vector2 published;   // direction, or zero
    Vector2 knobOffset;  // where the knob ends up, from the pad centre
};

std::string Name(const Drag& d) {
    return std::string(d.mode == TouchPadType::DPad ? "dpad " : "free ") + "(" +
           std::to_string(d.offset.x) + ", " + std::to_string(d.offset.y) + ")";
}
}  // namespace

// Touch path: the pad's dead zone (zeroRadius 20) holds in both modes, edge included.
TEST(S_TouchPad, TouchPathDeadZoneInBothModesKeepsTheKnobCentred) {
    const Drag drags[] = {
        {TouchPadType::Normal, {12, 12}, {0, 0}, {0, 0}},
        {TouchPadType::Normal, {20, 0}, {0, 0}, {0, 0}},
        {TouchPadType::Normal, {21, 0}, {1, 0}, {21, 0}},
        {TouchPadType::DPad, {12, 12}, {0, 0}, {0, 0}},
        {TouchPadType::DPad, {0, -20}, {0, 0}, {0, 0}},
        {TouchPadType::DPad, {0, -21}, {0, -1}, {0, -120}},
    };
    for (const Drag& d : drags) {
        TouchRig rig;
        rig.pad->type = d.mode;
        rig.Down(0, kPadCentre);
        EXPECT_EQ(rig.Shown(rig.arrows), d.mode == TouchPadType::DPad) << Name(d);
        rig.Move(0, kPadCentre + d.offset);
        ExpectVec(rig.LastMove(), d.published, Name(d));
        ExpectVec(TouchRig::Centre(rig.thumb) - kPadCentre, d.knobOffset, Name(d));
        rig.Hold();  // held still: the same again
        ExpectVec(rig.LastMove(), d.published, Name(d));
    }
}

// Touch path, four-way: the signed angle s from the drag to the pad's right picks the
// arrow; the boundaries belong to up (-45), left (-135), right (45) and down (135).
TEST(S_TouchPad, TouchPathFourWaySnappingIncludingTheDiagonals) {
    const Drag drags[] = {
        {TouchPadType::DPad, {0, 50}, {0, 1}, {0, 120}},
        {TouchPadType::DPad, {-50, 50}, {-1, 0}, {-120, 0}},  // s = -135 exactly: left
        {TouchPadType::DPad, {-50, 51}, {0, 1}, {0, 120}},    // just above the diagonal
        {TouchPadType::DPad, {-51, 50}, {-1, 0}, {-120, 0}},
        {TouchPadType::DPad, {-50, 0}, {-1, 0}, {-120, 0}},
        {TouchPadType::DPad, {-50, -50}, {0, -1}, {0, -120}},  // s = 135: down
        {TouchPadType::DPad, {0, -50}, {0, -1}, {0, -120}},
        {TouchPadType::DPad, {50, -50}, {1, 0}, {120, 0}},  // s = 45: right
        {TouchPadType::DPad, {50, 0}, {1, 0}, {120, 0}},
        {TouchPadType::DPad, {50, 50}, {0, 1}, {0, 120}},  // s = -45: up
        {TouchPadType::DPad, {7, 300}, {0, 1}, {0, 120}},
    };
    for (const Drag& d : drags) {
        TouchRig rig;
        rig.pad->type = d.mode;
        rig.pad->zeroRadius = 10.0f;
        rig.Down(0, kPadCentre + Vector2(3, -7));  // wherever the thumb lands
        rig.Move(0, kPadCentre + Vector2(3, -7) + d.offset);
        ExpectVec(rig.LastMove(), d.published, Name(d));
        ExpectVec(TouchRig::Centre(rig.thumb) - kPadCentre - Vector2(3, -7), d.knobOffset, Name(d));
    }
}

TEST(S_TouchPad, FourWaySnapsAlongThePadsOwnRight) {
    TouchRig rig;
    rig.pad->type = TouchPadType::DPad;
    // A ring turned a quarter: "right" is wherever its own x axis points now.
    rig.ring->transform().SetLocalEulerAngles({0, 0, 90});
    engine::Vector3 r = rig.ring->transform().right();
    Vector2 right(r.x, r.y);
    ASSERT_NEAR(std::abs(right.y), 1.0f, 1e-4f);
    rig.Down(0, kPadCentre);
    rig.Move(0, kPadCentre + right * 50.0f);
    ExpectVec(rig.LastMove(), {1, 0});
    rig.Move(0, kPadCentre + Vector2(-right.y, right.x) * 50.0f);
    ExpectVec(rig.LastMove(), {0, 1});
}

// Pointer-event path: the pad's own element takes the finger, the router stays out.
TEST(S_TouchPad, PointerPathHasADeadZoneOnlyInFourWayMode) {
    const Drag drags[] = {
        {TouchPadType::Normal, {12, 12}, {0.70711f, 0.70711f}, {12, 12}},
        {TouchPadType::Normal, {150, 0}, {1, 0}, {120, 0}},
        {TouchPadType::DPad, {12, 12}, {0, 0}, {0, 0}},
        {TouchPadType::DPad, {0, 20}, {0, 0}, {0, 0}},
        {TouchPadType::DPad, {0, 21}, {0, 1}, {0, 120}},
    };
    for (const Drag& d : drags) {
        TouchRig rig(/*padTakesPointer=*/true);
        rig.pad->type = d.mode;
        rig.Down(0, kPadCentre);
        EXPECT_EQ(rig.router->leftTouchId, -1) << Name(d);
        EXPECT_TRUE(rig.Shown(rig.ring)) << Name(d);
        EXPECT_FALSE(rig.Shown(rig.arrows)) << Name(d);  // never on this path
        ExpectVec(rig.LastMove(), {0, 0}, Name(d));
        rig.Move(0, kPadCentre + d.offset);
        ExpectVec(rig.LastMove(), d.published, Name(d));
        ExpectVec(TouchRig::Centre(rig.thumb) - kPadCentre, d.knobOffset, Name(d));
        rig.Up(0, kPadCentre + d.offset);
        ExpectVec(rig.LastMove(), {0, 0}, Name(d));
        EXPECT_FALSE(rig.Shown(rig.ring)) << Name(d);
        EXPECT_FALSE(rig.Shown(rig.thumb)) << Name(d);
    }
}

// Pointer-event path, four-way: its boundaries sit differently from the touch path's,
// except the up-left diagonal, which is left on both (never right).
TEST(S_TouchPad, PointerPathFourWayBoundaries) {
    const Drag drags[] = {
        {TouchPadType::DPad, {0, 50}, {0, 1}, {0, 120}},
        {TouchPadType::DPad, {-50, 50}, {-1, 0}, {-120, 0}},   // s = -135
        {TouchPadType::DPad, {-50, -50}, {-1, 0}, {-120, 0}},  // s = 135
        {TouchPadType::DPad, {50, 50}, {1, 0}, {120, 0}},      // s = -45
        {TouchPadType::DPad, {50, -50}, {0, -1}, {0, -120}},   // s = 45
    };
    for (const Drag& d : drags) {
        TouchRig rig(/*padTakesPointer=*/true);
        rig.pad->type = d.mode;
        rig.Down(0, kPadCentre);
        rig.Move(0, kPadCentre + d.offset);
        ExpectVec(rig.LastMove(), d.published, Name(d));
        ExpectVec(TouchRig::Centre(rig.thumb) - kPadCentre, d.knobOffset, Name(d));
        EXPECT_TRUE(rig.world.Logged("Angle ")) << Name(d);
    }
}
