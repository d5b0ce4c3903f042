#include "Scenes/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "Scenes/autopilot/AutopilotTaps.h"
#include "Scenes/autopilot/AutopilotNoise.h"
#include "Scenes/autopilot/AutopilotTuning.h"
#include "Scripts/ControlPlayer/P_DataPlayer.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Time.h"
#include "Scripts/Gameplay/UserInput/S_CameraController.h"
#include "Scripts/Gameplay/UserInput/S_UserInput.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"

using engine::FingerAction;
using engine::Vector2;
using engine::Vector3;
using T = AutopilotTuning;

namespace {

constexpr int kPadFinger = 0;
constexpr int kCameraFinger = 1;
constexpr int kControlFinger = 2;

Vector3 FlatOf(Vector3 v) {
    return Vector3(v.x, 0.0f, v.z);
}

// Pixels, rounded, so that a recorded timeline replays exactly what was fed.
Vector2 Pixel(Vector2 p) {
    return Vector2(std::round(p.x), std::round(p.y));
}

}  // namespace

Autopilot::Autopilot(engine::Engine& engine, AutopilotRig rig, std::vector<Leg> legs)
    : engine_(engine),
      input_(engine.GetSubsystem<engine::InputSystem>()),
      rig_(std::move(rig)),
      legs_(std::move(legs)) {}

Autopilot::~Autopilot() {
    if (added_) input_.RemoveSource(this);
}

std::vector<Autopilot::Leg> Autopilot::LegsOf(const TowerData& tower) {
    std::vector<Leg> legs;
    legs.reserve(tower.checkpoints.size() + 1);
    auto toWorld = [&](const std::vector<RouteStep>& route) {
        Leg leg = route;
        for (RouteStep& s : leg) {
            s.to = tower.WorldPoint(s.to);
            s.near = tower.WorldPoint(s.near);
        }
        return leg;
    };
    for (const TowerCheckpoint& c : tower.checkpoints) legs.push_back(toWorld(c.route));
    legs.push_back(toWorld(tower.goal.route));
    return legs;
}

void Autopilot::Begin(int checkpoint) {
    if (!added_) {
        input_.AddSource(this);
        added_ = true;
    }
    status_ = Status::Driving;
    StartLeg(checkpoint);
}

void Autopilot::StartLeg(int leg) {
    leg_ = std::clamp(leg, 0, static_cast<int>(legs_.size()));
    step_ = -1;
    NextStep();
    if (status_ == Status::Driving) TurnCameraToward(legs_[leg_][step_].to);
}

void Autopilot::NextStep() {
    ++step_;
    // Empty legs are passed through: a checkpoint reached on the way to the next one.
    while (leg_ < static_cast<int>(legs_.size()) && step_ >= static_cast<int>(legs_[leg_].size())) {
        ++leg_;
        step_ = 0;
    }
    if (leg_ >= static_cast<int>(legs_.size())) {
        status_ = Status::Finished;
        return;
    }
    phase_ = Phase::Start;
    stepStart_ = Now();
    if (noise) noise->BeginStep(legs_[leg_][step_].move);
    lastProgress_ = stepStart_;
    bestDistance_ = 1.0e9f;
    sawSlide_ = false;
    secondJumpDone_ = false;
    backOffs_ = 0;
    backOffUntil_ = -1.0f;
    if (tapHeld_) LiftControlFinger();
    stallFrom_ = Feet();
    stallSince_ = stepStart_;
}

void Autopilot::Poll(engine::InputSystem&, double) {
    // A tap lasts one frame: finger down, then up at the next poll.
    if (tapDown_ && !tapHeld_) {
        input_.Finger(kControlFinger, FingerAction::Up, tapAt_);
        tapDown_ = false;
    }
    DriveCameraDrag();
    if (status_ != Status::Driving) {
        ReleaseFingers();
        return;
    }
    if (AnswerPopup()) return;
    if (PlayArena()) return;
    if (FollowDeath()) return;
    RunStep(legs_[leg_][step_]);
}

// One frame to see what opened, one with the finger down, and it is lifted at the next poll.
bool Autopilot::AnswerByTap() {
    const bool covered = AutopilotTaps::Covered();
    const engine::Button* due = covered ? nullptr : taps->Due();
    if (!covered && !due) return false;
    ReleaseFingers();
    // Time spent answering, or under an advertisement, is not time without progress.
    lastProgress_ = stallSince_ = Now();
    stallFrom_ = Feet();
    if (covered) {
        popupSeenFrame_ = -1;
        return true;
    }
    if (!ReadyToAnswer(popupSeenFrame_)) return true;
    Tap(AutopilotTaps::PointOf(*due));
    return true;
}

