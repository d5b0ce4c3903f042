#include "Scripts/Gameplay/Pool/P_AutoRecycleObjectController.h"

namespace {
constexpr const char* kRecycle = "TurnOffObject";
}

void P_AutoRecycleObjectController::OnEnable() {
    // A delayed call outlives the switch-off, so drop the one left from an earlier use:
    // otherwise an object taken again early would be cut short by its old timer.
    CancelInvoke(kRecycle);
    Invoke(kRecycle, recycleTime, [this] { TurnOffObject(); });
}
