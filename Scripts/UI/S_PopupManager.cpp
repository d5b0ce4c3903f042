#include "Scripts/UI/S_PopupManager.h"

#include <algorithm>

#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "engine/core/Engine.h"

S_PopupManager* S_PopupManager::Ins = nullptr;

void S_PopupManager::Awake() {
    Ins = this;
}

void S_PopupManager::OnDestroy() {
    if (Ins == this) Ins = nullptr;
}

bool S_PopupManager::ShowPopup(PopupName name, bool isPauseGame, bool isShowBG, std::vector<int> ob) {
    calls.push_back({"ShowPopup", name, isPauseGame, isShowBG, std::move(ob)});
    if (answer == Answer::Refuse) return false;
    popupName = name;
    openedFrame_ = static_cast<int>(engine().time().frameCount);
    return true;
}

void S_PopupManager::NoThanks_NotInter() {
    calls.push_back({"NoThanks_NotInter", popupName, false, false, {}});
    const PopupName closing = popupName;
    popupName = PopupName::none;
    Decline(closing);
}

void S_PopupManager::Rw_Continue() {
    calls.push_back({"Rw_Continue", PopupName::none, false, false, {}});
}

int S_PopupManager::CountShown(PopupName name) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [name](const Call& c) {
        return c.operation == "ShowPopup" && c.name == name;
    }));
}

void S_PopupManager::Update() {
    if (answer != Answer::Decline || popupName == PopupName::none) return;
    if (engine().time().frameCount <= openedFrame_) return;
    const PopupName closing = popupName;
    popupName = PopupName::none;
    Decline(closing);
}

void S_PopupManager::Decline(PopupName name) {
    S_PlayerProcessing* player = S_GameManager::Instance()->playerBehaviour;
    if (!player) return;
    switch (name) {
        case PopupName::revival: player->OnSetLatestLocation(-1, true, true, false); break;
        case PopupName::shield: player->SetDieDelay(); break;
        case PopupName::jetPack: player->ContinueFall(); break;
        default: break;
    }
}
