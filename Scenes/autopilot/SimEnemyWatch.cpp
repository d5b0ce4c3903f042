/*
 * Turns the enemies' current state into counts of events by comparing each frame with the one
 * before. Begin has to come first, once the map controller exists, since it takes hold of that
 * controller and lists the tower's police. Observe then picks up new racers and updates the
 * counts.
 */
#include "Scenes/autopilot/SimEnemyWatch.h"

#include "Scenes/game/GameSceneRefs.h"
#include "Scenes/towers/TowerGeometry.h"
#include "Scripts/Enemy/ProcessBotPolice/S_Movement.h"
#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Enemy/S_MapController.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace {
// The pool never holds more racers than this; reserved once so watching never allocates.
constexpr std::size_t kRacerRoom = 64;
}  // namespace

void SimEnemyWatch::Begin(const GameSceneRefs& refs, const TowerData& tower) {
    maps_ = S_MapController::Ins;
    line_ = tower.goal.lineGoal;
    // Racers are tested by their world position, so the box centre is moved into world space too.
    line_.center = tower.WorldPoint(line_.center);
    racers_.reserve(kRacerRoom);
    const auto map = static_cast<std::size_t>(tower.mapId);
    // A map id outside the list, negative ones included, leaves the police empty and their counts
    // at zero.
    if (map < refs.towers.size())
        for (const PoliceParts& p : refs.towers[map].police.parts) police_.push_back(p.movement);
    chasing_.assign(police_.size(), false);
    counts_.police = static_cast<int>(police_.size());
}

// Racers the pool has made since the last frame.
void SimEnemyWatch::Adopt() {
    if (!maps_) return;
    // Entry i here stands for controller i, which holds as long as the pool only adds at its end.
    for (std::size_t i = racers_.size(); i < maps_->aiControllers.size() && racers_.size() < kRacerRoom; ++i)
        racers_.push_back(Racer{maps_->aiControllers[i]});
}

void SimEnemyWatch::Observe() {
    Adopt();
    for (Racer& r : racers_) {
        if (!r.ai) continue;
        const bool active = r.ai->gameObject().activeInHierarchy();
        const bool finished = active && TowerGeometry::Contains(line_, r.ai->transform().position());
        // Each sum adds 1 only when a state is on now and was off last frame, so the stored flags
        // must be overwritten after these lines.
        counts_.racersPlaced += active && !r.active;
        counts_.racersSlapped += r.ai->isSlapping && !r.slapped;
        counts_.racersRecycled += r.ai->isDie && !r.dead;
        counts_.racersFinished += finished && !r.finished;
        r.active = active;
        r.slapped = r.ai->isSlapping;
        r.dead = r.ai->isDie;
        // Once across, a racer is not counted again until it is placed anew.
        r.finished = active && (finished || r.finished);
    }
    for (std::size_t i = 0; i < police_.size(); ++i) {
        const bool chasing = police_[i] && police_[i]->isRunTarget;
        counts_.policeChases += chasing && !chasing_[i];
        chasing_[i] = chasing;
    }
}
