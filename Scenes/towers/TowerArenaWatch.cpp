/*
 * Tracks the player and the rivals from step to step and gives the doll's laser whoever moves
 * while it watches. Each one passes from free to caught to down; a catch becomes a hit after
 * hitSeconds, even if the doll has turned away by then. Enabling rebuilds the list, so a visit
 * starts with nobody caught.
 */
#include "Scenes/towers/TowerArenaWatch.h"

#include "Scenes/towers/TowerArenaBot.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/S_MiniGame2.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {
// The burst stands on the feet and covers the body.
constexpr float kBurstRise = 1.5f;
}  // namespace

void TowerArenaWatch::Awake() { watched_.reserve(bots.size() + 1); }

void TowerArenaWatch::OnEnable() { Reset(); }

void TowerArenaWatch::OnDisable() {
    if (burst) burst->SetActive(false);
    watched_.clear();
}

void TowerArenaWatch::Reset() {
    watched_.clear();
    if (burst) burst->SetActive(false);
    if (S_PlayerProcessing* p = S_GameManager::Instance()->playerBehaviour)
        watched_.push_back({&p->transform(), nullptr, p->transform().position()});
    // Rivals the laser took on an earlier visit are back on the line.
    for (TowerArenaBot* b : bots) {
        if (!b) continue;
        // Switching the rival on runs its OnEnable, which revives it and puts it back at its
        // start.
        if (!b->gameObject().activeSelf()) b->gameObject().SetActive(true);
        // Uses the start point, not the current position, so a rival not yet put back is not seen
        // as having jumped.
        watched_.push_back({&b->transform(), b, b->from});
    }
}

void TowerArenaWatch::FixedUpdate() {
    if (!doll) return;
    const bool watching = !doll->IsCanRun();
    const float now = engine::Time::time();
    for (Watched& w : watched_) See(w, watching, now);
}

void TowerArenaWatch::See(Watched& w, bool watching, float now) {
    if (w.down || !w.who) return;
    const engine::Vector3 at = w.who->position();
    const engine::Vector3 d = at - w.last;
    // Updated before the checks, even while the doll sings; otherwise distance walked legally
    // would count as one large move at the turn.
    w.last = at;
    if (w.caughtAt < 0.0f) {
        if (!watching || glm::length(engine::Vector3(d.x, 0.0f, d.z)) <= stillTolerance) return;
        w.caughtAt = now;
        doll->AttackTarget(w.who);
        return;
    }
    if (now - w.caughtAt >= hitSeconds) Hit(w);
}

void TowerArenaWatch::Hit(Watched& w) {
    w.down = true;
    doll->RemoveList(w.who);
    if (w.bot) {
        w.bot->Die();
        if (S_MapController::Ins) S_MapController::Ins->SetDieBot();
        return;
    }
    if (!burst) return;
    burst->transform().SetPosition(w.who->position() + engine::Vector3(0.0f, kBurstRise, 0.0f));
    burst->SetActive(true);
}
