#pragma once
// Climbs a course from its route hints the way a person does: a thumb on the movement
// pad steering relative to where the camera looks, a second finger turning the camera,
// taps on the jump and slide controls. It is an input source, so its touches go through
// the engine's input (and its recorder) like any other; it only reads the world.
//
// A course is a list of legs: leg k leads from the respawn point of checkpoint k (the
// level start for k = 0) into checkpoint k + 1; the last leg crosses the goal line.
// Each step is a goal in the world reached by the autopilot's own steering. No progress
// toward a step's goal for a few seconds makes it stuck; a death makes it wait for the
// respawn and start over on the leg of the checkpoint the body came back at.
#include <cstdint>
#include <vector>

#include "Scenes/autopilot/AutopilotRig.h"
#include "Scenes/towers/TowerData.h"
#include "Scripts/UI/PopupName.h"
#include "engine/input/InputSystem.h"

namespace engine {
class Engine;
}
class AutopilotTaps;
class S_MiniGame2;
class AutopilotNoise;

class Autopilot : public engine::InputSource {
public:
    enum class Status { Driving, Finished, Stuck };

    // Steps in world coordinates, one list per leg.
    using Leg = std::vector<RouteStep>;

    Autopilot(engine::Engine& engine, AutopilotRig rig, std::vector<Leg> legs);
    ~Autopilot() override;
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Starts on the leg that leaves checkpoint `checkpoint` and adds itself to the input.
    void Begin(int checkpoint);
    void Poll(engine::InputSystem& input, double unscaledTime) override;

    Status status() const { return status_; }
    // Offers are accepted (true) or declined (false), through the popups' own operations.
    bool acceptOffers = false;
    // When set, what waits for an answer on the built screens is pressed with a touch, as
    // a person would; the operations answer only what has no button on the screens.
    const AutopilotTaps* taps = nullptr;
    // A person's hand (late reactions, aim off by a little), or none: exact.
    AutopilotNoise* noise = nullptr;
    int leg() const { return leg_; }
    int step() const { return step_; }
    int deaths() const { return deaths_; }

    // The legs of a tower, in world coordinates (the tower's origin added).
    static std::vector<Leg> LegsOf(const TowerData& tower);

    // A visit to the mini-game arena at the start of leg `leg`: walk `approach` (world
    // steps ending in the entry), play the arena (move only while the doll does not
    // watch), answer its win panel, and go on with the leg from where it sends the body
    // back. A death inside ends the visit like any death; the arena is visited once.
    void VisitArena(int leg, std::vector<RouteStep> approach);
    // Steps that walk from `mouth` (beside the entry) into `inside` (the entry's floor).
    static std::vector<RouteStep> ArenaApproach(engine::Vector3 mouth, engine::Vector3 inside);

private:
    enum class Phase { Start, Active, Airborne, OnFoot };

    // --- the arena visit ---
    enum class ArenaVisit { None, Planned, Inside, Done };
    bool PlayArena();
    bool ReadyToAnswer(int& seenFrame);
    bool AnswerArenaWin();
    void DriveArena();

    // --- frame steps ---
    // A popup up: answer it as a person would, one frame after it opened.
    bool AnswerPopup();
    bool AnswerByTap();
    bool FollowDeath();
    void RestartAfterRespawn();
    void RunStep(const RouteStep& s);
    void RunMove(const RouteStep& s);
    void RunJump(const RouteStep& s, bool twice);
    bool BackingOff(engine::Vector3 goal);
    void RunSlide(const RouteStep& s);
    bool SlideDue() const;
    void RunClimb(const RouteStep& s);
    void GetOverObstacles();
    void CheckStall();
    void JumpOffTheWall();
    void RunRide(const RouteStep& s);
    void RunTeleport(const RouteStep& s);
    void RunWaitPlatform(const RouteStep& s);
    void NextStep();
    void StartLeg(int leg);
    void WatchProgress(float distance);
    // Logs where the body stands and ends the climb as stuck.
    void GiveUp();

    // --- hands ---
    void Steer(engine::Vector3 toward);
    void StandStill();
    void Tap(engine::Vector2 at);
    void ReleaseFingers();
    void LiftControlFinger();
    void TurnCameraToward(engine::Vector3 goal);
    void DriveCameraDrag();

    // --- reading ---
    engine::Vector3 Feet() const;
    bool Grounded() const;
    float Now() const;
    float Flat(engine::Vector3 goal) const;
    float Climbed(engine::Vector3 goal) const;
    bool Arrived(engine::Vector3 goal) const;

    engine::Engine& engine_;
    engine::InputSystem& input_;
    AutopilotRig rig_;
    std::vector<Leg> legs_;
    Status status_ = Status::Driving;
    bool added_ = false;

    int leg_ = 0;
    int step_ = 0;
    Phase phase_ = Phase::Start;
    float stepStart_ = 0.0f;
    float bestDistance_ = 0.0f;
    float lastProgress_ = 0.0f;
    float lastJumpTap_ = -1.0e9f;
    float tookOffAt_ = 0.0f;
    bool sawSlide_ = false;
    bool secondJumpDone_ = false;
    int backOffs_ = 0;
    float backOffUntil_ = -1.0f;
    engine::Vector3 lastDirection_{0.0f, 0.0f, 1.0f};
    engine::Vector3 teleportLookedAt_{0.0f};
    engine::Vector3 stallFrom_{0.0f};
    float stallSince_ = 0.0f;

    bool dying_ = false;
    float respawnedAt_ = -1.0f;
    int deaths_ = 0;
    int deathLeg_ = -1;
    int deathsOnLeg_ = 0;

    // Fingers: 0 on the pad, 1 on the camera area, 2 on the controls.
    bool stickDown_ = false;
    bool justPressed_ = false;
    engine::Vector2 stickAt_{0.0f};
    bool tapDown_ = false;
    bool tapHeld_ = false;   // the control finger stays down until told
    bool hangJump_ = false;  // waiting for a frame on the wall to jump off it
    engine::Vector2 tapAt_{0.0f};
    int dragFramesLeft_ = 0;
    bool dragDown_ = false;
    engine::Vector2 dragAt_{0.0f};
    float dragStep_ = 0.0f;
    int popupSeenFrame_ = -1;

    ArenaVisit arena_ = ArenaVisit::None;
    int arenaLeg_ = -1;
    std::size_t arenaSteps_ = 0;
    const S_MiniGame2* doll_ = nullptr;
    int arenaPanelFrame_ = -1;
    // The popup last answered, and when: it is not answered twice.
    float answeredAt_ = -1.0f;
    PopupName answeredName_{};
    bool answeredPrompt_ = false;
};