bool Autopilot::AnswerPopup() {
    if (taps && AnswerByTap()) return true;
    S_PopupManager* popups = S_PopupManager::Ins;
    if (!popups || popups->popupName == PopupName::none) {
        popupSeenFrame_ = -1;
        answeredAt_ = -1.0f;
        return false;
    }
    ReleaseFingers();
    lastProgress_ = Now();
    // A declined popup keeps its name until the advertisement after it is over, its panel
    // already gone: a person waits then, and does not press again.
    const bool prompt = !popups->idAds.empty();
    if (answeredAt_ >= 0.0f && answeredName_ == popups->popupName && answeredPrompt_ == prompt &&
        Now() - answeredAt_ < T::popupAnswerWait)
        return true;
    if (!ReadyToAnswer(popupSeenFrame_)) return true;
    answeredAt_ = Now();
    answeredName_ = popups->popupName;
    answeredPrompt_ = prompt;
    if (!popups->idAds.empty()) {  // the prompt in front of an offer
        if (acceptOffers) popups->Btn_YesShowRw();
        else popups->Btn_NoShowRw();
        return true;
    }
    if (acceptOffers) {
        switch (popups->popupName) {
            case PopupName::revival: popups->Revival(); return true;
            case PopupName::jetPack: case PopupName::jetpackItem: popups->Rw_Booster(false); return true;
            case PopupName::shield: case PopupName::shieldItem: popups->Rw_Shield(false); return true;
            case PopupName::capping_time: popups->Rw_Skin(false); return true;
            case PopupName::skinItem: popups->Rw_SkinItem(false); return true;
            case PopupName::hint: popups->Rw_hint(); return true;
            default: break;
        }
    }
    switch (popups->popupName) {
        case PopupName::revival: popups->NoThanks(); break;
        case PopupName::jetPack: case PopupName::shield: popups->NoThanks_NotInter(); break;
        case PopupName::capping_time: popups->Btn_Continue(); break;
        case PopupName::shieldItem: case PopupName::jetpackItem: case PopupName::skinItem:
            popups->Btn_OffPopupItemBooster();
            break;
        case PopupName::rate: popups->OnRateLaterButtonClick(); break;
        default: popups->Btn_ClosePopup(); break;
    }
    return true;
}

// While the body dies and comes back, or may not move, hands off; after a death the
// route of the checkpoint the body came back at starts over.
bool Autopilot::FollowDeath() {
    const bool dead = rig_.processing && rig_.processing->isDie;
    const bool held = rig_.hub && !rig_.hub->playerAbleToMove();
    if (dead || held) {
        if (dead && !dying_) {
            dying_ = true;
            ++deaths_;
        }
        ReleaseFingers();
        // Time without a say in the matter is not time without progress.
        lastProgress_ = Now();
        return true;
    }
    if (dying_) {
        dying_ = false;
        respawnedAt_ = Now();
    }
    if (respawnedAt_ < 0.0f) return false;
    if (Now() - respawnedAt_ < T::respawnSettle) return true;
    respawnedAt_ = -1.0f;
    RestartAfterRespawn();
    return status_ != Status::Driving;
}

void Autopilot::RestartAfterRespawn() {
    const int leg = rig_.savedCheckpoint ? rig_.savedCheckpoint() : leg_;
    deathsOnLeg_ = leg == deathLeg_ ? deathsOnLeg_ + 1 : 1;
    deathLeg_ = leg;
    // Dying over and over on one leg is as stuck as standing still.
    if (deathsOnLeg_ >= (noise ? T::humanDeathsPerLeg : T::deathsPerLeg)) {
        engine::Log("Autopilot: died {} times on leg {}", deathsOnLeg_, leg);
        status_ = Status::Stuck;
        return;
    }
    StartLeg(leg);
}

void Autopilot::RunStep(const RouteStep& s) {
    if (BackingOff(s.to)) return;
    switch (s.move) {
        case RouteMove::Run: RunMove(s); break;
        case RouteMove::Jump: RunJump(s, false); break;
        case RouteMove::DoubleJump: RunJump(s, true); break;
        case RouteMove::Slide: RunSlide(s); break;
        case RouteMove::Climb: RunClimb(s); break;
        case RouteMove::Ride: RunRide(s); break;
        case RouteMove::Teleport: RunTeleport(s); break;
        case RouteMove::WaitPlatform: RunWaitPlatform(s); break;
        case RouteMove::Wait:
            StandStill();
            if (Now() - stepStart_ >= s.seconds) NextStep();
            break;
    }
}

