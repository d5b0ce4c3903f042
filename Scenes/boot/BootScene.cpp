/*
 * Builds the boot scene: the service managers first, then, in one batch, a canvas with background
 * and progress bar, and the loader that is handed the bar.
 */
#include "Scenes/boot/BootScene.h"

#include "Scenes/ServiceSetup.h"
#include "Scenes/game/SceneUi.h"
#include "Scripts/Gameplay/S_LoadingGame.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

S_LoadingGame& BootScene::Build(engine::Engine& engine, const engine::Json& adsConfig) {
    ServiceSetup::CreateManagers(engine, adsConfig);
    engine.BeginBatch();
    engine::Object& canvas = SceneUi::Canvas(engine, "BootCanvas");
    SceneUi::Picture(engine, "Background", "boot_background", canvas.transform());
    engine::Image& bar = SceneUi::Picture(engine, "LoadingBar", "boot_bar", canvas.transform(), true);
    bar.raycastTarget = false;
    auto* loader = engine.CreateObject("LoadingGame").AddComponent<S_LoadingGame>();
    // Set before the batch ends, so the loader has its bar when it wakes.
    loader->fillAmount = &bar;
    engine.EndBatch();
    return *loader;
}
