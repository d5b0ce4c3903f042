#pragma once
// The settings switch between the free movement pad and the four-way pad. The choice
// lasts until the scene is reloaded.
#include "engine/core/Component.h"

namespace engine {
class Object;
}
class S_TouchPad;

class P_JoyStickModeToggle : public engine::Component {
public:
    S_TouchPad* _touchPad = nullptr;
    engine::Object* _dpadArrow = nullptr;
    engine::Object* tick = nullptr;

    // Bound to the two mode buttons, each with its own dead zone.
    void ToggleDpad(int _deadZone);
    void ToggleNormal(int _deadZone);
};
