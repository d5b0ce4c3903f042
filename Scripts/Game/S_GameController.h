#pragma once
// A small scene singleton beside the hub: the shop, the main light, two lighting tweens
// and a random skin texture.
#include <string>

#include "Scripts/Pattern/S_SingletonBaby.h"

namespace engine {
class Light;
}
class S_ShopProcess;

class S_GameController : public S_SingletonBaby<S_GameController> {
public:
    S_ShopProcess* shopSkin = nullptr;
    engine::Light* LightMain = nullptr;

    static constexpr float kLightMainSeconds = 1.0f;
    static constexpr float kLightSkySeconds = 0.5f;

    // A random texture of the shop's skins (never the last one) and its index.
    void getRandomText(std::string& text, int& idskin);
    void TurnLightMain();
    // `status` has no effect: the sky always goes to opaque white.
    void TurnLightSky(bool status);
};
