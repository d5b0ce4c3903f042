#pragma once
// The one gateway through which gameplay drives a character's animation controller:
// named parameters, the "fall" pose tied to the weight of the overlay layer, and the
// idle variants. Bots use it too, and pick a random controller and skin when enabled.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class AnimatorController;
struct AudioClip;
}  // namespace engine
class S_ChangeSkinEnemy;

class S_PlayerAnimationHandler : public engine::Component {
public:
    // The overlay layer that is off while the character falls.
    static constexpr int kOverlayLayer = 4;

    engine::Animator* _playerAnims = nullptr;
    std::vector<std::shared_ptr<const engine::AnimatorController>> animArrays;
    bool isBot = false;
    S_ChangeSkinEnemy* skinEnemy = nullptr;
    int idleID = 0;
    int idSkin = 0;
    int idAnim = 0;
    bool isGirl = false;
    std::string textSkin;
    bool isDie = false;
    bool isRunAnim = true;
    std::vector<float> animationIDHolder;

    int IdleID() const { return idleID; }
    // Stores the value while idleID is below the last index, else starts over at 0.
    void IdleID(int value);

    void SetFloatAnims(std::string_view _state, float _value);
    void SetBool(std::string_view _state, bool _condition);
    void SetTrigger(std::string_view _state);
    void UnTrigger(std::string_view _state);
    void SetDiePlayer(bool isDie);
    void IdleAnimationRandom();
    float RandomizedIdleIndex();
    void SetAnimPlayer(int idAnim);
    void SetAnimController(std::shared_ptr<const engine::AnimatorController> anim);
    void PlayAudioAnimationEvent(const engine::AudioClip* _clip);

    // Clip events that mean nothing in play.
    void Jump() {}
    void SetCrouch() {}
    void SetRunAnim() {}
    void DeathEventAnimation() {}

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SetUpBot();
};
