/*
 * Holds the ids of the unlocked maps and decides what choosing a map does. The current map starts
 * a new game at once; another unlocked map is stored as the current one and the scene reloads. A
 * locked map is kept in idMapUnlock while the popup makes its offer, and UnLockMapByAds later acts
 * on that id.
 */
#include "Scripts/Menu/S_SelectMap.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

void S_SelectMap::Awake() {
    ReadList();
}

void S_SelectMap::ReadList() {
    // Awake and checkMapUnlock both come here, in either order; a second read would throw away ids
    // added to listMap since the first.
    if (isGetData) return;
    isGetData = true;
    Maps = S_SavePref::GetDataMap();
    // With nothing saved, map 0 still counts as unlocked.
    if (Maps.empty()) Maps.emplace_back("0");
    listMap.clear();
    for (const std::string& text : Maps) {
        char* end = nullptr;
        const long id = std::strtol(text.c_str(), &end, 10);
        // The number must fill the whole text: "3" is taken, while "3a" stops at the letter and is
        // skipped.
        if (end != text.c_str() + text.size()) {
            engine::LogWarning("DataMap: '{}' is not a map id; skipped", text);
            continue;
        }
        listMap.push_back(static_cast<int>(id));
    }
    // An icon's index is its map id; the icon shows only while that map is locked.
    for (std::size_t i = 0; i < iconAds.size(); ++i)
        if (iconAds[i]) iconAds[i]->SetActive(!Has(static_cast<int>(i)));
}

bool S_SelectMap::Has(int idMap) const {
    return std::find(listMap.begin(), listMap.end(), idMap) != listMap.end();
}

void S_SelectMap::Btn_SelectMap(int idMap) {
    const int maxMap = S_MapController::Ins ? S_MapController::Ins->MapMax() : 1;
    // With five maps, 7 becomes 4 and -1 becomes 0. The inner max keeps the upper bound from
    // falling below 0, which std::clamp does not allow.
    idMap = std::clamp(idMap, 0, std::max(0, maxMap - 1));
    if (Has(idMap)) {
        if (idMap == S_SavePref::GetIdMap()) {
            if (S_MenuUiGame* menu = S_GameManager::Instance()->menuManager) menu->StartNewGame();
            gameObject().SetActive(false);
        } else {
            SwitchByReload(idMap);
        }
        S_SavePref::RunMiniMap(false);
    } else {
        idMapUnlock = idMap;
        // The offer acts on the map chosen here, not on the last map its popup showed.
        if (S_PopupManager* popups = S_PopupManager::Ins) {
            popups->SetUnlockMap(idMap);
            popups->Rw_UnlockMap(false);
        }
    }
    if (S_AudioManagerGame* audio = S_AudioManagerGame::Instance()) audio->PlayOneShotInDictionary("popupscreen");
}

void S_SelectMap::UnLockMapByAds() {
    const auto i = static_cast<std::size_t>(idMapUnlock);
    if (i < iconAds.size() && iconAds[i]) iconAds[i]->SetActive(false);
    // Keeps the id from being listed and saved twice if the map was unlocked in the meantime.
    if (!Has(idMapUnlock)) {
        listMap.push_back(idMapUnlock);
        S_SavePref::SetDataMap(fmt::format("{}", idMapUnlock));
    }
    S_SavePref::RunMiniMap(false);
    SwitchByReload(idMapUnlock);
}

void S_SelectMap::checkMapUnlock(int idMap) {
    // Has needs the list: before Awake it would be empty, and an unlocked map would be saved again
    // as new.
    ReadList();
    if (Has(idMap)) return;
    listMap.push_back(idMap);
    S_SavePref::SetDataMap(fmt::format("{}", idMap));
}

void S_SelectMap::SwitchByReload(int idMap) {
    // Both values are stored before the reload is asked for, so they are in place when the scene
    // starts again.
    S_SavePref::SetIdMap(idMap);
    S_SavePref::SetRunNow(true);
    if (S_MenuUiGame* menu = S_GameManager::Instance()->menuManager) menu->LoadSceneAgain();
}
