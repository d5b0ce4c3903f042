#include "Scripts/Game/P_LevelBehaviour.h"

#include <string>

#include "Scripts/Game/S_GameManager.h"
#include "engine/core/Object.h"

void P_LevelBehaviour::Awake() {
    S_GameManager::Instance()->currentMap = &gameObject();
    // The last object keeps its own name.
    for (std::size_t i = 0; i + 1 < checkpoint.size(); ++i)
        if (checkpoint[i]) checkpoint[i]->name = "CHECKPOINT " + std::to_string(i);
    // Its work is done; components cannot be taken off an object, so it switches off.
    SetEnabled(false);
}
