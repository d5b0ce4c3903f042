#pragma once
// The teleport fade: covers the screen over 1 s, runs the first action behind the cover,
// holds 0.5 s, clears over 1 s and runs the second. One transition at a time: a second
// StartTele during a fade is ignored.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
}

class S_PlayerTeleUi : public engine::Component {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kHoldSeconds = 0.5f;

    engine::Image* uiTele = nullptr;
    engine::Color colorStart{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color colorTarget{1.0f, 1.0f, 1.0f, 1.0f};
    bool isRun = false;
    // Fades started (the autopilot's report reads it).
    int starts = 0;

    void StartTele(std::function<void()> actionStart, std::function<void()> actionFinish);

protected:
    void OnDisable() override;

private:
    engine::Routine Ie_Tele(std::function<void()> actionStart, std::function<void()> actionFinish);
    engine::Routine Ie_Fade(engine::Color from, engine::Color to);
};
