/*
 * Each late update activates the listed objects unless gameUi is active in the hierarchy.
 */
#include "Scenes/ui/HomePanelSwitch.h"

#include "engine/core/Object.h"

void HomePanelSwitch::LateUpdate() {
    const bool menuState = !gameUi || !gameUi->activeInHierarchy();
    for (engine::Object* o : homeObjects)
        if (o && o->activeSelf() != menuState) o->SetActive(menuState);
}
