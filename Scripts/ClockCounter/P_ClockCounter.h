#pragma once
// The run clock: minutes and seconds as four digit images. One counting loop at a time:
// enabling it again after a restart does not start a second one.
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

class P_ClockCounter : public engine::Component {
public:
    static constexpr float kTickSeconds = 1.0f;
    static constexpr int kSecondsPerMinute = 60;
    static constexpr int kDigitBase = 10;
    static constexpr int kMinuteDigits = 100;

    int second = 0;
    int minute = 0;
    // Minute tens, minute units, second tens, second units.
    std::array<engine::Image*, 4> listImageTimes{};
    std::array<std::string, 10> listTimeSprites{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

    void Restart();
    // The shown text, "mm:ss".
    std::string Shown() const;

protected:
    void OnEnable() override;

private:
    engine::Routine Ie_Count();
    void Show();
    engine::RoutineHandle loop_{};
    std::array<int, 4> digits_{};
};
