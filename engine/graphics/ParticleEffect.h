#pragma once
// A particle effect: plays for `duration` seconds of game clock, again and again when
// looping. Headless there are no particles, only the clock: a non-looping effect stops
// by itself at the end of its duration, and then, with StopAction::Disable, switches
// its object off (pooled effects are free again once inactive).
//
// Play, Stop and Clear reach the effects on the active children too unless told not
// to, as an effect is usually a small tree of them.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class ParticleStopAction { None, Disable };

class ParticleEffect : public Component {
public:
    float duration = 1.0f;
    bool loop = false;
    // Plays each time the effect becomes enabled in an active object.
    bool playOnAwake = true;
    Color startColor = Color::White();
    ParticleStopAction stopAction = ParticleStopAction::None;

    // Starts from the beginning; an effect already playing carries on.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    // Drops the particles already out; headless only the renderer's count notices.
    void Clear(bool withChildren = true);

    bool isPlaying() const { return playing_; }
    // Seconds into the current run (or loop).
    float time() const { return time_; }
    // Goes up with each Clear, so a renderer knows to drop what it shows.
    std::uint32_t clearCount() const { return clearCount_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class Action>
    void ForEach(bool withChildren, Action action);

    float time_ = 0.0f;
    bool playing_ = false;
    std::uint32_t clearCount_ = 0;
    std::vector<ParticleEffect*> scratch_;
};

}  // namespace engine
