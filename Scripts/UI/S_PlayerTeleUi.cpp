/*
 * Plays the teleport fade as one routine: StartTele shows the picture and starts Ie_Tele, which
 * awaits Ie_Fade in both directions and calls the two actions between. isRun is the gate against
 * overlap. It stays set while the second action runs, so a StartTele from inside that action is
 * ignored.
 */
#include "Scripts/UI/S_PlayerTeleUi.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

void S_PlayerTeleUi::StartTele(std::function<void()> actionStart, std::function<void()> actionFinish) {
    if (isRun) return;
    // The fade's own picture comes and goes; the component stays on its holder.
    if (uiTele) {
        uiTele->color = colorStart;
        uiTele->gameObject().SetActive(true);
    }
    ++starts;
    StartRoutine(Ie_Tele(std::move(actionStart), std::move(actionFinish)));
}

void S_PlayerTeleUi::OnDisable() {
    isRun = false;
}

engine::Routine S_PlayerTeleUi::Ie_Fade(engine::Color from, engine::Color to) {
    float elapsed = 0.0f;
    while (elapsed < kFadeSeconds) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        // The last frame can overshoot; the cap is needed because the lerp does not clamp.
        const float t = std::min(1.0f, elapsed / kFadeSeconds);
        if (uiTele) uiTele->color = engine::LerpUnclamped(from, to, t);
    }
}

engine::Routine S_PlayerTeleUi::Ie_Tele(std::function<void()> actionStart, std::function<void()> actionFinish) {
    isRun = true;
    co_await Ie_Fade(colorStart, colorTarget);
    if (actionStart) actionStart();
    co_await engine::Wait(kHoldSeconds);
    co_await Ie_Fade(colorTarget, colorStart);
    if (actionFinish) actionFinish();
    isRun = false;
    if (uiTele) uiTele->gameObject().SetActive(false);
}
