#pragma once
// The mission caption: shows the current mission text and saves it, so that it survives
// restarts; at the goal it shows "Mission completed!" and forgets the saved one. Its
// deferred start reads the saved mission after the loading hand-over.
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Gameplay/S_StartGame.h"

namespace engine {
class Text;
}

class S_PathPlayerUi : public S_StartGame {
public:
    static constexpr std::string_view kMissionCompleted = "Mission completed!";

    engine::Text* textMission = nullptr;
    // The worn skin id when the caption was last enabled.
    int idAvatar = 0;
    // The text shown.
    std::string caption;
    // Every update received, in order (the goal's as order -1), for the run's report.
    struct Slider {
        int idOrder = 0;
        std::string mission;
    };
    std::vector<Slider> sliders;
    int enables = 0;

    void UpdateSlider(int idOrder, std::string_view mission);
    void UpdateSliderWin();

    void IOnEnable() override;
    void IAwake() override {}
    void IStart() override {}

private:
    void Show(std::string_view text);
};
