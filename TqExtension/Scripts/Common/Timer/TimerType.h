#pragma once
// How a countdown shows its remaining time.
enum class TimerType : int {
    hour = 0,    // 01:02:05
    minute = 1,  // 62:05
    second = 2,  // 3725
};
