/*
 * Turns the saved unlock flags into list entries and keeps their locks current. Each entry is
 * recorded twice: listMap is indexed by map id for Refresh, and listOrder follows the order shown.
 * A tap comes back through the callback given in AddEntry and goes on to the menu.
 */
#include "Scripts/Menu/S_MapSelection.h"

#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Menu/SelectMap.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_MenuUiGame.h"

namespace {
constexpr int kUnlocked = 1;
}  // namespace

void S_MapSelection::OnEnable() {
    if (!isInitData) {
        Build();
        return;
    }
    Refresh();
}

void S_MapSelection::Build() {
    listDataMapUnlocked = S_SavePref::GetDataListMapUnlocked();
    const int count = static_cast<int>(nameMap.size());
    // Sized up front because AddEntry writes by id and not in id order; an entry that could not be
    // made stays null, and Refresh skips it.
    listMap.assign(static_cast<std::size_t>(count), nullptr);
    listOrder.clear();
    auto flag = [this](int id) {
        // Fewer flags than maps may be saved; a map without a flag counts as locked.
        return id < static_cast<int>(listDataMapUnlocked.size()) ? listDataMapUnlocked[static_cast<std::size_t>(id)] : 0;
    };
    // With five maps and the flags 1, 0, 1, the two passes give the order 0, 2, 1, 3, 4.
    for (int id = 0; id < count; ++id)
        if (flag(id) == kUnlocked) AddEntry(id, false);
    for (int id = 0; id < count; ++id)
        if (flag(id) != kUnlocked) AddEntry(id, true);
    if (mapComming) closingEntry = mapComming(parrent);
    isInitData = true;
}

void S_MapSelection::AddEntry(int id, bool locked) {
    if (!selectMap) return;
    SelectMap* entry = selectMap(parrent);
    if (!entry) return;
    const auto i = static_cast<std::size_t>(id);
    entry->InitMap(id, i < listSpriteMap.size() ? listSpriteMap[i] : std::string{}, nameMap[i], locked,
                   [this](int map) { OnClick(map); });
    listMap[i] = entry;
    listOrder.push_back(entry);
}

void S_MapSelection::Refresh() {
    listDataMapUnlocked = S_SavePref::GetDataListMapUnlocked();
    for (std::size_t id = 0; id < listMap.size(); ++id) {
        if (!listMap[id]) continue;
        const bool unlocked = id < listDataMapUnlocked.size() && listDataMapUnlocked[id] == kUnlocked;
        // Only the lock changes: a map unlocked since Build keeps its place in the list.
        listMap[id]->UpdateMap(!unlocked);
    }
}

void S_MapSelection::OnClick(int id) {
    if (S_MenuUiGame* menu = S_GameManager::Instance()->menuManager) menu->ConnectMap(id);
}
