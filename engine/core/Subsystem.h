#pragma once
// Engine services that take part in the frame (physics, input, tweens, animation,
// audio, ...). Each registers for the phases it runs in and hears about objects
// that are destroyed, so it can drop what it holds for them.
#include <cstdint>

namespace engine {

class Object;

enum class FramePhase : std::uint8_t {
    PhysicsStep,  // after FixedUpdate and the routines waiting for a step
    Input,        // before Start and Update
    Tweens,       // after routines and delayed calls
    Animation,    // after tweens, before LateUpdate
    Present,      // render and audio, after LateUpdate
    Count
};

inline constexpr std::uint32_t PhaseBit(FramePhase p) { return 1u << static_cast<std::uint32_t>(p); }

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Bit set of PhaseBit(...) this subsystem runs in.
    virtual std::uint32_t phases() const { return 0; }
    // Within a phase, lower orders run first (then creation order): agents move before
    // physics takes the moved transforms in, for example.
    virtual int order() const { return 0; }
    virtual void RunPhase(FramePhase phase) {}
    virtual void OnObjectDestroyed(Object& object) {}
    // The loaded scene's objects are gone and the next scene is about to be built.
    virtual void OnSceneUnloaded() {}
};

}  // namespace engine
