#pragma once
// Drives one object's animation controller: parameter values, layer weights and
// the current state of each layer. Clip events reach named message handlers on
// components of the same object. Advanced in the frame's animation phase on the
// game clock.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Animator : public Component {
public:
    static std::uint32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Swapping the controller starts it afresh: default parameters, weights and states.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    void SetFloat(std::string_view name, float value) { SetValue(AnimatorHash(name), value); }
    void SetFloat(std::uint32_t hash, float value) { SetValue(hash, value); }
    float GetFloat(std::string_view name) const { return GetValue(AnimatorHash(name)); }
    void SetInteger(std::string_view name, int value) { SetValue(AnimatorHash(name), static_cast<float>(value)); }
    int GetInteger(std::string_view name) const { return static_cast<int>(GetValue(AnimatorHash(name))); }
    void SetBool(std::string_view name, bool value) { SetValue(AnimatorHash(name), value ? 1.0f : 0.0f); }
    void SetBool(std::uint32_t hash, bool value) { SetValue(hash, value ? 1.0f : 0.0f); }
    bool GetBool(std::string_view name) const { return GetValue(AnimatorHash(name)) != 0.0f; }
    void SetTrigger(std::string_view name) { SetValue(AnimatorHash(name), 1.0f); }
    void SetTrigger(std::uint32_t hash) { SetValue(hash, 1.0f); }
    void ResetTrigger(std::string_view name) { SetValue(AnimatorHash(name), 0.0f); }
    void ResetTrigger(std::uint32_t hash) { SetValue(hash, 0.0f); }
    bool HasParameter(std::string_view name) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Jumps to a state of a layer (by name), at a share of its clip.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    std::string_view currentStateName(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const { return currentStateName(layer) == stateName; }
    // Clip time played in the current state as a share of the clip (passes 1 when looping).
    float normalizedTime(int layer = 0) const;

    float speed = 1.0f;

    // Advances every layer by dt seconds; called by the animation system.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        float weight = 1.0f;
        int state = 0;
        float time = 0.0f;
    };

    void SetValue(std::uint32_t hash, float value);
    float GetValue(std::uint32_t hash) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void FireEvents(const AnimatorState& state, float from, float to);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    std::vector<LayerState> layers_;
};

// Advances every live animator once per frame.
class AnimationSystem : public Subsystem {
public:
    explicit AnimationSystem(Engine&) {}
    std::uint32_t phases() const override { return PhaseBit(FramePhase::Animation); }
    void RunPhase(FramePhase phase) override;

    void Add(Animator* animator);
    void Remove(Animator* animator);

private:
    std::vector<Animator*> animators_;
    bool removed_ = false;
};

}  // namespace engine
