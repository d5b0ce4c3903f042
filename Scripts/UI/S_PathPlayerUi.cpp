#include "Scripts/UI/S_PathPlayerUi.h"

#include "Scripts/S_SavePref.h"

void S_PathPlayerUi::UpdateSlider(int idOrder, std::string_view mission) {
    sliders.push_back({idOrder, std::string(mission)});
    if (mission.empty()) return;
    caption = mission;
    S_SavePref::SetMission(mission);
}

void S_PathPlayerUi::UpdateSliderWin() {
    sliders.push_back({-1, std::string(kMissionCompleted)});
    caption = kMissionCompleted;
    S_SavePref::ResetMission();
}

void S_PathPlayerUi::IOnEnable() {
    ++enables;
    caption = S_SavePref::GetMission();
}
