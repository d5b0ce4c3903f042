#pragma once
// The game scene's loading overlay: it keeps the scene waiting until the shop data, the
// game flow controller and the current map's enemies are ready (the enemies at most
// 5 s), then hands over to play by continuing the run at the saved checkpoint. It is
// shown again, without a scene load, while the player switches maps.
#include "engine/core/Component.h"

namespace engine {
class Image;
}

class S_LoadingUi : public engine::Component {
public:
    static S_LoadingUi* Ins;

    engine::Image* img = nullptr;
    engine::Object* UiInput = nullptr;
    engine::Object* shoppopup = nullptr;
    engine::Object* cameraStart = nullptr;

    // True once the game scene has handed over to play (and again after a map switch).
    bool isLoaded = false;
    // Set by the fallback when the map's enemies are late.
    bool canLoad = false;

    static constexpr float kStartFill = 0.8f;
    static constexpr float kShopWaitSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr float kEnemyFallbackSeconds = 5.0f;
    static constexpr float kBeforeHandOverSeconds = 0.3f;
    static constexpr float kMapSwitchSeconds = 0.4f;
    static constexpr float kMapSwitchEndSeconds = 0.1f;

    // Shows the overlay for a map switch within the scene.
    void LoadMap();
    // Hides the overlay at once.
    void TurnOffLoading();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Ie_HandOver();
    engine::Routine Ie_EnemyFallback();
    engine::Routine Ie_LoadMap();
    void HandOver();
    static bool EnemiesReady();
};
