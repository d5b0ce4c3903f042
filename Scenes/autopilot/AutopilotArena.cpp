// The autopilot's visit to the mini-game arena: walked into from its entry, played by the
// doll's rule (move only while it does not watch), left through its win panel.
#include "Scenes/autopilot/Autopilot.h"

#include "Scenes/autopilot/AutopilotTuning.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/S_MiniGame2.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/UI/MiniGameWinUi.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvents.h"

using engine::Vector3;
using T = AutopilotTuning;

namespace {

// The doll faces away (0 degrees) while it sings; anything else is turning or watching.
constexpr float kFacingAwayDegrees = 2.0f;

const S_MiniGame2* ActiveDoll(const S_MapController& maps) {
    if (!maps.miniGame) return nullptr;
    for (S_MiniGame2* doll : maps.miniGame->gameObject().GetComponentsInChildren<S_MiniGame2>())
        if (doll->gameObject().activeInHierarchy()) return doll;
    return nullptr;
}

bool Watching(const S_MiniGame2& doll) {
    if (!doll.IsCanRun()) return true;
    if (!doll.toyMiniGame) return false;
    const float yaw = doll.toyMiniGame->localEulerAngles().y;
    return yaw > kFacingAwayDegrees && yaw < 360.0f - kFacingAwayDegrees;
}

}  // namespace

std::vector<RouteStep> Autopilot::ArenaApproach(Vector3 mouth, Vector3 inside) {
    RouteStep toMouth;
    toMouth.to = mouth;
    RouteStep in;
    in.to = inside;
    return {toMouth, in};
}

void Autopilot::VisitArena(int leg, std::vector<RouteStep> approach) {
    if (leg < 0 || leg >= static_cast<int>(legs_.size()) || approach.empty()) return;
    arenaLeg_ = leg;
    arenaSteps_ = approach.size();
    legs_[leg].insert(legs_[leg].begin(), approach.begin(), approach.end());
    arena_ = ArenaVisit::Planned;
}

// True while the arena has the say this frame.
bool Autopilot::PlayArena() {
    if (arena_ == ArenaVisit::None || arena_ == ArenaVisit::Done) return false;
    const S_MapController* maps = S_MapController::Ins;
    const bool inside = maps && maps->isInMiniGame;
    if (arena_ == ArenaVisit::Planned) {
        if (!inside) return false;
        // In: the walk there is done with, whatever way the visit ends.
        auto& leg = legs_[static_cast<std::size_t>(arenaLeg_)];
        leg.erase(leg.begin(), leg.begin() + static_cast<std::ptrdiff_t>(arenaSteps_));
        arena_ = ArenaVisit::Inside;
        doll_ = ActiveDoll(*maps);
        ReleaseFingers();
        if (doll_ && doll_->pointChecks[1]) TurnCameraToward(doll_->pointChecks[1]->position());
    }
    if (AnswerArenaWin()) return true;
    const bool dead = rig_.processing && rig_.processing->isDie;
    if (!inside) {
        arena_ = ArenaVisit::Done;
        // A death is followed like any other. Otherwise the body is back beside the entry,
        // or (a death that respawned it at once) at its checkpoint: the leg starts over.
        if (dead || dying_) return false;
        StartLeg(rig_.savedCheckpoint ? rig_.savedCheckpoint() : arenaLeg_);
        return true;
    }
    if (dead) return false;
    DriveArena();
    return true;
}

// Hands off while something shows; true on the frame after the one it first showed in.
bool Autopilot::ReadyToAnswer(int& seenFrame) {
    ReleaseFingers();
    const int frame = engine::Time::frameCount();
    if (seenFrame < 0) seenFrame = frame;
    if (frame <= seenFrame) return false;
    seenFrame = -1;
    return true;
}

// The win panel: answered one frame after it shows, as a person would.
bool Autopilot::AnswerArenaWin() {
    engine::Object* panel = rig_.hub ? rig_.hub->winMiniGameScreen : nullptr;
    if (!panel || !panel->activeInHierarchy()) {
        arenaPanelFrame_ = -1;
        return false;
    }
    if (!ReadyToAnswer(arenaPanelFrame_)) return true;
    if (auto* win = panel->GetComponent<MiniGameWinUi>()) {
        if (acceptOffers) win->Claim();
        else win->Continue();
    } else if (auto* button = panel->GetComponentInChildren<engine::Button>()) {
        button->Click();
    }
    return true;
}

void Autopilot::DriveArena() {
    const Vector3 end = doll_ && doll_->pointChecks[1] ? doll_->pointChecks[1]->position() : Feet();
    if (!doll_ || Watching(*doll_) || Flat(end) <= T::arriveRadius) {
        StandStill();
        return;
    }
    Steer(end);
}
