#pragma once
// A launcher in a map: a jump pad that throws the player up, or a fan whose air stream
// pushes the player from `start` towards `Finish` while the player is inside. Either kind
// can cycle: 5 s on, `timeDelay` s off.
#include "Scripts/Gameplay/Items/typeFly.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
class ParticleEffect;
class Transform;
}  // namespace engine

class S_PlayerMoveController;

class S_FlyPlayer : public engine::Component {
public:
    // --- configured ---
    ::typeFly typeFly = ::typeFly::Jump;
    // Jump pad: multiple of the player's jump force.
    float power = 3.0f;
    // Fan: strength of the push; from 1 on it also holds gravity off.
    float powMove = 1.0f;
    engine::Transform* start = nullptr;
    engine::Transform* Finish = nullptr;
    bool isDelay = false;
    // Seconds of the off phase of a cycle.
    float timeDelay = 2.0f;
    engine::ParticleEffect* particle = nullptr;
    // Decorative animation, played and paused with the launcher.
    engine::Tween dotAnim;
    engine::Collider* coll = nullptr;

    // --- state ---
    // Taken from the first contact.
    S_PlayerMoveController* playerControl = nullptr;
    bool isTurn = true;
    bool isRun = true;
    bool isTrigger = false;
    engine::Vector3 Dir{0.0f};

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Ie_Cycle();
    void TakeMover(engine::Collider& other);
    // The player leaves the stream (or the stream stops with the player inside).
    void EndPush();
    void Play(bool on);

    engine::RoutineHandle cycle_;
};
