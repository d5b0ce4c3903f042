/*
 * Boots the registered game scenes on an in-memory preference store and ticks them until the
 * loading overlay reports loaded or the time limit passes, then lets a test advance by seconds.
 */
#include "support/GameSceneRun.h"

#include <utility>

#include "Scenes/game/GameSceneRefs.h"
#include "Scenes/game/GameScenes.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_LoadingUi.h"
#include "engine/prefs/Prefs.h"

namespace game {
namespace {
constexpr double kHandOverLimit = 60.0;
constexpr float kFramesPerSecond = 60.0f;
}  // namespace

GameSceneRun::GameSceneRun(std::shared_ptr<const GameContent> content, const std::function<void()>& prepare) {
    // The store goes in first, so the tutorial flags and whatever prepare saves are in place
    // before scene 0 loads.
    engine::Prefs::SetStore(&prefs);
    engine = std::make_unique<engine::Engine>();
    engine->MakeCurrent();
    S_SavePref::SetTutorial(1);
    S_SavePref::ShowTutorialSlap(true);
    if (prepare) prepare();
    GameSceneOptions options;
    options.content = std::move(content);
    options.dataDirectory = dir.Path();
    RegisterGameScenes(*engine, options);
    engine->LoadScene(0);
    while (!(S_LoadingUi::Ins && S_LoadingUi::Ins->isLoaded) && engine->time().time < kHandOverLimit) engine->Tick();
    refs = engine->FindObjectOfType<GameSceneRefs>();
}

GameSceneRun::~GameSceneRun() {
    EndGameScenes();
    // The engine goes while its store is still installed; the store is a member and outlives this
    // body.
    engine.reset();
    engine::Prefs::SetStore(nullptr);
}

void GameSceneRun::Seconds(float seconds) {
    // A part of a frame is dropped: 0.99 seconds is 59.4 frames, so 59 run.
    for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) engine->Tick(1.0f / kFramesPerSecond);
}

}  // namespace game
