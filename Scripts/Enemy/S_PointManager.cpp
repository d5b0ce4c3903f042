/*
 * Runs a zone's spawn loop and gives each racer its starting pose and a movement order. The loop
 * and the respawn path both go through Place, which draws the order at random, while CreateAi
 * takes the first order and passes false as the last argument. The loop ends once the map
 * controller is gone or turns a request down.
 */
#include "Scripts/Enemy/S_PointManager.h"

#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Enemy/S_PointCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {
// What a zone without orders hands out: the racer stands where it was placed.
const MC_InforPoin kNoOrder{};
}  // namespace

void S_PointManager::OnEnable() {
    isRegister = false;
}

void S_PointManager::OnDisable() {
    isRegister = false;
}

void S_PointManager::InitPoint() {
    gameObject().SetActive(true);
}

// The flag keeps a second call from running two loops side by side. It stays set when the loop
// ends by itself, so a finished zone starts again only after being disabled or enabled.
void S_PointManager::StartMoveAi() {
    if (isRegister) return;
    isRegister = true;
    ++spawnRuns;
    StartRoutine(Ie_Spawn());
}

engine::Routine S_PointManager::Ie_Spawn() {
    co_await engine::Wait(kFirstSpawnSeconds);
    // Tested again after each wait, because the controller can disappear while the routine is
    // suspended.
    while (S_MapController::Ins) {
        S_AiController* ai = nullptr;
        if (!S_MapController::Ins->SetAiActivity(1, ai)) break;
        // No racer handed out: the slot is used up and the next request comes at once,
        // so an exhausted pool ends the spawning.
        if (!ai) continue;
        Place(*ai);
        co_await engine::Wait(kSpawnGapSeconds);
    }
}

void S_PointManager::Place(S_AiController& ai) {
    const MC_InforPoin* order = &kNoOrder;
    // With three orders the draw is Range(0, 3), which gives index 0, 1 or 2.
    if (InforPoins.empty())
        engine::LogWarning("Spawn zone {} has no movement orders; the racer only stands", idPoint);
    else
        order = &InforPoins[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(InforPoins.size())))];
    ai.initEnemy(transform(), *order, transform().rotation(), randomPos, true);
}

void S_PointManager::InitAiAgain(S_AiController* ai) {
    if (ai) Place(*ai);
}

void S_PointManager::SetIdPoint() {
    if (isInit) return;
    isInit = true;
    for (S_PointCheck* point : points)
        if (point) point->IdPoinCheck = idPoint;
}

void S_PointManager::CreateAi(S_AiController* aiController, int currentMap) {
    if (!aiController) return;
    listAis.push_back(aiController);
    aiController->initEnemy(transform(), InforPoins.empty() ? kNoOrder : InforPoins.front(), transform().rotation(),
                            randomPos, false);
}
