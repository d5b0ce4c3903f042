#pragma once
// Builds every popup panel, the dimming background, the prompt and the two notices on a
// popup canvas above the HUD, and wires them to the popup manager: its fields point at
// the built widgets and each button calls the popup's operation.
//
// The game scene calls Build once after it has made the popup manager; the buttons are
// listed in `buttons` as "popup.<name>.<button>".
class InterfaceButtons;
class S_PopupManager;

namespace engine {
class Engine;
class Object;
}  // namespace engine

class PopupScreens {
public:
    static constexpr int kSortingOrder = 20;
    static engine::Object& Build(engine::Engine& engine, S_PopupManager& popups, InterfaceButtons& buttons);
};
