#pragma once
// A bare tower in the game scene: its solid pieces, dead zones and void, checkpoint
// volumes with their markers and respawn points, the goal line, and one spawn zone,
// under a map root carrying the map's root and data components. Enough for a run from
// the start to the goal; platforms, launchers, teleports and racers' orders are left out.
namespace engine {
class Engine;
class Object;
class Transform;
}  // namespace engine
struct TowerData;

class TowerSkeleton {
public:
    static engine::Object& Build(engine::Engine& engine, const TowerData& tower, engine::Transform* parent);
};
