#include "Scripts/Enemy/ProcessBotPolice/S_Movement.h"

#include "Scripts/Enemy/ProcessBotPolice/S_ProcessPolice.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Renderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"

namespace {
constexpr const char* kAttack = "attack";
constexpr const char* kMove = "move";
// The chase's time-out is a delayed call: it runs after the frame's looks, so a look in
// the frame it ends does not carry the chase on.
constexpr const char* kInvokeChaseEnd = "EndChase";
}  // namespace

// The rests, the swing and the attack pause are times checked each step rather than
// routines or delayed calls: patrolling never touches a scheduler's lists, so it
// allocates nothing however many police share the scene.
bool S_Movement::Due(double& at) const {
    if (at == kNoWait || engine().time().time < at) return false;
    at = kNoWait;
    return true;
}

void S_Movement::RunDueWaits() {
    if (Due(swingEnds_)) {
        Fire(kMove);
        restEnds_ = engine().time().time + kRestSeconds;
    }
    if (Due(restEnds_)) isPause = false;
    if (Due(attackEnds_)) EndAttackPause();
}

void S_Movement::Awake() {
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    points.reserve(listRenderers.size());
}

void S_Movement::OnDisable() {
    // Waits stop with the object, as a routine's would.
    swingEnds_ = restEnds_ = attackEnds_ = kNoWait;
}

void S_Movement::OnEnable() {
    if (agent) agent->SetEnabled(true);
    isRunTarget = false;
    isAttack = false;
    isPause = false;
    checkRun = true;
    PauseNav(false);
}

void S_Movement::SetData(float walk, float run, float chaseSeconds, float reach, bool npc) {
    speedWalk = walk;
    speedRun = run;
    timeOut = chaseSeconds;
    range = reach;
    isNPC = npc;
    if (agent) agent->speed = speedWalk;
}

void S_Movement::PauseNav(bool status) {
    if (isDie || !agent || !agent->enabled()) return;
    agent->isStopped = status;
}

void S_Movement::Fire(const char* trigger) {
    if (policeAi) policeAi->SetAnimState(trigger);
}

void S_Movement::SetState(float state, float agentSpeed) {
    if (policeAi) policeAi->SetAnimMove(state);
    if (agent) agent->speed = agentSpeed;
}

bool S_Movement::GoTo(const engine::Vector3& point) {
    auto& navigation = engine().GetSubsystem<engine::Navigation>();
    engine::Vector3 onMesh = point;
    bool found = navigation.FindNearestPoint(point, onMesh) == engine::NavStatus::Ok;
    // Far off the mesh: look wider before giving up on the point.
    if (!found && navigation.mesh())
        found = navigation.mesh()->FindNearestPoint(point, engine::Vector3(kFarSearch), onMesh) == engine::NavStatus::Ok;
    if (found && agent->SetDestination(onMesh)) return true;
    // No way there: drop the old path too, or its end would count as arriving here.
    agent->ResetPath();
    return false;
}

bool S_Movement::Arrived() const {
    // Without a path there is nothing to have arrived at.
    return agent->hasPath() && agent->remainingDistance() <= agent->stoppingDistance + kArriveSlack && !checkRun;
}

void S_Movement::FixedUpdate() {
    RunDueWaits();
    if (!agent || !agent->isActiveAndEnabled() || isDie) return;
    if (targetMission) {
        GoTo(targetMission->position());
        return;
    }
    if (isAttack) return;
    if (Arrived())
        OnArrival();
    else if (checkRun && !isRunTarget && !isPause)
        NextPatrolPoint();
    if (isRunTarget && target) {
        GoTo(target->position());
        checkRun = false;
    }
}

void S_Movement::OnArrival() {
    if (isRunTarget) {
        isAttack = true;
        Fire(kAttack);
        attackEnds_ = engine().time().time + kAttackPauseSeconds;
        return;
    }
    PauseNav(true);
    Rest();
}

void S_Movement::NextPatrolPoint() {
    const int area = NextArea();
    if (area < 0 || !listRenderers[static_cast<std::size_t>(area)]) return;
    const engine::Bounds box = listRenderers[static_cast<std::size_t>(area)]->bounds();
    const engine::Vector3 lo = box.center - box.extents;
    const engine::Vector3 hi = box.center + box.extents;
    const engine::Vector3 point(engine::Random::Range(lo.x, hi.x), engine::Random::Range(lo.y, hi.y),
                                engine::Random::Range(lo.z, hi.z));
    // A point the mesh cannot give is drawn again at the next step.
    if (!GoTo(point)) return;
    checkRun = false;
    PauseNav(false);
}

int S_Movement::NextArea() {
    const int n = static_cast<int>(listRenderers.size());
    if (n == 0) return -1;
    if (points.empty())
        for (int i = 0; i < n; ++i) points.push_back(i);
    const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(points.size())));
    const int area = points[pick];
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(pick));
    return area;
}

void S_Movement::Rest() {
    isPause = true;
    checkRun = true;
    if (!isNPC) {
        restEnds_ = engine().time().time + kRestSeconds;
        return;
    }
    Fire(kAttack);
    swingEnds_ = engine().time().time + kNpcSwingSeconds;
}

void S_Movement::EndAttackPause() {
    isRunTarget = false;
    if (isNPC) checkRun = true;
    isAttack = false;
    isPause = false;
    SetState(kWalkState, speedWalk);
    Fire(kMove);
}

void S_Movement::AttackTarget(engine::Transform* chased, bool status) {
    if (status == isRunTarget) return;
    if (status) {
        isRunTarget = true;
        PauseNav(false);
        target = chased;
        SetState(kRunState, speedRun);
        // A time-out left by an earlier chase must not cut this one short.
        CancelInvoke(kInvokeChaseEnd);
        if (timeOut > 0.0f) Invoke(kInvokeChaseEnd, timeOut, [this] { AttackTarget(nullptr, false); });
        return;
    }
    CancelInvoke(kInvokeChaseEnd);
    isRunTarget = false;
    SetState(kWalkState, speedWalk);
}

void S_Movement::SetRunToMission(engine::Transform* mission) {
    targetMission = mission;
    SetState(kRunState, speedRun);
}

void S_Movement::CheckDistance() {
    if (!targetMission) return;
    if (engine::Distance(transform().position(), targetMission->position()) > kMissionReach * range) return;
    // Arrived: the transform tutorial opens here once the tutorial offers that entry.
    targetMission = nullptr;
}
