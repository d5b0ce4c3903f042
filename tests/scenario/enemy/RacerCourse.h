#pragma once
// A test course for racers: stations side by side along X, each a strip of ground running
// along +Z with one feature ahead of the start (a gap, a dead zone, a low wall, a step
// down, a ledge, a climbable face, a stuck spot, a pit). Racers come from the real prefab
// and stand at a station's start facing +Z.
#include <string>

#include "Scenes/prefabs/RacerPrefab.h"
#include "engine/testing/TestWorld.h"

namespace racers {

struct Station {
    static constexpr float Open = 0.0f;      // flat ground
    static constexpr float Gap = 40.0f;      // a 4 wide gap from z 6 to 10
    static constexpr float DeadZone = 80.0f;  // a dead-zone strip on the ground from z 6 to 8
    static constexpr float LowWall = 120.0f;  // a wall 1 high from z 6 to 7
    static constexpr float StepDown = 160.0f;  // the ground drops by 1 at z 6
    static constexpr float Ledge = 200.0f;    // a block 4 high from z 6 on
    static constexpr float Climb = 240.0f;    // a climbable face 6 high from z 6 on
    static constexpr float Boxed = 280.0f;    // a wall at z 3 under a ceiling 3.4 high
    static constexpr float Pit = 320.0f;      // the ground ends at z 6 above nothing
};

class RacerCourse {
public:
    RacerCourse();

    engine::testing::TestWorld world;
    engine::Engine& engine = world.engine();

    // A racer placed at (station, y, z) as a zone places it, facing +Z, active, standing still.
    RacerParts Racer(float station, float y = 0.0f, float z = 0.0f, const RacerOptions& options = {});
    // The same racer running forward with no drift.
    RacerParts Runner(float station, float y = 0.0f, float z = 0.0f);
    engine::Object& Box(const std::string& name, engine::Vector3 center, engine::Vector3 size, int layer,
                        const char* tag = nullptr, bool trigger = false);
    engine::Transform& Marker(engine::Vector3 at);

private:
    void Build();
};

}  // namespace racers
