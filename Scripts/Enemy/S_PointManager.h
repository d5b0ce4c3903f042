#pragma once
// An enemy spawn zone: while its spawning runs it asks the map controller for activity
// slots and places a pooled racer every 2 s; it also places racers that respawn.
#include <vector>

#include "Scripts/Enemy/MC_InforPoin.h"
#include "engine/core/Component.h"

class S_AiController;
class S_PointCheck;

class S_PointManager : public engine::Component {
public:
    std::vector<S_PointCheck*> points;
    int idPoint = 0;
    // At least one.
    std::vector<MC_InforPoin> InforPoins;
    std::vector<S_AiController*> listAis;
    // Half-width of the random sideways scatter.
    float randomPos = 5.0f;
    bool isInit = false;
    bool isRegister = false;

    static constexpr float kFirstSpawnSeconds = 1.0f;
    static constexpr float kSpawnGapSeconds = 2.0f;

    // Times StartMoveAi began spawning, for tests.
    int spawnRuns = 0;

    void InitPoint();
    void StartMoveAi();
    void InitAiAgain(S_AiController* ai);
    void SetIdPoint();
    void CreateAi(S_AiController* aiController, int currentMap);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Ie_Spawn();
    void Place(S_AiController& ai);
};
