/*
 * Answers static clock queries from the current engine's time state. With no engine current, reads
 * come from a default state: clocks at 0, a fixed step of 0.02 and a time scale of 1. Clocks held
 * as double are narrowed to float only on return, so the stored values keep their precision.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {
const TimeState& State() {
    static const TimeState none;
    Engine* e = Engine::Current();
    return e ? e->time() : none;
}
}  // namespace

float Time::time() { return static_cast<float>(State().time); }
float Time::deltaTime() {
    const auto& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, and without an engine the call does nothing.
    if (Engine* e = Engine::Current()) e->time().timeScale = std::max(0.0f, scale);
}
int Time::frameCount() { return static_cast<int>(State().frameCount); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }

}  // namespace engine
