/*
 * Gives a racer entering the trigger one order picked at random from its list, passing on the
 * whole order or, in the other mode, just its sideways drift together with this trigger's
 * transform.
 */
#include "Scripts/Enemy/S_PointCheck.h"

#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"

void S_PointCheck::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(S_ConstName::Enemy) || InforPoins.empty()) return;
    // The tagged collider may sit on a child of the racer, so the search goes up through its
    // parents.
    S_AiController* ai = other.gameObject().GetComponentInParent<S_AiController>();
    if (!ai) return;
    const MC_InforPoin& order =
        InforPoins[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(InforPoins.size())))];
    if (typeAiMove == MC_typeAiMove::MoveFromPoint)
        ai->SetStateMove(order);
    else
        ai->ChangeAutoMove(order.MoveLeftRight, &transform());
}
