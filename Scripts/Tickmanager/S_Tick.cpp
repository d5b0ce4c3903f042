#include "Scripts/Tickmanager/S_Tick.h"

#include "Scripts/Tickmanager/S_TickManager.h"

void S_Tick::Awake() {
    Register();
}

void S_Tick::OnEnable() {
    Register();
}

void S_Tick::OnDestroy() {
    if (!isRegister) return;
    // A manager already gone (the whole world is closing) has nothing left to drop.
    if (S_TickManager* manager = S_TickManager::FindIns()) manager->RemoveTick(this);
    isRegister = false;
}

void S_Tick::Register() {
    if (isRegister) return;
    S_TickManager* manager = S_TickManager::Ins();
    if (!manager) return;
    isRegister = true;
    manager->AddTick(this);
}
