#include "Scenes/game/GameScenes.h"

#include "Scenes/ServiceSetup.h"
#include "Scenes/boot/BootScene.h"
#include "Scenes/game/GameContent.h"
#include "Scenes/game/GameScene.h"
#include "engine/core/Engine.h"

void RegisterGameScenes(engine::Engine& engine, const GameSceneOptions& options) {
    ServiceOptions services;
    services.adsFile = options.adsFile;
    services.remoteConfig = options.remoteConfig;
    services.dataDirectory = options.dataDirectory;
    services.windowed = options.windowed;
    // Goes first because the boot builder captures the result.
    engine::Json ads = ServiceSetup::InstallStandIns(engine, services);
    engine.RegisterScene(BootScene::kBuildIndex, BootScene::kName,
                         [ads](engine::Engine& e) { BootScene::Build(e, ads); });
    // The towers are read once; every load of the game scene builds from them.
    std::shared_ptr<const GameContent> content =
        options.content ? options.content : GameContent::Load(options.gameFile);
    // The captured pointer shares ownership, which keeps the towers alive between loads.
    engine.RegisterScene(GameScene::kBuildIndex, GameScene::kName,
                         [content](engine::Engine& e) { GameScene::Build(e, content); });
}

void EndGameScenes() {
    ServiceSetup::UninstallStandIns();
}