// On foot until within reach horizontally (or close enough for the slide that follows),
// hopping over whatever stops the body.
void Autopilot::RunMove(const RouteStep& s) {
    const float d = Flat(s.to);
    if (d <= T::arriveRadius || SlideDue()) {
        NextStep();
        return;
    }
    Steer(s.to);
    GetOverObstacles();
    WatchProgress(d);
}

// Take off from the ground, steer in the air, and once down run the rest of the way.
void Autopilot::RunJump(const RouteStep& s, bool twice) {
    switch (phase_) {
        case Phase::Start:
            Steer(s.to);
            if (!Grounded() || (noise && !noise->Acts(Now()))) {
                WatchProgress(Flat(s.to));
                return;
            }
            Tap(rig_.jumpPoint);
            phase_ = Phase::Active;
            tookOffAt_ = Now();
            return;
        case Phase::Active:
            Steer(s.to);
            if (!Grounded()) phase_ = Phase::Airborne;
            // A refused jump (mid-slide, say) is tapped again.
            else if (Now() - tookOffAt_ > T::takeOffLimit) phase_ = Phase::Start;
            WatchProgress(Flat(s.to));
            return;
        case Phase::Airborne:
            Steer(s.to);
            if (twice && !secondJumpDone_ && rig_.data && rig_.data->gra <= 0.0f) {
                Tap(rig_.jumpPoint);
                secondJumpDone_ = true;
            }
            if (Grounded() && !rig_.mover->isJumping) phase_ = Phase::OnFoot;
            // A jump into a fan is carried up past its goal: in the air, over the goal
            // and not below it is far enough.
            if (Flat(s.to) <= T::arriveRadius && Feet().y >= s.to.y - T::arriveHeight) NextStep();
            else WatchProgress(Flat(s.to));
            return;
        case Phase::OnFoot:
            RunMove(s);
            return;
    }
}

// A person who gets nowhere for a while (perched on a corner the feet do not stand on,
// past a pad that did not throw, say) steps back and tries again, a few times, and takes
// what comes: firm ground or a fall.
bool Autopilot::BackingOff(Vector3 goal) {
    if (Now() >= backOffUntil_) return false;
    Steer(Feet() - FlatOf(goal - Feet()));
    lastProgress_ = Now();
    return true;
}

// A run that a slide follows ends where the slide, started there, ends at its goal.
bool Autopilot::SlideDue() const {
    const Leg& leg = legs_[leg_];
    if (step_ + 1 >= static_cast<int>(leg.size())) return false;
    const RouteStep& next = leg[step_ + 1];
    if (next.move != RouteMove::Slide || Flat(next.to) > T::slideLength) return false;
    // Only on the way: the run's own goal lies toward the slide's.
    return glm::dot(FlatOf(leg[step_].to - Feet()), FlatOf(next.to - Feet())) > 0.0f;
}

void Autopilot::RunSlide(const RouteStep& s) {
    Steer(s.to);
    if (phase_ == Phase::Start && Grounded() && Flat(s.to) <= T::slideLength) {
        Tap(rig_.slidePoint);
        phase_ = Phase::Active;
    } else if (phase_ == Phase::Active) {
        if (rig_.mover->isSlide) sawSlide_ = true;
        const bool over = sawSlide_ ? !rig_.mover->isSlide : Now() - stepStart_ > T::slideStartLimit;
        if (over) phase_ = Phase::OnFoot;
    } else if (phase_ == Phase::OnFoot) {
        RunMove(s);
        return;
    }
    WatchProgress(Flat(s.to));
}

// Run at the ledge or wall, and jump where the body stalls.
void Autopilot::RunClimb(const RouteStep& s) {
    const float d = Climbed(s.to);
    if (Arrived(s.to) && Grounded() && !rig_.mover->isClambing && !rig_.mover->isClamb) {
        NextStep();
        return;
    }
    Steer(s.to);
    GetOverObstacles();
    WatchProgress(d);
}

// What a player does when the body stops against something: jump.
void Autopilot::GetOverObstacles() {
    if (hangJump_) {
        JumpOffTheWall();
    } else if (Now() - stallSince_ >= T::stallCheckSeconds) {
        CheckStall();
    }
}

