#pragma once
// The arena's red-light, green-light toy: a doll sings for a while with a green light and
// a countdown (the nearer the player is to the end of the course, the later the song),
// then turns to watch for two seconds with a red light. It can also fire laser eyes at
// targets handed to it by the arena's scene events, one target at a time.
#include <array>
#include <memory>
#include <vector>

#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Trap/S_AudioTrap.h"
#include "engine/tween/Tween.h"

namespace engine {
class Material;
class Renderer;
class Text;
class Transform;
}  // namespace engine

class S_MiniGame2 : public S_AudioTrap {
public:
    // --- configured ---
    const engine::AudioClip* audiolaser = nullptr;
    // The songs, ordered from the start of the course to its end.
    std::vector<const engine::AudioClip*> listAudios;
    // Start and end of the course.
    std::array<engine::Transform*, 2> pointChecks{};
    std::array<engine::Renderer*, 2> trafficLights{};
    // 0 and 1: the first lamp's green and red; 3 and 2: the second lamp's green and red.
    std::array<std::shared_ptr<engine::Material>, 4> trafficMats{};
    engine::Transform* toyMiniGame = nullptr;
    std::vector<engine::Transform*> eyes;
    engine::Text* timeTxt = nullptr;
    // Whose closeness to the end picks the song; the hub's player when not set.
    engine::Transform* player = nullptr;

    // --- state ---
    bool isCanRun = true;
    float distancePlayer = 0.0f;
    float rangerMove = 0.0f;
    // Raised with isCanRun whenever the phase changes.
    static inline S_AudioManagerGame::BoolNotification ActionRun;
    std::vector<engine::Transform*> listTargetAttacks;
    engine::RoutineHandle corouRunGame;
    engine::RoutineHandle corouRunAttack;
    bool isAttacked = false;
    int indexAudio = 0;
    bool isRunAudio = false;

    bool IsCanRun() const { return isCanRun; }
    void SetRunAudioMiniGame(bool status) { isRunAudio = status; }
    void AttackTarget(engine::Transform* target);
    void RemoveList(engine::Transform* target);

    static constexpr float kFirstWait = 1.0f;
    static constexpr float kTurnSeconds = 1.0f;
    static constexpr float kWatchSeconds = 2.0f;
    static constexpr float kWatchYaw = 180.0f;
    static constexpr float kAimRaise = 2.0f;
    static constexpr float kBeamWidth = 0.3f;
    static constexpr float kBeamGrowSeconds = 0.2f;
    static constexpr float kBeamSeconds = 2.0f;
    static constexpr float kBeamRestSeconds = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartGreen();
    engine::Routine Ie_RunGame();
    engine::Routine Ie_Countdown(float t);
    engine::Routine Ie_Attack();
    // Picks the song by the player's closeness to the end and plays it; its length.
    float ChooseSong();
    void ShowTime(float t);
    void SetLamps(bool green);
    void SetPhase(bool canRun);
    engine::Tween TurnDoll(float yaw);
    void FireEyes(engine::Vector3 aim);
    void SetEyesScale(engine::Vector3 scale);
};
