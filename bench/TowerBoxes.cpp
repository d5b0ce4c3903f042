/*
 * Lays out a tower of still boxes: BuildTower places the pieces through Box, and ledges and
 * triggers get their place from Spiral and a yaw of the same angle in degrees.
 */
#include "bench/TowerBoxes.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/TestWorld.h"

namespace bench {

using namespace engine;

constexpr float kTurns = 12.0f;

Object& Box(testing::TestWorld& w, Vector3 at, Vector3 size, float yaw, bool trigger) {
    Object& o = w.Create(trigger ? "Volume" : "Ledge");
    o.SetLayer(trigger ? kVolumeLayer : kGroundLayer);
    o.transform().SetPositionAndRotation(at, Euler(0, yaw, 0));
    auto* box = o.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
}

// Twelve turns over a height of 300 climb 25 a turn: t = 0.25 is three full turns, giving x = 0, y
// = 75, z = radius.
Vector3 Spiral(float t, float radius) {
    const float turn = t * kTurns * 2.0f * kPi;
    return {std::sin(turn) * radius, t * kTowerHeight, std::cos(turn) * radius};
}

void BuildTower(testing::TestWorld& w, const TowerShape& shape) {
    const Vector3 o = shape.origin;
    Box(w, o + Vector3(0, -0.5f, 0), {200, 1, 200}, 0);
    Box(w, o + Vector3(0, kTowerHeight * 0.5f, 0), {16, kTowerHeight, 16}, 0);
    for (int i = 0; i < shape.walls; ++i)
        Box(w, o + Vector3(-60.0f + i * 20.0f, 2, 60), {8, 4, 1}, 0);
    for (int i = 0; i < shape.ledges; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(shape.ledges);
        // The radius cycles through 12, 15 and 18.
        Box(w, o + Spiral(t, 12.0f + 3.0f * (i % 3)), {3, 0.5f, 2}, t * kTurns * 360.0f);
    }
    for (int i = 0; i < shape.triggers; ++i) {
        // The half step keeps triggers off both ends: 50 of them run from t = 0.01 to 0.99.
        const float t = (i + 0.5f) / static_cast<float>(shape.triggers);
        Box(w, o + Spiral(t, 14.0f) + Vector3(0, 1.5f, 0), {4, 3, 1}, t * kTurns * 360.0f, true);
    }
}

}  // namespace bench
