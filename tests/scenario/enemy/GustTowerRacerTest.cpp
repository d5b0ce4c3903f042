// Racers on the shipped Gust Tower: placed by a spawn zone as the game places them, they
// run the stretch after it on their own and with the steering volumes the tower lays
// along its routes, and reach the next checkpoint alive.
#include <gtest/gtest.h>

#include "Scenes/prefabs/RacerPrefab.h"
#include "Scenes/towers/TowerFile.h"
#include "Scenes/towers/TowerGeometry.h"
#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Enemy/S_AiProcessState.h"
#include "Scripts/Enemy/S_PointManager.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "scenario/towers/TowerWorld.h"

namespace {

// A stretch is about 100 long; racers run 10 a second and wait for nothing.
constexpr int kStretchFrames = 60 * 25;

}  // namespace

TEST(GustTowerRacers, AZoneRacerRunsTheNextStretchToItsCheckpoint) {
    struct Case {
        const char* stretch;
        int zone;  // the zone at checkpoint zone + 1; the stretch leads to the checkpoint after
    } cases[] = {
        {"gaps up and down, two ledges", 19},
        {"ledges up to 4 high and a gap", 10},
        {"a climbable wall and a ledge", 1},
        {"slide bars between gaps and ledges", 2},
        {"a corner onto a moving platform", 3},
        {"a fan up onto a block", 4},
        {"a sprung trap, a jump pad and a slide", 5},
        {"a flat patrolled stretch ending in stairs", 9},
        {"a teleport's dead end", 18},
    };
    const TowerData& tower = GustTower();
    for (const Case& k : cases) {
        TowerWorld w(tower);
        w.engine.BeginBatch();
        RacerParts r = RacerPrefab::Build(w.engine);
        r.root->SetActive(false);
        w.engine.EndBatch();
        w.build.zones[static_cast<std::size_t>(k.zone)]->InitAiAgain(r.controller);
        const TowerBox next = [&] {
            TowerBox b = tower.checkpoints[static_cast<std::size_t>(k.zone + 1)].volume;
            b.center = tower.WorldPoint(b.center);
            return b;
        }();
        const bool reached = w.world.FramesUntil(
            [&] { return r.state->isDie || TowerGeometry::Contains(next, r.root->transform().position()); },
            kStretchFrames);
        const engine::Vector3 at = r.root->transform().position();
        EXPECT_TRUE(reached) << k.stretch << " ends at " << at.x << ", " << at.y << ", " << at.z;
        EXPECT_FALSE(r.state->isDie) << k.stretch << " ends at " << at.x << ", " << at.y << ", " << at.z;
    }
}
