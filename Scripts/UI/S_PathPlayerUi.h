#pragma once
// Stand-in for the mission caption until the progress interface lands: it records the
// calls, keeps the caption text and saves or clears the mission as the caption does.
// Its deferred start reads the saved mission after the loading hand-over.
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Gameplay/S_StartGame.h"

class S_PathPlayerUi : public S_StartGame {
public:
    static constexpr std::string_view kMissionCompleted = "Mission completed!";

    std::string caption;
    // Recorded calls: UpdateSlider's order id and mission; UpdateSliderWin as order -1.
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
};
