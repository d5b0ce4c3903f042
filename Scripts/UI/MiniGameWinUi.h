#pragma once
// The arena's win panel: with a skin to offer, a claim button that shows an interstitial
// and unlocks the skin; without one, a continue button. Either way the player leaves the
// arena and may move again.
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class MiniGameWinUi : public engine::Component {
public:
    engine::Image* avatarWin = nullptr;
    // First "claim", second "continue".
    std::array<engine::Button*, 2> actionButton{};
    // Shown when no skin is offered.
    std::string uiWin;
    // The offered skin's sprite, taken from the shop when the panel is shown.
    std::string uiSkin;

    void Claim();
    void Continue();

protected:
    void OnEnable() override;

private:
    void ShowButtons(bool claim);
    // One claim per showing, however often the button is tapped while the ad runs.
    bool isClaiming_ = false;
    bool isContinued_ = false;
};
