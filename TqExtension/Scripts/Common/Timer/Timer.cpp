/*
 * Counts seconds down to zero frame by frame, writes the rest to a label and calls a callback at
 * the end. The loop runs on the shared manager, so the timer keeps its handle to stop it, and the
 * loop checks each frame that the timer still exists.
 */
#include "TqExtension/Scripts/Common/Timer/Timer.h"

#include <fmt/format.h>

#include "TqExtension/Scripts/Common/Timer/TimerExtension.h"
#include "TqExtension/Scripts/Common/TqExtensionsManager.h"
#include "engine/core/Time.h"

void Timer::Awake() {
    if (!countDownText) countDownText = GetComponent<engine::Text>();
}

void Timer::OnDestroy() {
    StopRoutineOnManager();
}

void Timer::StopRoutineOnManager() {
    if (!countDown) return;
    // FindInstance never makes a manager, so stopping a timer during teardown does not create one.
    if (TqExtensionsManager* manager = TqExtensionsManager::FindInstance())
        manager->StopRoutine(countDown);
    countDown = {};
}

void Timer::CountDown(float second, std::function<void()> finish) {
    currentSecond = second;
    isStop = false;
    if (!countDownText) countDownText = GetComponent<engine::Text>();
    // The old loop has to stop first, or two loops would both subtract from currentSecond.
    StopRoutineOnManager();
    TqExtensionsManager* manager = TqExtensionsManager::Instance();
    if (!manager) return;
    const engine::RoutineHandle started =
        manager->StartRoutine(Ie_CountDown(engine::Ref<Timer>(this), std::move(finish)));
    // A countdown from 0 is over before StartRoutine returns, and its finish may already
    // have started the next one: keep only a handle that still runs.
    if (manager->engine().routines().IsRunning(started)) countDown = started;
}

void Timer::StopCountDown(bool completely) {
    if (completely) {
        StopRoutineOnManager();
    } else {
        // A paused loop keeps waking each frame but neither shows nor subtracts, so clearing
        // isStop is enough to resume.
        isStop = true;
    }
}

void Timer::Show() {
    if (countDownText) countDownText->text = GetCountDownFormat(currentSecond, type);
}

engine::Routine Timer::Ie_CountDown(engine::Ref<Timer> self, std::function<void()> finish) {
    while (Timer* timer = self.get()) {
        if (timer->currentSecond <= 0.0f) {
            // Forget the handle first: finish may start the next countdown.
            timer->countDown = {};
            if (finish) finish();
            co_return;
        }
        if (!timer->isStop) {
            // Shown before the subtraction, so a countdown from 3 displays 3 in its first frame.
            timer->Show();
            timer->currentSecond -= engine::Time::deltaTime();
        }
        co_await engine::NextFrame();
    }
}

std::string Timer::GetCountDownFormat(float second, TimerType timerType) {
    switch (timerType) {
        case TimerType::minute:
            return TimerExtension::GetMinuteFormat(second);
        case TimerType::hour:
            return TimerExtension::GetHourFormat(second);
        case TimerType::second:
            break;
    }
    return fmt::format("{}", TimerExtension::WholeSeconds(second));
}
