#pragma once
// What the arena's doll does with what it sees: while it watches, whoever moves (a rival
// or the player) is handed to its laser; a moment after the beam reaches a rival, the
// rival is down and counted for the map controller; a player it reaches stands in a
// "DeadZone" burst and dies like anywhere else.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class S_MiniGame2;
class TowerArenaBot;

class TowerArenaWatch : public engine::Component {
public:
    S_MiniGame2* doll = nullptr;
    std::vector<TowerArenaBot*> bots;
    // The burst put on a player the laser reaches (tagged "DeadZone", off while idle).
    engine::Object* burst = nullptr;
    // Moving farther than this in one physics step counts as moving.
    float stillTolerance = 0.02f;
    // The beam's grow time and a little more: what the laser needs to reach its target.
    float hitSeconds = 0.3f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    struct Watched {
        engine::Transform* who = nullptr;
        TowerArenaBot* bot = nullptr;  // null: the player
        engine::Vector3 last{0.0f};
        float caughtAt = -1.0f;  // game time the laser was handed this one, or -1
        bool down = false;
    };
    void Reset();
    void See(Watched& w, bool watching, float now);
    void Hit(Watched& w);

    std::vector<Watched> watched_;
};
