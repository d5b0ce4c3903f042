#pragma once
// Which button of the built screens the autopilot presses now, as a person answers what
// shows: the popup's accept or decline (the prompt's yes or no in front of an offer), the
// revival panel's, the slap and transform tutorials' controls, and, when asked, the win
// screen's "next". It only reads the screens; the press itself is a touch the autopilot
// feeds through the engine's input.
#include <string_view>

#include "Scripts/UI/PopupName.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
}
class InterfaceButtons;

class AutopilotTaps {
public:
    explicit AutopilotTaps(const InterfaceButtons& buttons) : buttons_(buttons) {}

    // Offers are accepted (true) or declined.
    bool acceptOffers = false;
    // The win screen's "next" is pressed (a run that goes on to the next map).
    bool pressNext = false;

    // The button waiting for a press, shown and interactable, or null.
    const engine::Button* Due() const;
    // A full-screen advertisement is on screen: nothing under it can be pressed.
    static bool Covered();
    // The name of a popup's answering button ("popup.jetPack.yes"), or empty when it has none.
    static std::string_view ButtonFor(PopupName popup, bool prompt, bool accept);
    // Where a finger presses a button: its centre on the screen.
    static engine::Vector2 PointOf(const engine::Button& button);

private:
    const engine::Button* Shown(std::string_view name) const;
    const engine::Button* DuePopup() const;
    const engine::Button* DueTutorial() const;
    const engine::Button* DuePanel() const;

    const InterfaceButtons& buttons_;
};
