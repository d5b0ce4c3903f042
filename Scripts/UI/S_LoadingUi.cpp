/*
 * Runs the overlay through two waiting routines: one started by Start for the scene's first load,
 * one started by LoadMap for a map switch. Both drop isLoaded while they wait and raise it before
 * the overlay is deactivated; the menu's delayed start polls that flag through Ins. The first load
 * also starts a fallback routine that raises canLoad, so late enemies cannot hold it up for good.
 * A map switch has no such limit.
 */
#include "Scripts/UI/S_LoadingUi.h"

#include "API/LogEvent/Scripts/LogEventManager.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Game/S_MapManager.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

S_LoadingUi* S_LoadingUi::Ins = nullptr;

namespace {
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

S_ShopProcess* Shop() {
    S_GameController* controller = S_GameController::Instance();
    return controller ? controller->shopSkin : nullptr;
}

S_MapManager* FlowController() {
    S_GameManager* hub = S_GameManager::Instance();
    return hub ? hub->mapMana : nullptr;
}
}  // namespace

void S_LoadingUi::Awake() {
    Ins = this;
}

void S_LoadingUi::OnDestroy() {
    // Another overlay may have registered itself since, so the pointer is cleared only by its
    // current owner.
    if (Ins == this) Ins = nullptr;
}

void S_LoadingUi::Start() {
    StartRoutine(Ie_HandOver());
}

bool S_LoadingUi::EnemiesReady() {
    return S_MapController::Ins && S_MapController::Ins->isCreateEnemy;
}

engine::Routine S_LoadingUi::Ie_HandOver() {
    isLoaded = false;
    if (img) img->fillAmount = kStartFill;
    if (cameraStart) cameraStart->SetActive(true);
    co_await engine::EndOfFrame();

    // The shop and the flow controller are scene pieces: without them there is nothing
    // to wait for.
    if (S_ShopProcess* shop = Shop()) shop->GetDataSkin();
    co_await engine::Wait(kShopWaitSeconds);
    // Both pieces are looked up again on each check, so one that appears or goes away during the
    // wait is taken into account.
    co_await engine::WaitUntil([] {
        S_ShopProcess* shop = Shop();
        S_MapManager* flow = FlowController();
        return (!shop || shop->isGetdataDone) && (!flow || flow->IsLoaded());
    });
    co_await engine::Wait(kSettleSeconds);

    // The fallback's clock starts only here, so time spent waiting for the shop and the flow
    // controller does not count against the enemies.
    StartRoutine(Ie_EnemyFallback());
    co_await engine::WaitUntil([this] { return EnemiesReady() || canLoad; });
    co_await engine::Wait(kBeforeHandOverSeconds);

    if (cameraStart) cameraStart->SetActive(false);
    co_await engine::EndOfFrame();
    HandOver();
}

void S_LoadingUi::HandOver() {
    isLoaded = true;
    if (UiInput) UiInput->SetActive(true);
    S_SavePref::SetRunNow(false);
    if (S_MapManager* flow = FlowController()) flow->Rw_ContinueGame();
    S_SavePref::RunMainMapAgain(false);
    if (shoppopup) shoppopup->SetActive(true);

    const std::string level = S_SavePref::GetIdLvMap();
    engine::Log("StartLevel {}", level);
    if (LogEventManager::Ins)
        LogEventManager::Ins->LogAnalyticsEvent(
            "level_start", {{"level", level}, {"map_id", S_SavePref::GetIdMapEvent()}, {"time_played", "0"}});
    // Last: the routine running this ends with the object.
    gameObject().SetActive(false);
}

engine::Routine S_LoadingUi::Ie_EnemyFallback() {
    co_await engine::Wait(kEnemyFallbackSeconds);
    // A hand-over that finishes first ends this wait with the object. This check covers enemies
    // that became ready just before the limit, while the hand-over is still in its last short
    // waits.
    if (EnemiesReady()) co_return;
    canLoad = true;
    S_MapController* map = S_MapController::Ins;
    const bool loaded = map && map->isLoaded;
    const bool loadEnemy = map && map->isLoadEnemy;
    engine::LogWarning("Loading: the map's enemies are not ready after {} s; going on without them",
                       kEnemyFallbackSeconds);
    // isCreateEnemy is always sent as False, because the routine has already returned if it was
    // true.
    if (LogEventManager::Ins)
        LogEventManager::Ins->LogAnalyticsEvent("loadFirstGame", {{"isLoaded", TrueFalse(loaded)},
                                                                  {"isLoadEnemy", TrueFalse(loadEnemy)},
                                                                  {"isCreateEnemy", TrueFalse(false)}});
}

void S_LoadingUi::LoadMap() {
    // HandOver left the object inactive, and routines end with their object, so it must be active
    // before the routine starts.
    gameObject().SetActive(true);
    StartRoutine(Ie_LoadMap());
}

engine::Routine S_LoadingUi::Ie_LoadMap() {
    isLoaded = false;
    if (img) img->fillAmount = 0.0f;
    engine::Log("Loading1");
    co_await engine::Wait(kMapSwitchSeconds);
    // The menu turns the map right after calling LoadMap; the fixed wait above keeps this flag
    // from being read before that call.
    co_await engine::WaitUntil([] { return EnemiesReady(); });
    co_await engine::Wait(kMapSwitchEndSeconds);
    engine::Log("Loading2");
    // The scene is playing again: deferred starts enabled from here on must not wait for
    // a scene load that may never come.
    isLoaded = true;
    gameObject().SetActive(false);
}

void S_LoadingUi::TurnOffLoading() {
    gameObject().SetActive(false);
}
