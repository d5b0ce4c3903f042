#pragma once
// A rival in the arena's red-light, green-light course: it walks toward the end while the
// doll sings and stops when the doll watches, sometimes a moment too late. At the end it
// turns and walks back, so the game goes on until enough rivals are caught.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class S_MiniGame2;

class TowerArenaBot : public engine::Component {
public:
    S_MiniGame2* doll = nullptr;
    engine::Vector3 from{0.0f};  // world
    engine::Vector3 to{0.0f};
    float speed = 3.0f;
    // The chance, each time the doll turns, that this rival stops late, and how late.
    float lateChance = 0.3f;
    float lateSeconds = 0.4f;

    bool alive() const { return alive_; }
    // Caught by the laser: down for the rest of this visit.
    void Die();

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    bool alive_ = true;
    bool wasWatched_ = false;
    float watchedFor_ = 0.0f;
    float late_ = 0.0f;
    bool back_ = false;
};
