#pragma once
// A countdown shown on a text label. The countdown itself runs on the kit's persistent
// TqExtensionsManager, so it keeps going while the label's object is switched off.
#include <functional>
#include <string>

#include "TqExtension/Scripts/Common/Timer/TimerType.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

class Timer : public engine::Component {
public:
    TimerType type = TimerType::second;  // configured
    // Configured; looked up on this object when not set.
    engine::Text* countDownText = nullptr;
    bool isStop = false;  // paused

    float CurrentSecond() const { return currentSecond; }

    void SetType(TimerType timerType) { type = timerType; }
    // Starts counting down from `second`, replacing a running countdown; `finish` is
    // called once when it reaches 0.
    void CountDown(float second, std::function<void()> finish);
    void AddSecond(int second) { currentSecond += static_cast<float>(second); }
    // completely: the countdown ends without calling finish; otherwise it pauses.
    void StopCountDown(bool completely);
    void ContinueCountDown() { isStop = false; }

    static std::string GetCountDownFormat(float second, TimerType timerType);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine Ie_CountDown(engine::Ref<Timer> self, std::function<void()> finish);
    void StopRoutineOnManager();
    void Show();

    float currentSecond = 0.0f;
    engine::RoutineHandle countDown;
};
