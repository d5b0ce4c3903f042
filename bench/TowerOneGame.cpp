/*
 * Boots the game on a counting preference store, ticks it until loading is done or the time limit
 * passes, then lets the autopilot play the warm-up. EventMarks gives a running total to compare
 * before and after a frame. The store and the log setting are global, so two of these objects must
 * not overlap.
 */
#include "bench/TowerOneGame.h"

#include <filesystem>

#include "Scenes/game/GameContent.h"
#include "Scenes/game/GameSceneRefs.h"
#include "Scenes/game/GameScenes.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_LoadingUi.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "platform/analytics/AnalyticsStandIn.h"
#include "platform/attribution/AttributionStandIn.h"

namespace bench {
namespace {

// A scene that has not handed over to play by then never will.
constexpr double kHandOverLimit = 60.0;

std::filesystem::path ScratchDirectory(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

long long EventMarks(const CountingPrefStore& prefs) {
    long long marks = prefs.writes;
    // Another implementation, or none, fails the cast and adds nothing. Dropped events count too,
    // so an event that left no line still changes the total.
    if (auto* a = dynamic_cast<platform::AnalyticsStandIn*>(platform::Analytics::Current()))
        marks += static_cast<long long>(a->Lines().size()) + a->DroppedEvents();
    if (auto* a = dynamic_cast<platform::AttributionStandIn*>(platform::Attribution::Current()))
        marks += static_cast<long long>(a->Lines().size());
    return marks;
}

TowerOneGame::TowerOneGame(double warmUpSeconds) {
    engine::Logger::SetStderr(false);
    // Set before the engine exists, so that preferences touched during loading go to this store.
    engine::Prefs::SetStore(&prefs);
    S_SavePref::SetIdMap(0);
    engine = std::make_unique<engine::Engine>();
    GameSceneOptions options;
    options.dataDirectory = ScratchDirectory("fivetowers-bench");
    RegisterGameScenes(*engine, options);
    engine->LoadScene(0);
    while (!(S_LoadingUi::Ins && S_LoadingUi::Ins->isLoaded) && engine->time().time < kHandOverLimit)
        engine->Tick();
    auto* refs = engine->FindObjectOfType<GameSceneRefs>();
    // Without the scene's refs the pilot stays null, and the warm-up still runs.
    if (refs) {
        pilot = std::make_unique<Autopilot>(*engine, AutopilotRig::FromPlayer(refs->player, S_GameManager::Instance()),
                                            Autopilot::LegsOf(refs->content->towers.front()));
        pilot->Begin(0);
    }
    const double until = engine->time().time + warmUpSeconds;
    while (engine->time().time < until) engine->Tick();
}

TowerOneGame::~TowerOneGame() {
    // The pilot was built on the engine, so it goes first; the store is unhooked after the engine
    // is gone.
    pilot.reset();
    EndGameScenes();
    engine.reset();
    engine::Prefs::SetStore(nullptr);
    engine::Logger::SetStderr(true);
}

}  // namespace bench
