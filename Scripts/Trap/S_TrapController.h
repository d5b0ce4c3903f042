#pragma once
// A sprung trap (bear traps, exploding traps): a character stepping in starts a fixed
// sequence that shows the deadly zone for half a second, plays the effect and the sound,
// and re-arms. The trap kills only through its zone, which carries the dead-zone tag.
#include "Scripts/Trap/S_AudioTrap.h"

namespace engine {
class Animator;
class Collider;
class Object;
class Rigidbody;
class Transform;
}  // namespace engine

class S_TrapController : public S_AudioTrap {
public:
    // --- configured ---
    engine::Animator* anim = nullptr;  // required: without it the trap never springs
    bool isFly = false;
    engine::Rigidbody* body = nullptr;
    float Pow = 10.0f;
    // Above 0: the trap switches itself off this long after each enabling.
    float timeDisable = 0.0f;
    // Above 0: the trap body stays hidden this long after the sequence.
    float timeOff = 0.0f;
    bool useForBot = false;
    bool isTrapBear = false;
    engine::Object* deathZone = nullptr;
    engine::Object* effectExp = nullptr;
    engine::Object* mainTrap = nullptr;

    // --- state ---
    bool isRun = false;
    engine::Transform* inforStart = nullptr;

    // Launch along `start`'s forward axis; offered to scene events.
    void SetDataForce(engine::Transform* start);

    void OnTriggerEnter(engine::Collider& other) override;

    // Sequence figures.
    static constexpr float kBearDelay = 0.5f;
    static constexpr float kZoneShowDelay = 0.25f;
    static constexpr float kZoneShownSeconds = 0.5f;
    static constexpr float kEffectShownSeconds = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Ie_RunTrap();
    // Armed again with nothing deadly shown: used when the trap goes off or comes back,
    // since a sequence cut off halfway would leave it running forever.
    void ResetTrap();

    engine::RoutineHandle sequence_;
};
