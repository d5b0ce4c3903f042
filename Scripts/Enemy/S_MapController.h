#pragma once
// Knows every map, which one is current and which are unlocked; prepares the current
// map (its markers, its spawn zones and the enemy pool shared by every map of the
// scene); answers checkpoint questions; meters how many racers may be active; and
// opens and closes the mini game.
#include <array>
#include <vector>

#include "Scripts/Data/S_BotDatabaseBabyN.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

class S_AiController;
class S_MapData;
class S_MapFirst;
class S_PointCheckOrder;
class S_PointManager;
class S_SetOrder;
class TelePlayer;

class S_MapController : public engine::Component {
public:
    static S_MapController* Ins;

    // --- maps ---
    std::vector<S_MapFirst*> listMap;
    int currentMap = 0;
    std::vector<int> listMapUnlocked;
    S_MapFirst* mapCur = nullptr;

    // --- the current map's data ---
    S_MapData* ListMap = nullptr;
    std::vector<S_PointManager*> listPointMangers;
    std::vector<S_PointCheckOrder*> listTransformOrders;
    std::vector<engine::Transform*> ListCheckPoints;
    engine::Transform* posGoal = nullptr;
    std::vector<S_AiController*> EnemyWins;

    // --- enemies ---
    // The template the pool is copied from; its root carries S_AiController and S_SetOrder.
    engine::Prefab enemyTemplate;
    S_BotDatabaseBabyN dataName;
    std::vector<S_AiController*> aiControllers;
    std::vector<S_SetOrder*> aiOrders;
    int CountEnemyInit = 0;
    int countAiActivity = 0;
    int MaxAiActivity = 5;
    int idPointCurrent = -1;
    bool isReverse = false;
    bool isLoaded = false;
    bool isLoadEnemy = false;
    bool isCreateEnemy = false;

    // --- mini game ---
    engine::Transform* miniGame = nullptr;
    std::vector<engine::Object*> listMiniGame;
    engine::Transform* posTeleMinigame = nullptr;
    ::TelePlayer* telePlayer = nullptr;
    bool isInMiniGame = false;
    int countBot = 8;
    int botDie = 0;

    engine::Object* parentRwSkin = nullptr;

    static constexpr float kSecondWinEnemySeconds = 0.5f;
    // The mini-game variant each map id shows.
    static constexpr std::array<int, 5> kMiniGameVariant{2, 2, 2, 0, 1};

    int MapMax() const { return static_cast<int>(listMap.size()); }
    int CountPoint() const { return static_cast<int>(listTransformOrders.size()); }
    engine::Transform* goal() const { return posGoal; }

    // --- maps and unlocking ---
    void TurnMap(int idMap, bool isInitSkin);
    void LevelUpMap();
    bool CheckUnlocked(int idMap) const;
    void ShowSuggestMap();
    void RunStartMap(S_MapData* mapData);

    // --- checkpoints ---
    void LoadCheckPoint();
    void TurnCheckpoint(int idCheckPoint);
    void SaveIdOrder(int idOrder);
    // Null only when the map has no markers.
    S_PointCheckOrder* GetCheckPoint(int checkpoint) const;
    // Null only when the map has no checkpoint transforms.
    engine::Transform* GetPointOrder(int checkpoint) const;
    void CheckPointReset(engine::Transform* checkpoint);
    void SetOnMap(int idCheckPoint);

    // --- enemies ---
    void SetOnCheckPoint(int point);
    bool SetAiActivity(int ai, S_AiController*& refAi);
    bool SetAiActivity(int ai);
    S_AiController* GetAi();
    bool IsFullEnemy() const;
    void InitAiAgain(S_AiController* ai);
    void InitEnemy(int idPool);
    engine::Transform* GetPointSpaw(int checkpoint) const;
    void SetWinGame();
    // The spawn zone a map prepared at checkpoint id `id` + 1 starts.
    static int GetIDPointInit(int id);

    // --- mini game ---
    void TelePlayer(::TelePlayer* telePos);
    void TurnMiniGame(bool status);
    void RemovePlayerInMiniGame();
    void SetDieBot();

    void TurnOffrw();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Ie_CreatePool();
    engine::Routine Ie_CreateZones();
    void CreatePool();
    void SetUnlocked(int idMap);
    int IndexOfCheckPoint(const engine::Transform* checkpoint) const;
};
