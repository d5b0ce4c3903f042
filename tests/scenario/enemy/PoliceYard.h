#pragma once
// A flat yard with a baked navigation mesh, three patrol areas and a stand-in player body
// (a capsule on the player layer) for police characters from the real prefab.
#include <array>

#include "Scenes/prefabs/PolicePrefab.h"
#include "engine/testing/TestWorld.h"

namespace engine {
class MeshRenderer;
class Object;
}  // namespace engine

namespace police {

class PoliceYard {
public:
    PoliceYard();

    engine::testing::TestWorld world;
    engine::Engine& engine = world.engine();
    std::array<engine::MeshRenderer*, 3> areas{};
    engine::Object* player = nullptr;

    // A character of `kind` at `at` facing +Z, patrolling the three areas.
    PoliceParts Spawn(PoliceKind kind, engine::Vector3 at, const S_DataBotPolice* data = nullptr);
    // Moves the stand-in player (physics takes the move at the next step).
    void PutPlayer(engine::Vector3 at);
    engine::Object& Wall(engine::Vector3 center, engine::Vector3 size);
    // Which area holds (x, z); -1 for none.
    int AreaOf(const engine::Vector3& point) const;
};

}  // namespace police
