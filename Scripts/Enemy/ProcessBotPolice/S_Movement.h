#pragma once
// A police character's navigation-mesh mover: patrols random points of its areas,
// every area once per cycle in random order, chases what its sight spotted for a
// limited time, attacks on arrival and rests at patrol points.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class NavMeshAgent;
class Renderer;
class Transform;
}  // namespace engine
class S_ProcessPolice;

class S_Movement : public engine::Component {
public:
    engine::NavMeshAgent* agent = nullptr;
    // Patrol areas: each is the world bounds of one renderer.
    std::vector<engine::Renderer*> listRenderers;
    S_ProcessPolice* policeAi = nullptr;
    bool checkRun = true;
    // Areas not yet visited in this cycle.
    std::vector<int> points;
    bool isRunTarget = false;
    engine::Transform* target = nullptr;
    engine::Transform* targetMission = nullptr;
    bool isAttack = false;
    bool isPause = false;
    bool isDie = false;
    float speedWalk = 4.0f;
    float speedRun = 6.0f;
    float timeOut = 5.0f;
    float range = 0.0f;
    bool isNPC = false;

    static constexpr float kAttackPauseSeconds = 1.0f;
    static constexpr float kRestSeconds = 0.1f;
    static constexpr float kNpcSwingSeconds = 1.0f;
    static constexpr float kMissionReach = 0.85f;
    static constexpr float kRunState = 1.0f;
    static constexpr float kWalkState = 0.0f;
    // The agent brakes to a halt a hair beyond its stopping distance.
    static constexpr float kArriveSlack = 0.01f;
    // Half-size of the wide search for the mesh point nearest an off-mesh target.
    static constexpr float kFarSearch = 200.0f;

    void SetData(float speedWalk, float speedRun, float timeOut, float range, bool isNPC);
    void PauseNav(bool status);
    void AttackTarget(engine::Transform* target, bool status);
    void SetRunToMission(engine::Transform* targetMission);
    void CheckDistance();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    bool Arrived() const;
    void OnArrival();
    void NextPatrolPoint();
    // The next area of this cycle; -1 without areas.
    int NextArea();
    // Aims at the nearest point on the mesh, so an off-mesh target is still walked to.
    bool GoTo(const engine::Vector3& point);
    void SetState(float state, float agentSpeed);
    void Fire(const char* trigger);
    void Rest();
    void EndAttackPause();
    // The waits: game times at which each ends, or none.
    void RunDueWaits();
    bool Due(double& at) const;

    static constexpr double kNoWait = -1.0;
    double swingEnds_ = kNoWait;
    double restEnds_ = kNoWait;
    double attackEnds_ = kNoWait;

    std::vector<int> refill_;
};
