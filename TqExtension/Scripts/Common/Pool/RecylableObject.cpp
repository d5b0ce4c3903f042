/*
 * Marks an object as out in the world when it spawns and sends it home once, on request or after a
 * configured delay. Without a pool it is merely switched off.
 */
#include "TqExtension/Scripts/Common/Pool/RecylableObject.h"

#include "TqExtension/Scripts/Common/Pool/S_PoolObjects.h"
#include "engine/core/Log.h"

void RecylableObject::OnSpawn() {
    isAvailabe = true;
    if (isAutoRecyle) StartRoutine(Ie_AutoRecyle());
}

engine::Routine RecylableObject::Ie_AutoRecyle() {
    co_await engine::Wait(timeAutoRecyle);
    Recyle();
}

void RecylableObject::Recyle() {
    if (!isAvailabe) return;
    isAvailabe = false;
    if (S_PoolObjects* pool = S_PoolObjects::Instance()) {
        pool->DestroyObject(&gameObject());
    } else {
        engine::LogWarning("RecylableObject: no pool for {}, switched off", originalName);
        gameObject().SetActive(false);
    }
}
