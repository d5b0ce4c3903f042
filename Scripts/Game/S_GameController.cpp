/*
 * Picks a random skin texture and runs two lighting tweens. TurnLightMain raises the main light's
 * intensity from 0 to 1 and then starts TurnLightSky, which moves the ambient colour to white and
 * can also be called alone.
 */
#include "Scripts/Game/S_GameController.h"

#include "Scripts/UI/S_ShopProcess.h"
#include "engine/core/Random.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/tween/TweenService.h"

void S_GameController::getRandomText(std::string& text, int& idskin) {
    if (!shopSkin || shopSkin->listSkins.empty()) {
        idskin = 0;
        text.clear();
        return;
    }
    // The upper bound leaves out the last texture of the list, as the skins always did;
    // a list of one still yields its only texture.
    const int count = static_cast<int>(shopSkin->listSkins.size());
    // With five skins the draw is Range(0, 4), giving 0 to 3.
    const int a = count > 1 ? engine::Random::Range(0, count - 1) : 0;
    idskin = a;
    text = shopSkin->listSkins[static_cast<std::size_t>(a)];
}

void S_GameController::TurnLightMain() {
    // Captured by value below, so assigning another LightMain during the tween leaves the fade on
    // the light it began with.
    engine::Light* light = LightMain;
    engine::TweenService::Current()
        .FloatFromTo(&gameObject(), 0.0f, 1.0f, kLightMainSeconds,
                     [light](float v) {
                         if (light) light->intensity = v;
                     })
        .WithEase(engine::Ease::Linear)
        .OnComplete([this] { TurnLightSky(false); });
}

void S_GameController::TurnLightSky(bool status) {
    engine::RenderSettings& settings = engine::RenderSettings::Get();
    engine::TweenService::Current().ColorTo(&gameObject(), &settings.ambientLight, engine::Color::White(),
                                            kLightSkySeconds);
}
