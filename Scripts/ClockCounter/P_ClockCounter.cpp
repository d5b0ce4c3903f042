/*
 * Counts whole seconds while the object is active and shows them as four digit pictures. `second`
 * holds the total run time and `minute` is derived from it on each refresh, so changing `minute`
 * alone has no lasting effect.
 */
#include "Scripts/ClockCounter/P_ClockCounter.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

void P_ClockCounter::OnEnable() {
    // Switching the component off stops its routines, so a new loop is the only one.
    StopRoutine(loop_);
    loop_ = StartRoutine(Ie_Count());
}

engine::Routine P_ClockCounter::Ie_Count() {
    while (gameObject().activeInHierarchy()) {
        co_await engine::Wait(kTickSeconds);
        ++second;
        Show();
    }
}

void P_ClockCounter::Restart() {
    second = 0;
    minute = 0;
    Show();
}

// At second = 754, minute is 12 and 34 seconds remain, giving the digits 1, 2, 3, 4. Shown reads
// these stored digits.
void P_ClockCounter::Show() {
    minute = second / kSecondsPerMinute;
    int shownMinute = minute;
    while (shownMinute >= kMinuteDigits) shownMinute /= kDigitBase;  // the first two digits
    const int seconds = second % kSecondsPerMinute;
    digits_ = {shownMinute / kDigitBase, shownMinute % kDigitBase, seconds / kDigitBase, seconds % kDigitBase};
    for (std::size_t i = 0; i < listImageTimes.size(); ++i)
        if (listImageTimes[i]) listImageTimes[i]->sprite = listTimeSprites[static_cast<std::size_t>(digits_[i])];
}

std::string P_ClockCounter::Shown() const {
    return std::to_string(digits_[0]) + std::to_string(digits_[1]) + ":" + std::to_string(digits_[2]) +
           std::to_string(digits_[3]);
}
