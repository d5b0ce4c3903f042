/*
 * Plays an animation controller on one object. Setters write parameter values; Advance moves each
 * layer's clip time, fires the clip events passed on the way, then takes at most one transition
 * per layer. Parameters are shared by the layers and stored as floats, whatever their type.
 * AnimationSystem calls Advance on the enabled animators, and both loops are written to withstand
 * clip events that change the animator or the list under them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    for (const auto& l : controller_->layers) layers_.push_back({l.defaultWeight, l.defaultState, 0.0f});
    if (!layers_.empty()) layers_[0].weight = 1.0f;  // the base layer always plays fully
}

// A name the controller does not know is ignored here and reads as 0 in GetValue.
void Animator::SetValue(std::uint32_t hash, float value) {
    if (!controller_) return;
    int i = controller_->FindParameter(hash);
    if (i >= 0) values_[i] = value;
}

float Animator::GetValue(std::uint32_t hash) const {
    if (!controller_) return 0.0f;
    int i = controller_->FindParameter(hash);
    return i >= 0 ? values_[i] : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(AnimatorHash(name)) >= 0;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// A share of 0.5 on a 2 second clip sets the time to 1 second. Events before that point are
// skipped, not fired.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller_) return;
    int s = controller_->FindState(layer, stateName);
    if (s < 0) return;
    layers_[layer].state = s;
    layers_[layer].time = normalizedTime * controller_->layers[layer].states[s].length;
}

// The view points into the controller's own text and must not outlive it.
std::string_view Animator::currentStateName(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return {};
    return controller_->layers[layer].states[layers_[layer].state].name;
}

float Animator::normalizedTime(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return 0.0f;
    return layers_[layer].time / controller_->layers[layer].states[layers_[layer].state].length;
}

// All conditions must hold; an empty list holds, which lets a transition depend on exit time
// alone.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        float v = GetValue(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0.0f; break;
            case ConditionMode::IfNot: ok = v == 0.0f; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            case ConditionMode::Equals: ok = v == c.threshold; break;
            case ConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Runs when a transition is taken, so a trigger stays set until one uses it. Once used, later
// layers in the same Advance no longer see it.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const auto& c : t.conditions) {
        int i = controller_->FindParameter(c.parameter);
        if (i >= 0 && controller_->parameters[i].type == AnimatorParameterType::Trigger) values_[i] = 0.0f;
    }
}

void Animator::FireEvents(const AnimatorState& state, float from, float to) {
    // Events in (from, to] of clip time, unrolled over loops; a looping clip fires
    // its events again on every pass.
    if (state.events.empty() || to <= from) return;
    const float len = state.length;
    if (!state.loop) {
        for (const auto& e : state.events)
            if (e.time > from && e.time <= to && e.time <= len) gameObject().SendMessage(e.function, e.argument);
        return;
    }
    // Starts at the pass holding from. With length 1, an event at 0.5 and a range from 0.9 to 2.6,
    // the passes give 0.5, 1.5 and 2.5, and the last two fire.
    float passStart = std::floor(from / len) * len;
    for (; passStart <= to; passStart += len)
        for (const auto& e : state.events) {
            float at = passStart + e.time;
            if (at > from && at <= to) gameObject().SendMessage(e.function, e.argument);
        }
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    // The copy also keeps the old controller alive while layer and state still refer into it.
    const auto keep = controller_;  // a clip event may swap the controller
    for (int li = 0; li < layerCount(); ++li) {
        const AnimatorLayer& layer = controller_->layers[li];
        LayerState& ls = layers_[li];
        const AnimatorState& state = layer.states[ls.state];
        float from = ls.time;
        float to = from + dt * speed * state.speed;
        // Stops a clip at its end: length 2, from 1.9 to 2.1 gives 2. A time already past the end,
        // say 2.5 after Play, stays there instead of jumping back.
        if (!state.loop) to = std::min(to, std::max(from, state.length));
        // Stored before the events, so a handler calling Play is not overwritten. A layer of zero
        // weight keeps time and changes state but fires no events.
        ls.time = to;
        // A state entered this frame fires its events from time zero on.
        if (ls.weight > 0.0f) FireEvents(state, from == 0.0f ? -1e-6f : from, to);
        // A swap has rebuilt layers_, so ls no longer refers to a live entry and must not be
        // touched.
        if (controller_ != keep) return;
        float played = ls.time / state.length;
        for (const auto& t : layer.transitions) {
            // A negative from means any state, except that such a transition does not re-enter the
            // state it leads to.
            if (t.from >= 0 && t.from != ls.state) continue;
            if (t.from < 0 && t.to == ls.state) continue;
            // Played time keeps growing over loops, so once past the exit share a looping clip
            // stays past it.
            if (t.exitTime && played < *t.exitTime) continue;
            if (!t.exitTime && t.conditions.empty()) continue;
            if (!ConditionsHold(t)) continue;
            // The first match in list order wins, and the new state starts at zero without the
            // time left over.
            ConsumeTriggers(t);
            ls.state = t.to;
            ls.time = 0.0f;
            break;
        }
    }
}

void Animator::OnEnable() { engine().GetSubsystem<AnimationSystem>().Add(this); }
void Animator::OnDisable() { engine().GetSubsystem<AnimationSystem>().Remove(this); }

// The search keeps an animator from being listed, and so advanced, twice.
void AnimationSystem::Add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
    // Nulled, not erased: an animator may be switched off by another's clip event mid-pass.
    for (auto& a : animators_)
        if (a == animator) a = nullptr;
    removed_ = true;
}

void AnimationSystem::RunPhase(FramePhase) {
    const float dt = Time::deltaTime();
    // Indexed with the size read anew, because a clip event may enable another animator and grow
    // the list; the newcomer is advanced in this same pass.
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    if (removed_) {
        std::erase(animators_, nullptr);
        removed_ = false;
    }
}

}  // namespace engine