// Stalled on the ground at the foot of a ledge or against something in the way: a
// jump climbs or clears it. Stalled hanging at the top of a wall: a jump off the wall
// takes the body over.
void Autopilot::CheckStall() {
    const float now = Now();
    const float speed = glm::length(Feet() - stallFrom_) / (now - stallSince_);
    stallFrom_ = Feet();
    stallSince_ = now;
    if (speed >= T::climbStallSpeed || rig_.mover->isClambing) return;
    if (Grounded()) {
        if (now - lastJumpTap_ < T::climbJumpGap) return;
        Tap(rig_.jumpPoint);
        lastJumpTap_ = now;
    } else {
        // Airborne and stalled is the hang at a wall's top; its on-the-wall flag flickers
        // and a check can keep landing on its off frames, so the jump waits for an on one.
        hangJump_ = true;
    }
}

// The hang at a wall's top flickers on and off the wall, and a jump is taken only on
// it: the thumb rests on the jump control and lifts (the tap) in a frame on the wall.
void Autopilot::JumpOffTheWall() {
    if (!tapDown_) {
        Tap(rig_.jumpPoint);
        tapHeld_ = true;
        return;
    }
    // Back on the ground off any wall: the stall in the air was something else (a racer
    // overhead cutting the jump short), and the ground stall check takes over again.
    const bool landedOffWall = Grounded() && !rig_.mover->isClamb;
    if (!rig_.mover->isClamb && !landedOffWall) return;
    LiftControlFinger();
    stallFrom_ = Feet();
    stallSince_ = Now();
}

// Carried by a platform, a fan or a pad; steer only when the carrier is not bringing
// the body closer by itself.
void Autopilot::RunRide(const RouteStep& s) {
    const float d = Climbed(s.to);
    if (Arrived(s.to)) {
        NextStep();
        return;
    }
    WatchProgress(d);
    const bool carried = Grounded() && rig_.mover->isParent && Now() - lastProgress_ < T::rideCarryGrace;
    if (carried) {
        StandStill();
    } else {
        Steer(s.to);
    }
}

// Keep walking the way the body went into the teleport until it is placed at the target.
// The placement is also seen as a leap of the body since the last look: the thumb may
// have carried it on past the target while the hand was busy with a popup.
void Autopilot::RunTeleport(const RouteStep& s) {
    const Vector3 feet = Feet();
    const bool leapt = phase_ != Phase::Start && glm::length(feet - teleportLookedAt_) > T::teleportLeap;
    phase_ = Phase::Active;
    teleportLookedAt_ = feet;
    if (leapt || glm::length(feet - s.to) <= T::teleportRadius) {
        StandStill();
        NextStep();
        return;
    }
    Steer(feet + lastDirection_);
    if (Now() - stepStart_ > T::stuckSeconds) GiveUp();
}

void Autopilot::RunWaitPlatform(const RouteStep& s) {
    StandStill();
    const engine::Transform* platform = rig_.findPlatform ? rig_.findPlatform(s.platform) : nullptr;
    if (!platform) {
        engine::LogWarning("Autopilot: no platform {}, not waiting for it", s.platform);
        NextStep();
        return;
    }
    // A person goes a reaction after the platform came, unless it has gone by then: then
    // they wait for its next pass, and go on its cue.
    const float off = glm::length(platform->position() - s.near);
    if (off <= s.within || (noise && noise->cued())) {
        if (noise && !noise->Acts(Now())) return;
        if (noise && off > s.within + T::carrierReach) {
            engine::Log("Autopilot: platform {} has gone by, waiting for its next pass", s.platform);
            noise->Anticipate();
            return;
        }
        NextStep();
        return;
    }
    if (Now() - stepStart_ > T::platformWaitLimit) status_ = Status::Stuck;
}

void Autopilot::WatchProgress(float distance) {
    const float now = Now();
    if (distance < bestDistance_ - T::progressStep) {
        bestDistance_ = distance;
        lastProgress_ = now;
    } else if (noise && backOffs_ < T::backOffTries && now - lastProgress_ > T::backOffAfter) {
        ++backOffs_;
        backOffUntil_ = now + T::backOffSeconds;
    } else if (now - lastProgress_ > T::stuckSeconds) {
        GiveUp();
    }
}

void Autopilot::GiveUp() {
    const Vector3 at = Feet();
    engine::Log("Autopilot: stuck on leg {} step {} at ({:.2f}, {:.2f}, {:.2f})", leg_, step_, at.x, at.y, at.z);
    status_ = Status::Stuck;
}

// --- hands ---

