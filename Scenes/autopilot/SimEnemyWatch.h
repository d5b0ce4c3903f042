#pragma once
// Counts what the enemies did during a run, by watching their components' own state
// each frame (read only): racers placed, slapped, recycled and across the goal line,
// and police chases begun.
#include <vector>

#include "Scenes/towers/TowerData.h"

class GameSceneRefs;
class S_AiController;
class S_MapController;
class S_Movement;

struct SimEnemyCounts {
    int racersPlaced = 0;
    int racersSlapped = 0;
    int racersRecycled = 0;
    int racersFinished = 0;
    int police = 0;
    int policeChases = 0;
};

class SimEnemyWatch {
public:
    // The tower whose goal line finishes racers; its police are counted.
    void Begin(const GameSceneRefs& refs, const TowerData& tower);
    void Observe();
    const SimEnemyCounts& counts() const { return counts_; }

private:
    struct Racer {
        const S_AiController* ai = nullptr;
        bool active = false, slapped = false, dead = false, finished = false;
    };
    void Adopt();

    const S_MapController* maps_ = nullptr;
    TowerBox line_;
    std::vector<Racer> racers_;
    std::vector<const S_Movement*> police_;
    std::vector<bool> chasing_;
    SimEnemyCounts counts_;
};
