/*
 * Measures five pools on each call, raises their stored peaks and reports the first one over its
 * bound.
 */
#include "Scenes/soak/SoakPoolWatch.h"

#include <fmt/format.h>

#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineFramePool.h"
#include "engine/physics/BulletBlockPool.h"
#include "engine/tween/TweenService.h"

namespace {

// Counts only panels active in the hierarchy; null entries are skipped, and no popup manager means
// zero.
std::size_t OpenPopups() {
    std::size_t open = 0;
    if (const S_PopupManager* popups = S_PopupManager::Ins)
        for (const engine::Object* panel : popups->listPopups)
            if (panel && panel->activeInHierarchy()) ++open;
    return open;
}

}  // namespace

std::string SoakPoolWatch::Sample(engine::Engine& engine) {
    const engine::TweenService* tweens = engine.FindSubsystem<engine::TweenService>();
    // The order must match pools_, since the loop below pairs size and bound by index alone.
    const std::size_t sizes[] = {
        engine::RoutineFramePool::Held(),
        tweens ? tweens->pageCount() : 0,
        engine::BulletBlockPool::InUse() + engine::BulletBlockPool::Spare(),
        S_MapController::Ins ? S_MapController::Ins->aiControllers.size() : 0,
        OpenPopups(),
    };
    std::string problem;
    for (std::size_t i = 0; i < pools_.size(); ++i) {
        Pool& pool = pools_[i];
        // Peaks are updated before the bound test and even after a problem is found, so they
        // include the failing sample.
        pool.peak = std::max(pool.peak, sizes[i]);
        if (problem.empty() && sizes[i] > pool.bound)
            problem = fmt::format("{} grew to {}, past its bound of {}", pool.name, sizes[i], pool.bound);
    }
    return problem;
}
