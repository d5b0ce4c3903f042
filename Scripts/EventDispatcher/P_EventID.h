#pragma once
// Game-wide events that P_EventDispatcher carries.
enum class P_EventID : int {
    none = 0,
    Test = 1,
    OnChangeSkyBox = 2,
    OnStartTime = 3,
    OnEndTime = 4,
    OnRestartTime = 5,
};
