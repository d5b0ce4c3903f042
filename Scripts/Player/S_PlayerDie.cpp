#include "Scripts/Player/S_PlayerDie.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr const char* kTurnOffCall = "TurnOffRagdoll";
}

void S_PlayerDie::TurnOn() {
    const std::size_t parts = std::min(bodys.size(), bodyObjects.size());
    for (std::size_t i = 0; i < parts; ++i) {
        if (bodyObjects[i]) bodyObjects[i]->SetActive(true);
        if (bodys[i]) bodys[i]->SetIsKinematic(false);
    }
    isRun = true;
    ++timesTurnedOn;
    // A death soon after another shows the ragdoll its whole time again.
    CancelInvoke(kTurnOffCall);
    Invoke(kTurnOffCall, kShownSeconds, [this] { TurnOff(); });
}

void S_PlayerDie::TurnOff() {
    isRun = false;
    CancelInvoke(kTurnOffCall);
    const std::size_t parts = std::min(bodys.size(), bodyObjects.size());
    for (std::size_t i = 0; i < parts; ++i) {
        if (bodys[i]) bodys[i]->SetIsKinematic(true);
        if (bodyObjects[i]) {
            bodyObjects[i]->SetActive(false);
            bodyObjects[i]->transform().SetLocalPosition(engine::vec3::zero);
        }
    }
}

void S_PlayerDie::OnDisable() {
    if (isRun) TurnOff();
}
