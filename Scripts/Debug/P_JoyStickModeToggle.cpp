/*
 * Rewrites the mode and dead zone of one touch pad in place, so the last button pressed decides
 * both.
 */
#include "Scripts/Debug/P_JoyStickModeToggle.h"

#include "Scripts/Gameplay/UserInput/S_TouchPad.h"
#include "Scripts/Manager/S_AudioManagerGame.h"

void P_JoyStickModeToggle::ToggleDpad(int _deadZone) {
    if (_touchPad) {
        _touchPad->type = TouchPadType::DPad;
        _touchPad->zeroRadius = static_cast<float>(_deadZone);
    }
    // Stands outside the pad check, so it sounds even with no pad set.
    if (auto* audio = S_AudioManagerGame::Instance()) audio->PlayOneShotInDictionary("popupscreen");
}

void P_JoyStickModeToggle::ToggleNormal(int _deadZone) {
    if (!_touchPad) return;
    _touchPad->type = TouchPadType::Normal;
    _touchPad->zeroRadius = static_cast<float>(_deadZone);
}
