/*
 * Empties the preference store at start, only when its flag is set.
 */
#include "Scripts/Debug/S_DebugGame.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

void S_DebugGame::Start() {
    if (!isDeleteAllKeys) return;
    engine::Log("Debug: every saved key deleted");
    engine::Prefs::DeleteAll();
}
