/*
 * Counts booster and arena events from the changes between one Observe and the next, so a state
 * that comes and goes between two calls is not seen. Begin supplies the components to read;
 * without a booster component only the arena is counted.
 */
#include "Scenes/autopilot/SimObjectWatch.h"

#include <algorithm>

#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Gameplay/TelePlayer.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/Player/S_PlayerProcessing.h"

std::string_view SimObjectCounts::NameOf(SimBoosterKind kind) {
    switch (kind) {
        case SimBoosterKind::Shield: return "shield";
        case SimBoosterKind::Jetpack: return "jetpack";
        case SimBoosterKind::LowGravity: return "lowGravity";
        case SimBoosterKind::DoubleJump: return "doubleJump";
    }
    return {};
}

void SimObjectWatch::Begin(const S_BoosterPlayer* booster, const S_PlayerProcessing* processing) {
    booster_ = booster;
    processing_ = processing;
}

void SimObjectWatch::Observe() {
    Boosters();
    Arena();
}

void SimObjectWatch::Boosters() {
    if (!booster_) return;
    const S_BoosterPlayer& b = *booster_;
    // True only in the frame a jump starts; a jump still going on is not counted again.
    const bool jumped = processing_ && processing_->isJumping && !jumping_;
    jumping_ = processing_ && processing_->isJumping;
    // A drop from 3 to 1 in one frame is one hit, and the shield must still be on.
    const bool hit = b.isTurnShield && b.shieldHpCurrent < shieldHp_;
    shieldHp_ = b.shieldHpCurrent;
    const bool engaged = b.isClick && !engaged_;
    engaged_ = b.isClick;
    Booster(SimBoosterKind::Shield, b.isTurnShield, hit);
    Booster(SimBoosterKind::Jetpack, b.boosting, engaged);
    Booster(SimBoosterKind::LowGravity, b.isTurnLowGravity, jumped);
    Booster(SimBoosterKind::DoubleJump, b.isTurnX2Jump, jumped);
}

void SimObjectWatch::Booster(SimBoosterKind kind, bool on, bool used) {
    // The kind's value is the index into both arrays, so a new kind needs kKinds raised with it.
    const auto k = static_cast<std::size_t>(kind);
    SimBoosterCounts& c = counts_.boosters[k];
    if (on && !on_[k]) ++c.granted;
    if (!on && on_[k]) ++c.expired;
    // The booster must have been on last frame as well, so a jet pack engaged in the very frame it
    // is granted counts as granted, not used.
    if (on && on_[k] && used) ++c.used;
    on_[k] = on;
}

// A visit ends in a death or through the exit, which spends the entry for good (a death
// leaves it usable); the bots beaten are those the map controller counted for this visit.
void SimObjectWatch::Arena() {
    const S_MapController* maps = S_MapController::Ins;
    const bool inside = maps && maps->isInMiniGame;
    if (inside && !inside_) {
        ++counts_.arenaEntered;
        won_ = false;
        botDie_ = 0;
    }
    if (inside) {
        // Only a rise over the highest count of this visit is added: from 2 to 5 adds 3, and a
        // fall back to 0 adds nothing.
        counts_.arenaBotsKilled += std::max(0, maps->botDie - botDie_);
        botDie_ = std::max(botDie_, maps->botDie);
        // won_ keeps this to one win a visit, though the condition stays true in later frames.
        if (!won_ && maps->botDie >= maps->countBot) {
            won_ = true;
            ++counts_.arenaWon;
        }
    }
    if (!inside && inside_) {
        // With no map controller or no telePlayer the exit cannot be confirmed, and the visit
        // counts as lost.
        const bool spent = maps && maps->telePlayer && !maps->telePlayer->canUse;
        if (spent) ++counts_.arenaLeft;
        else ++counts_.arenaLost;
    }
    inside_ = inside;
}
