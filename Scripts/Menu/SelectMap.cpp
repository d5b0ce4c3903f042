/*
 * Fills one map entry and passes button taps, with the map id, to the stored callback; each widget
 * is optional and skipped when null.
 */
#include "Scripts/Menu/SelectMap.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

void SelectMap::InitMap(int id, const std::string& ui, const std::string& name, bool isLock,
                        std::function<void(int)> actionClick) {
    idMap = id;
    if (uiMap) uiMap->sprite = ui;
    if (nameMap) nameMap->text = name;
    action = std::move(actionClick);
    // The listener goes through OnClick rather than holding the callback, so a tap uses whatever
    // action is set at that moment.
    if (buttonClick) buttonClick->AddListener([this] { OnClick(); });
    UpdateMap(isLock);
}

void SelectMap::UpdateMap(bool isLock) {
    if (lockUi) lockUi->SetActive(isLock);
}

void SelectMap::OnClick() {
    if (action) action(idMap);
}

bool SelectMap::IsLocked() const {
    // The lock object itself is the state; without one, the entry reads as unlocked.
    return lockUi && lockUi->activeSelf();
}
