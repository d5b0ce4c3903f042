#pragma once
// Builds what the mini game needs: a map's entry (its TelePlayer with the return point and
// its count of bots), and inside each arena variant the red-light, green-light course: the
// floor in the variant's own shape, the doll (S_MiniGame2) with its lamps, eyes and
// countdown, the rivals and the watch that turns the doll's laser on whoever moves.
#include <vector>

#include "Scenes/towers/TowerData.h"

namespace engine {
class Engine;
class Object;
class Transform;
}  // namespace engine
class S_MiniGame2;
class TelePlayer;
class TowerArenaBot;

struct ArenaCourse {
    S_MiniGame2* doll = nullptr;
    std::vector<TowerArenaBot*> bots;
    engine::Transform* finish = nullptr;
};

class TowerArenaBuilder {
public:
    // Rivals on every course; a map's countBot is at most this.
    static constexpr int kBots = 10;
    // Course figures, from the landing point: the course runs this far along +Z.
    static constexpr float kCourseLength = 40.0f;

    static TelePlayer* BuildEntry(engine::Engine& engine, const TowerData& tower, engine::Transform& root);
    // `style` 0, 1, 2: a walled ring, a floor among pillars, islands joined by bridges.
    static ArenaCourse Furnish(engine::Engine& engine, engine::Object& variant, const engine::Vector3& landing,
                               int style);
};