// The pad's up is where the camera looks: turn the wanted direction into the camera's
// frame and push the thumb that way.
void Autopilot::Steer(Vector3 toward) {
    Vector3 want = FlatOf(toward - Feet());
    if (glm::length(want) < 1.0e-4f) {
        StandStill();
        return;
    }
    const float distance = glm::length(want);
    want = glm::normalize(want);
    if (noise) want = noise->Aim(want, distance);
    lastDirection_ = want;
    Vector3 forward = rig_.cameraPivot ? FlatOf(rig_.cameraPivot->forward()) : engine::vec3::forward;
    forward = glm::length(forward) < 1.0e-4f ? engine::vec3::forward : glm::normalize(forward);
    const Vector3 right(forward.z, 0.0f, -forward.x);
    const Vector2 pad(glm::dot(want, right), glm::dot(want, forward));
    const Vector2 at = Pixel(rig_.padPoint + pad * T::stickReach);
    if (!stickDown_) {
        // The thumb lands first; it pushes from the next frame on.
        input_.Finger(kPadFinger, FingerAction::Down, Pixel(rig_.padPoint));
        stickDown_ = true;
        stickAt_ = Pixel(rig_.padPoint);
        // The router takes the finger in the coming input phase.
        justPressed_ = true;
        return;
    }
    // A pause or a reset of the touch input lets go of the thumb (the knob is gone);
    // a player lifts it and puts it down again.
    if (rig_.router && rig_.router->leftTouchId != kPadFinger && !justPressed_) {
        StandStill();
        return;
    }
    justPressed_ = false;
    if (at != stickAt_) {
        input_.Finger(kPadFinger, FingerAction::Move, at);
        stickAt_ = at;
    }
}

void Autopilot::StandStill() {
    if (!stickDown_) return;
    input_.Finger(kPadFinger, FingerAction::Up, stickAt_);
    stickDown_ = false;
}

void Autopilot::Tap(Vector2 at) {
    if (tapDown_) return;
    tapAt_ = Pixel(at);
    input_.Finger(kControlFinger, FingerAction::Down, tapAt_);
    tapDown_ = true;
}

void Autopilot::LiftControlFinger() {
    if (tapDown_) input_.Finger(kControlFinger, FingerAction::Up, tapAt_);
    tapDown_ = tapHeld_ = hangJump_ = false;
}

void Autopilot::ReleaseFingers() {
    StandStill();
    LiftControlFinger();
    if (dragDown_) {
        input_.Finger(kCameraFinger, FingerAction::Up, dragAt_);
        dragDown_ = false;
        dragFramesLeft_ = 0;
    }
}

// A leg that starts with the camera looking away from its first goal starts with a
// drag on the camera area, so the run is seen from behind.
void Autopilot::TurnCameraToward(Vector3 goal) {
    if (!rig_.cameraPivot || !rig_.camera || rig_.camera->rotateSpeed <= 0.0f || dragDown_) return;
    const Vector3 want = FlatOf(goal - Feet());
    if (glm::length(want) < 1.0e-3f) return;
    const float turn = engine::DeltaAngle(engine::YawOf(rig_.cameraPivot->forward()), engine::YawOf(want));
    if (std::abs(turn) < T::cameraTurnAngle) return;
    const float pixels = std::clamp(turn / rig_.camera->rotateSpeed, -T::dragPixels, T::dragPixels);
    dragStep_ = std::round(pixels / static_cast<float>(T::dragFrames));
    dragAt_ = Pixel(rig_.CameraDragPoint());
    input_.Finger(kCameraFinger, FingerAction::Down, dragAt_);
    dragDown_ = true;
    dragFramesLeft_ = T::dragFrames;
}

void Autopilot::DriveCameraDrag() {
    if (!dragDown_) return;
    if (dragFramesLeft_ > 0) {
        dragAt_.x += dragStep_;
        input_.Finger(kCameraFinger, FingerAction::Move, dragAt_);
        --dragFramesLeft_;
        return;
    }
    input_.Finger(kCameraFinger, FingerAction::Up, dragAt_);
    dragDown_ = false;
}

// --- reading ---

Vector3 Autopilot::Feet() const {
    return rig_.body ? rig_.body->position() : Vector3(0.0f);
}

bool Autopilot::Grounded() const {
    return rig_.controller && rig_.controller->isGrounded();
}

float Autopilot::Now() const {
    return static_cast<float>(engine_.time().time);
}

float Autopilot::Flat(Vector3 goal) const {
    return glm::length(FlatOf(goal - Feet()));
}

bool Autopilot::Arrived(Vector3 goal) const {
    return Flat(goal) <= T::arriveRadius && std::abs(Feet().y - goal.y) <= T::arriveHeight;
}

float Autopilot::Climbed(Vector3 goal) const {
    return Flat(goal) + std::abs(goal.y - Feet().y);
}
