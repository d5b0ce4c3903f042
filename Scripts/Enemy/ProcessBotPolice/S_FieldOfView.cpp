/*
 * Repeats a look for as long as the character is alive and not an arena bot. The routine starts
 * from OnEnable or SetDataView, and each look narrows down in turn: overlap by radius, choice of a
 * candidate, cone, then line of sight. Passing all of them sets canSeePlayer and hands the target
 * to the mover.
 */
#include "Scripts/Enemy/ProcessBotPolice/S_FieldOfView.h"

#include "Scripts/Enemy/ProcessBotPolice/S_Movement.h"
#include "Scripts/Player/S_MainCharactor.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void S_FieldOfView::OnEnable() {
    if (!colMain) colMain = GetComponent<engine::Collider>();
    canSeePlayer = false;
    isDie = false;
    lookRoutine_ = {};
    StartLooking();
}

bool S_FieldOfView::looking() const {
    return lookRoutine_ && engine().routines().IsRunning(lookRoutine_);
}

void S_FieldOfView::StartLooking() {
    // Both OnEnable and SetDataView come here, so the looking() test is what keeps a second
    // routine from running beside the first.
    if (isDie || isNPC || looking() || !isActiveAndEnabled()) return;
    lookRoutine_ = StartRoutine(Ie_FOVRoutine());
}

void S_FieldOfView::SetDataView(float r, float a, bool npc) {
    radius = r;
    angle = a;
    isNPC = npc;
    if (objectCheck)
        objectCheck->SetLocalScale(engine::Vector3(radius * kMarkerScale, kMarkerThickness, radius * kMarkerScale));
    // The data arrives after the first enabling: an officer must not wait for a second one.
    StartLooking();
}

engine::Routine S_FieldOfView::Ie_FOVRoutine() {
    while (!isDie && !isNPC) {
        co_await engine::Wait(kLookSeconds);
        // Death or a change to bot may happen during the wait, so both flags are tested again.
        if (isDie || isNPC) break;
        FieldOfViewCheck();
    }
    lookRoutine_ = {};
}

engine::Collider* S_FieldOfView::FirstCandidate(int found) const {
    for (int i = 0; i < found; ++i) {
        engine::Collider* c = candidates_[static_cast<std::size_t>(i)];
        if (!c || c == colMain) continue;
        const auto* marker = c->gameObject().GetComponent<S_MainCharactor>();
        // A collider without S_MainCharactor passes too. The first match in buffer order wins, not
        // the nearest.
        if (!marker || marker->isMainPlayer) return c;
    }
    return nullptr;
}

void S_FieldOfView::FieldOfViewCheck() {
    const engine::Vector3 eye = transform().position();
    const int found = engine::Physics::OverlapSphere(eye, radius, candidates_, targetMask);
    engine::Collider* seen = FirstCandidate(found);
    if (!seen) return;
    target = &seen->transform();
    const engine::Vector3 toTarget = target->position() - eye;
    const engine::Vector3 direction = engine::Normalized(toTarget);
    // With an opening of 30, a target 15 degrees or more off the forward axis is dropped.
    if (engine::Angle(transform().forward(), direction) >= angle * 0.5f) return;
    const float distance = glm::length(toTarget);
    if (engine::Physics::Raycast(eye + engine::Vector3(0.0f, kEyeHeight, 0.0f), direction, distance,
                                 obstructionMask))
        return;
    canSeePlayer = true;
    // AttackTarget returns at once during a chase, so repeated sightings do not extend its
    // time-out.
    if (movement) movement->AttackTarget(target, true);
}
