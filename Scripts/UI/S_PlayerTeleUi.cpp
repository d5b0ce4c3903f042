#include "Scripts/UI/S_PlayerTeleUi.h"

void S_PlayerTeleUi::StartTele(std::function<void()> actionStart, std::function<void()> actionFinish) {
    if (isRun) return;
    isRun = true;
    ++starts;
    StartRoutine(Ie_Tele(std::move(actionStart), std::move(actionFinish)));
}

engine::Routine S_PlayerTeleUi::Ie_Tele(std::function<void()> actionStart, std::function<void()> actionFinish) {
    for (int i = 0; i < kFramesToCover; ++i) co_await engine::NextFrame();
    if (actionStart) actionStart();
    for (int i = 0; i < kFramesToFinish; ++i) co_await engine::NextFrame();
    if (actionFinish) actionFinish();
    isRun = false;
}
