/*
 * Runs the clock of an effect: Play starts it from zero, Update advances it by the frame's
 * deltaTime, and the end of the duration either wraps it or stops it. Play, Stop and Clear share
 * ForEach to reach child effects.
 */
#include "engine/graphics/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

template <class Action>
void ParticleEffect::ForEach(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    scratch_.clear();
    gameObject().CollectInChildren(scratch_);
    // An inactive object gathers nothing, but the effect asked still answers for itself.
    if (std::find(scratch_.begin(), scratch_.end(), this) == scratch_.end()) action(*this);
    for (ParticleEffect* e : scratch_) action(*e);
}

void ParticleEffect::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleEffect& e) {
        if (e.playing_) return;
        e.playing_ = true;
        e.time_ = 0.0f;
    });
}

void ParticleEffect::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleEffect& e) { e.playing_ = false; });
}

void ParticleEffect::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleEffect& e) { ++e.clearCount_; });
}

void ParticleEffect::OnEnable() {
    // This effect only: a child effect decides by its own playOnAwake when it is enabled itself.
    if (playOnAwake) Play(false);
}

void ParticleEffect::OnDisable() {
    playing_ = false;
    time_ = 0.0f;
}

void ParticleEffect::Update() {
    if (!playing_) return;
    time_ += engine().time().deltaTime;
    if (time_ < duration) return;
    if (loop) {
        // Keeps the overshoot, so with a duration of 2 a time of 2.5 becomes 0.5. fmod by zero
        // would give NaN, hence the guard.
        time_ = duration > 0.0f ? std::fmod(time_, duration) : 0.0f;
        return;
    }
    time_ = duration;
    playing_ = false;
    if (stopAction == ParticleStopAction::Disable) gameObject().SetActive(false);
}

}  // namespace engine
