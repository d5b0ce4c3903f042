/*
 * Keeps the saved map and checkpoint progress in step with the scene, and prepares a map in
 * stages. RunStartMap hands the controller to the map data, then two routines wait on flags: the
 * pool is built and the markers are lit first, the zones are set up and one is started after that.
 * Zones draw racers from the shared pool, while countAiActivity meters how many may be active. The
 * mini game uses the same object to move the player in and out and to count fallen bots.
 */
#include "Scripts/Enemy/S_MapController.h"

#include <algorithm>
#include <cctype>

#include "API/LogEvent/Scripts/LogEventManager.h"
#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Enemy/S_PointManager.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/S_MapData.h"
#include "Scripts/Gameplay/S_MapFirst.h"
#include "Scripts/Gameplay/TelePlayer.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/Player/S_PointCheckOrder.h"
#include "Scripts/Player/S_SetOrder.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_PopupManager.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

S_MapController* S_MapController::Ins = nullptr;

namespace {
// Spawn zone started when a map is prepared at checkpoint id c, indexed by c - 1 from 1.
constexpr std::array<int, 29> kZoneByPoint{10, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 6, 6,
                                           9, 7, 8, 9, 9, 9, 12, 12, 13, 13, 14, 14, 14, 15};
constexpr int kZoneOtherwise = 9;

// Needs a count of at least 1: with 0 the upper bound would be -1, below the lower one, which
// std::clamp doesn't allow. Callers test for an empty list first.
int ClampIndex(int index, std::size_t count) {
    return std::clamp(index, 0, static_cast<int>(count) - 1);
}

std::string Lower(std::string text) {
    // The cast to unsigned char is required, because tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII text.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

void S_MapController::Awake() {
    Ins = this;
    // Set before TurnMap so that the saved map counts as already current, and startup skips the
    // unlocking and skin steps. A saved id beyond the last map is clamped there and then does
    // count as a change.
    currentMap = S_SavePref::GetIdMap();
    // Loaded before TurnMap, which may add a flag and save the whole list back.
    listMapUnlocked = S_SavePref::GetDataListMapUnlocked();
    TurnMap(currentMap, false);
}

void S_MapController::OnDestroy() {
    // A newer controller may already have taken the slot, and it must not be cleared from here.
    if (Ins == this) Ins = nullptr;
}

// --- maps and unlocking ---

void S_MapController::TurnMap(int idMap, bool isInitSkin) {
    // -1 stands for the current map, which refreshes the maps without changing the selection.
    if (idMap == -1) idMap = currentMap;
    if (listMap.empty()) {
        engine::LogWarning("MapController: the scene lists no maps");
        return;
    }
    idMap = std::clamp(idMap, 0, MapMax() - 1);
    S_SavePref::SetIdMap(idMap);
    for (int i = 0; i < MapMax(); ++i)
        if (listMap[static_cast<std::size_t>(i)]) listMap[static_cast<std::size_t>(i)]->InitMap(i == idMap);
    // Past this point the selection has really changed. Selecting the current map again still
    // saves the id and runs InitMap on the maps, but unlocks nothing.
    if (idMap == currentMap) return;
    currentMap = idMap;
    SetUnlocked(idMap);
    if (isInitSkin) {
        S_ShopProcess* shop = S_GameManager::Instance()->ShopProcess;
        if (shop) shop->InitSkinInMap(listMap[static_cast<std::size_t>(idMap)]);
    }
}

void S_MapController::SetUnlocked(int idMap) {
    if (idMap < 0) return;
    // A stored list shorter than the maps grows, locked, up to this map.
    if (idMap >= static_cast<int>(listMapUnlocked.size())) {
        engine::LogWarning("MapController: the unlock list holds {} flags; map id {} extends it",
                           listMapUnlocked.size(), idMap);
        // With 3 stored flags and map id 5 the list grows to 6: ids 3 and 4 stay locked, and 5 is
        // unlocked below.
        listMapUnlocked.resize(static_cast<std::size_t>(idMap) + 1, 0);
    }
    listMapUnlocked[static_cast<std::size_t>(idMap)] = 1;
    S_SavePref::SetDataListMapUnlocked(listMapUnlocked);
}

void S_MapController::LevelUpMap() {
    if (listMap.empty()) return;
    // Wraps from the last map to the first: with 5 maps, 4 leads to 0. This changes the stored
    // selection alone; InitMap is not called here.
    currentMap = (currentMap + 1) % MapMax();
    SetUnlocked(currentMap);
    S_SavePref::SetIdMap(currentMap);
}

bool S_MapController::CheckUnlocked(int idMap) const {
    return idMap >= 0 && idMap < static_cast<int>(listMapUnlocked.size()) &&
           listMapUnlocked[static_cast<std::size_t>(idMap)] == 1;
}

// Offers the locked map with the lowest id, and shows nothing when all are unlocked.
void S_MapController::ShowSuggestMap() {
    for (int id = 0; id < MapMax(); ++id) {
        if (CheckUnlocked(id)) continue;
        if (S_PopupManager::Ins) S_PopupManager::Ins->ShowPopup(PopupName::unlockMap, false, true, {id});
        return;
    }
}

// --- preparing a map ---

void S_MapController::RunStartMap(S_MapData* mapData) {
    if (!mapData) return;
    ListMap = mapData;
    // The flags go down before the new data is set, so that the routines started below wait for
    // this map's stages and not for those of the previous one.
    isLoaded = false;
    isLoadEnemy = false;
    isCreateEnemy = false;
    mapCur = mapData->GetComponent<S_MapFirst>();
    mapData->SetData(*this);
    isLoaded = true;
    StartRoutine(Ie_CreatePool());
    StartRoutine(Ie_CreateZones());
}

engine::Routine S_MapController::Ie_CreatePool() {
    co_await engine::WaitUntil([this] { return isLoaded; });
    // The pool outlives a map change, so it is built just when empty. Markers belong to the map
    // and are reloaded each time.
    if (aiControllers.empty()) CreatePool();
    isLoadEnemy = true;
    LoadCheckPoint();
}

void S_MapController::CreatePool() {
    if (!enemyTemplate) {
        engine::LogWarning("MapController: no enemy template; the maps run without racers");
        return;
    }
    aiControllers.reserve(static_cast<std::size_t>(MaxAiActivity));
    for (int i = 0; i < MaxAiActivity; ++i) {
        engine::Object& enemy = enemyTemplate.Instantiate(engine::Vector3(0.0f), engine::Quaternion());
        enemy.SetActive(false);
        S_AiController* ai = enemy.GetComponent<S_AiController>();
        if (!ai) {
            engine::LogWarning("MapController: the enemy template has no racer controller");
            engine::Object::Destroy(&enemy);
            return;
        }
        aiControllers.push_back(ai);
        S_SetOrder* order = enemy.GetComponent<S_SetOrder>();
        // A missing component is stored as null so that aiOrders keeps the same indices as
        // aiControllers.
        aiOrders.push_back(order);
        if (order) order->SetNameAI(Lower(dataName.GetNameRandom()));
    }
}

engine::Routine S_MapController::Ie_CreateZones() {
    // isLoadEnemy is raised after the pool step, so InitPoint runs once the racers have been
    // created.
    co_await engine::WaitUntil([this] { return isLoaded && isLoadEnemy; });
    for (S_PointManager* zone : listPointMangers)
        if (zone) zone->InitPoint();
    // Forgets the previous map's zone; otherwise SetOnCheckPoint would ignore the new map's zone
    // whenever both have the same number.
    idPointCurrent = -1;
    isCreateEnemy = true;
    // Saved checkpoint 5 passes 4, which reads the table's fourth entry and gives zone 1.
    // Checkpoint 1 passes 0, which is outside the table and gives the fallback zone.
    if (!listPointMangers.empty()) SetOnCheckPoint(GetIDPointInit(S_SavePref::GetIdCheckPoint() - 1));
}

int S_MapController::GetIDPointInit(int id) {
    if (id >= 1 && id <= static_cast<int>(kZoneByPoint.size())) return kZoneByPoint[static_cast<std::size_t>(id - 1)];
    return kZoneOtherwise;
}

// --- checkpoints ---

void S_MapController::LoadCheckPoint() {
    const int c = S_SavePref::GetIdCheckPoint();
    for (int i = 0; i < CountPoint(); ++i) {
        S_PointCheckOrder* marker = listTransformOrders[static_cast<std::size_t>(i)];
        if (!marker) continue;
        marker->order = i + 1;
        // Marker orders start at 1 while i starts at 0, so a saved checkpoint of 3 lights the
        // markers with orders 1, 2 and 3.
        marker->TurnCheckpoint(i < c);
    }
    TurnMiniGame(false);
}

void S_MapController::TurnCheckpoint(int idCheckPoint) {
    if (idCheckPoint < 1 || idCheckPoint > CountPoint()) return;
    if (S_PointCheckOrder* marker = listTransformOrders[static_cast<std::size_t>(idCheckPoint - 1)])
        marker->TurnCheckpoint(true);
}

void S_MapController::SaveIdOrder(int idOrder) {
    // 0 is a valid value meaning no checkpoint reached: it is saved, and TurnCheckpoint then
    // ignores it.
    idOrder = std::clamp(idOrder, 0, CountPoint());
    S_SavePref::SetIdCheckPoint(idOrder);
    TurnCheckpoint(idOrder);
}

S_PointCheckOrder* S_MapController::GetCheckPoint(int checkpoint) const {
    if (listTransformOrders.empty()) return nullptr;
    // Ids count from 1 here, so 0 and 1 both give the first marker, and an id past the end gives
    // the last.
    return listTransformOrders[static_cast<std::size_t>(ClampIndex(checkpoint - 1, listTransformOrders.size()))];
}

engine::Transform* S_MapController::GetPointOrder(int checkpoint) const {
    if (ListCheckPoints.empty()) return nullptr;
    // The id is used as the index without a shift, unlike in GetCheckPoint: 3 gives the fourth
    // transform.
    return ListCheckPoints[static_cast<std::size_t>(ClampIndex(checkpoint, ListCheckPoints.size()))];
}

int S_MapController::IndexOfCheckPoint(const engine::Transform* checkpoint) const {
    const auto it = std::find(ListCheckPoints.begin(), ListCheckPoints.end(), checkpoint);
    return it == ListCheckPoints.end() ? -1 : static_cast<int>(it - ListCheckPoints.begin());
}

void S_MapController::CheckPointReset(engine::Transform* checkpoint) {
    // A transform that isn't in the list gives -1, which clears the current zone and starts none.
    SetOnCheckPoint(IndexOfCheckPoint(checkpoint));
}

void S_MapController::SetOnMap(int idCheckPoint) {
    if (mapCur) mapCur->TurnZone(std::max(idCheckPoint, 0));
}

// --- enemies ---

void S_MapController::SetOnCheckPoint(int point) {
    // Reaching the same point again must not start its zone a second time.
    if (point == idPointCurrent) return;
    idPointCurrent = point;
    if (point >= 1 && point < static_cast<int>(listPointMangers.size()))
        if (S_PointManager* zone = listPointMangers[static_cast<std::size_t>(point)]) zone->StartMoveAi();
}

// Changes the count by ai and, while below the limit, also fetches a free racer. The result tells
// that there was room, not that a racer was found: refAi may come back null, and it is left
// untouched when the limit is reached.
bool S_MapController::SetAiActivity(int ai, S_AiController*& refAi) {
    int c = countAiActivity;
    if (ai < 0) {
        c += ai;
        countAiActivity = c;
    }
    if (c < MaxAiActivity) {
        if (ai > 0) countAiActivity = c + ai;
        refAi = GetAi();
    }
    return c < MaxAiActivity;
}

// A release reports whether there is room after it, a request whether there was room before it.
// With a limit of 5 and 5 active, -1 gives true and leaves 4, the next +1 gives true and makes 5,
// and another +1 gives false and changes nothing.
bool S_MapController::SetAiActivity(int ai) {
    if (ai < 0) {
        countAiActivity += ai;
        return countAiActivity < MaxAiActivity;
    }
    const bool below = countAiActivity < MaxAiActivity;
    if (below) countAiActivity += ai;
    return below;
}

// Picks the first racer not marked IsRegister but doesn't set that mark itself, so a second call
// before it is set returns the same racer and counts it again.
S_AiController* S_MapController::GetAi() {
    for (S_AiController* ai : aiControllers) {
        if (!ai || ai->IsRegister) continue;
        ++CountEnemyInit;
        return ai;
    }
    return nullptr;
}

bool S_MapController::IsFullEnemy() const {
    return CountEnemyInit == static_cast<int>(aiControllers.size());
}

void S_MapController::InitAiAgain(S_AiController* ai) {
    const int c = S_SavePref::GetIdCheckPoint();
    const int r = isReverse ? 1 : 0;
    // Flips on each call, even one that returns below, so restarts alternate between the zone at
    // the checkpoint and the one before it: with c at 4 the zones are 4, 3, 4. Clamping keeps c =
    // 0 on the first zone.
    isReverse = !isReverse;
    if (countAiActivity >= MaxAiActivity || listPointMangers.empty()) return;
    // The slot is taken before the zone restarts the racer, so the count already includes it
    // during that call.
    ++countAiActivity;
    if (S_PointManager* zone = listPointMangers[static_cast<std::size_t>(ClampIndex(c - r, listPointMangers.size()))])
        zone->InitAiAgain(ai);
}

void S_MapController::InitEnemy(int idPool) {
    if (idPool < 0 || idPool >= static_cast<int>(listPointMangers.size())) return;
    if (S_PointManager* zone = listPointMangers[static_cast<std::size_t>(idPool)]) zone->gameObject().SetActive(true);
}

engine::Transform* S_MapController::GetPointSpaw(int checkpoint) const {
    if (listPointMangers.empty()) return nullptr;
    S_PointManager* zone = listPointMangers[static_cast<std::size_t>(ClampIndex(checkpoint, listPointMangers.size()))];
    return zone ? &zone->transform() : nullptr;
}

void S_MapController::SetWinGame() {
    if (EnemyWins.empty()) return;
    if (EnemyWins[0]) EnemyWins[0]->SetMoveWin();
    if (EnemyWins.size() < 2) return;
    // The pointer is copied now, so later changes to EnemyWins don't affect who moves when the
    // delay ends.
    S_AiController* second = EnemyWins[1];
    Invoke("SecondWinEnemy", kSecondWinEnemySeconds, [second] {
        if (second) second->SetMoveWin();
    });
}

// --- mini game ---

void S_MapController::TelePlayer(::TelePlayer* telePos) {
    // A second entry is refused while inside, since it would replace the way back and reset the
    // count of fallen bots.
    if (isInMiniGame || !telePos) return;
    telePlayer = telePos;
    S_PlayerProcessing* player = S_GameManager::Instance()->playerBehaviour;
    if (player && posTeleMinigame) player->transform().SetPosition(posTeleMinigame->position());
    TurnMiniGame(true);
    botDie = 0;
}

void S_MapController::TurnMiniGame(bool status) {
    if (miniGame) miniGame->gameObject().SetActive(status);
    isInMiniGame = status;
    // All variants go off first, so at most one is showing afterwards. Map 3 shows variant 0, map
    // 4 variant 1, and a map id of 5 or more has no entry and shows none.
    for (engine::Object* variant : listMiniGame)
        if (variant) variant->SetActive(false);
    if (status && currentMap >= 0 && currentMap < static_cast<int>(kMiniGameVariant.size())) {
        const auto variant = static_cast<std::size_t>(kMiniGameVariant[static_cast<std::size_t>(currentMap)]);
        if (variant < listMiniGame.size() && listMiniGame[variant]) listMiniGame[variant]->SetActive(true);
    }
    if (engine::Object* mission = S_GameManager::Instance()->uiMission) mission->SetActive(status);
    if (status && LogEventManager::Ins) {
        const float played = engine::Time::time() - S_SavePref::GetTimePlay();
        LogEventManager::Ins->LogAnalyticsEvent(
            "play_minigame", {{"level", S_SavePref::GetIdLvMap()}, {"time_played", std::to_string(played)}});
    }
}

void S_MapController::RemovePlayerInMiniGame() {
    S_PlayerProcessing* player = S_GameManager::Instance()->playerBehaviour;
    // The player goes back to the start position of the teleporter that TelePlayer stored on
    // entry; without one the player stays in place, but the mini game still closes.
    if (player && telePlayer && telePlayer->PosStart()) player->transform().SetPosition(telePlayer->PosStart()->position());
    TurnMiniGame(false);
    if (telePlayer) telePlayer->SetOffMap();
}

void S_MapController::SetDieBot() {
    ++botDie;
    // With the default of 8, the first seven deaths return here and the eighth wins the mini game
    // for the player.
    if (botDie < countBot) return;
    if (S_PlayerProcessing* player = S_GameManager::Instance()->playerBehaviour) player->SetWin(true);
}

void S_MapController::TurnOffrw() {
    if (parentRwSkin) parentRwSkin->SetActive(false);
}
