/*
 * Records the updates in sliders and keeps the current mission in the saves, from which IOnEnable
 * restores the caption.
 */
#include "Scripts/UI/S_PathPlayerUi.h"

#include "Scripts/S_SavePref.h"
#include "engine/ui/Graphic.h"

void S_PathPlayerUi::UpdateSlider(int idOrder, std::string_view mission) {
    sliders.push_back({idOrder, std::string(mission)});
    // An empty mission is still recorded, but leaves the caption and the saved text as they were.
    if (mission.empty()) return;
    Show(mission);
    S_SavePref::SetMission(mission);
}

void S_PathPlayerUi::UpdateSliderWin() {
    sliders.push_back({-1, std::string(kMissionCompleted)});
    Show(kMissionCompleted);
    S_SavePref::ResetMission();
}

void S_PathPlayerUi::IOnEnable() {
    ++enables;
    idAvatar = S_SavePref::GetIdSkin();
    Show(S_SavePref::GetMission());
}

void S_PathPlayerUi::Show(std::string_view text) {
    caption = text;
    if (textMission) textMission->text = caption;
}
