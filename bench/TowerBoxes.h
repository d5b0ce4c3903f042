#pragma once
// The benchmarks' courses: boxes around a tall core, the size of one tower of the game.
// A tower is its ground, its core, a few walls, a spiral of ledges and some trigger
// volumes on the spiral, all standing still.
#include "engine/math/Math.h"

namespace engine {
class Object;
namespace testing {
class TestWorld;
}
}  // namespace engine

namespace bench {

constexpr float kTowerHeight = 300.0f;
constexpr int kGroundLayer = 3;
constexpr int kVolumeLayer = 8;

struct TowerShape {
    engine::Vector3 origin{0.0f};
    int ledges = 1940;
    int triggers = 50;
    int walls = 7;
};

engine::Object& Box(engine::testing::TestWorld& w, engine::Vector3 at, engine::Vector3 size,
                    float yaw, bool trigger = false);
// The point of the spiral at a share t of the way up, `radius` from the core's axis.
engine::Vector3 Spiral(float t, float radius);
// Ground, core, walls, ledges and triggers: ledges + triggers + walls + 2 boxes.
void BuildTower(engine::testing::TestWorld& w, const TowerShape& shape);

}  // namespace bench
