/*
 * Gives event members their file names and tells which targets have them; RunAudioPlay is the only
 * one both devices and parts have.
 */
#include "Scenes/towers/TowerDevices.h"

std::string_view TowerEventMemberName(TowerEventMember member) {
    switch (member) {
        case TowerEventMember::ActionInteract: return "ActionInteract";
        case TowerEventMember::FinishLoop: return "FinishLoop";
        case TowerEventMember::ShowTutorial: return "ShowTutorial";
        case TowerEventMember::RunAudioPlay: return "RunAudioPlay";
        case TowerEventMember::Show: return "Show";
        case TowerEventMember::Hide: return "Hide";
    }
    // Reached only by a value outside the enum.
    return {};
}

// Works by exclusion: a new member counts as a device's until it is excluded here.
bool TowerDeviceHasMember(TowerEventMember member) {
    return member != TowerEventMember::Show && member != TowerEventMember::Hide;
}

bool TowerPartHasMember(TowerEventMember member) {
    return member == TowerEventMember::RunAudioPlay || member == TowerEventMember::Show ||
           member == TowerEventMember::Hide;
}
