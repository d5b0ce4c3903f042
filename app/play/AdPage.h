#pragma once
// The advertising stand-in on screen: while a full-screen advertisement shows, a page
// over everything with its format, placement and a countdown, a close button (which
// closes it early; a rewarded one rewards only once its time is up) and a click area;
// and the banner, in its position and background colour, which can be clicked too.
// The page asks the stand-in each frame, so it never keeps a state of its own, and
// follows the player's interface size as the game's own canvases do.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Canvas;
class Image;
class Object;
class Text;
}  // namespace engine

namespace platform {
class AdMediationStandIn;
}

namespace app {

class AdPage final : public engine::Component {
public:
    static constexpr int kSortingOrder = 1000;

    // Builds the page (hidden) under a canvas that survives scene loads.
    static AdPage* Create(engine::Engine& engine, std::string bannerAdUnitId);

    engine::Canvas* canvas = nullptr;
    engine::Object* page = nullptr;
    engine::Text* format = nullptr;
    engine::Text* placement = nullptr;
    engine::Text* countdown = nullptr;
    engine::Object* banner = nullptr;
    engine::Image* bannerImage = nullptr;
    std::string bannerAdUnitId;

protected:
    void Update() override;

private:
    platform::AdMediationStandIn* StandIn() const;
    void ShowPage(platform::AdMediationStandIn& ads);
    void ShowBanner(platform::AdMediationStandIn& ads);

    float baseReferenceHeight_ = 0.0f;
};

}  // namespace app
