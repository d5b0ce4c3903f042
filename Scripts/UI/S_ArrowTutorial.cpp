/*
 * Switches a pointing arrow on or off together with its target, and on each fixed step while shown
 * turns it toward that target.
 */
#include "Scripts/UI/S_ArrowTutorial.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

void S_ArrowTutorial::SetTutorial(bool status, engine::Transform* newTarget) {
    target = newTarget;
    isShow = status;
    ShowArrow(status);
}

void S_ArrowTutorial::OnEnable() {
    if (!isShow) ShowArrow(false);
}

void S_ArrowTutorial::FixedUpdate() {
    if (!isShow || !target || !arrow) return;
    const engine::Vector3 to = target->position();
    const engine::Vector3 from = arrow->position();
    // Straight above or below the arrow there is no way to point.
    if (to.x == from.x && to.z == from.z) return;
    // Taking the arrow's own height for the aim point keeps it level.
    arrow->LookAt(engine::Vector3(to.x, from.y, to.z));
}

void S_ArrowTutorial::ShowArrow(bool on) {
    if (arrow) arrow->gameObject().SetActive(on);
}
