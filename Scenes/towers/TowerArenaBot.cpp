/*
 * Walks a rival between two points in fixed steps, turning round inside the arrival distance.
 * While the doll watches, it keeps moving until its drawn delay is used up, then stands until the
 * doll looks away.
 */
#include "Scenes/towers/TowerArenaBot.h"

#include "Scripts/Gameplay/S_MiniGame2.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {
constexpr float kArrival = 0.3f;
}

void TowerArenaBot::OnEnable() {
    // Every visit starts over from the line.
    alive_ = true;
    back_ = false;
    wasWatched_ = false;
    watchedFor_ = 0.0f;
    transform().SetPosition(from);
}

void TowerArenaBot::Die() {
    alive_ = false;
    gameObject().SetActive(false);
}

void TowerArenaBot::FixedUpdate() {
    if (!alive_ || !doll) return;
    const float dt = engine::Time::fixedDeltaTime();
    const bool watched = !doll->IsCanRun();
    // Drawn once, on the first watched step; drawing on every step would give many chances of
    // being late in one turn.
    if (watched && !wasWatched_) late_ = engine::Random::value() < lateChance ? lateSeconds : 0.0f;
    wasWatched_ = watched;
    watchedFor_ = watched ? watchedFor_ + dt : 0.0f;
    if (watched && watchedFor_ > late_) return;
    const engine::Vector3 goal = back_ ? from : to;
    const engine::Vector3 d = goal - transform().position();
    const float length = glm::length(d);
    if (length < kArrival) {
        back_ = !back_;
        return;
    }
    // The min prevents overshooting the goal, and length is at least kArrival here, so the
    // division is sound.
    transform().SetPosition(transform().position() + d * (std::min(speed * dt, length) / length));
}
