#pragma once
// The engine's clocks. `time` is the game clock (scaled, stands still at time
// scale 0); `unscaledTime` runs regardless. Inside FixedUpdate, deltaTime() is the
// physics step length.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // game time at most this much per frame
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

// Static access to the current engine's clocks, the way game code reads them.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    static float realtimeSinceStartup();
};

}  // namespace engine
