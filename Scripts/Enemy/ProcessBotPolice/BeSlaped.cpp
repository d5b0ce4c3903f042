/*
 * Routes a slap: a bot takes fixed damage, while the main character receives the vector and force.
 */
#include "Scripts/Enemy/ProcessBotPolice/BeSlaped.h"

#include "Scripts/ControlPlayer/S_CharactorController.h"
#include "Scripts/Enemy/ProcessBotPolice/S_ProcessPolice.h"

void BeSlaped::Be_Slaped(const engine::Vector3& target, float pow) {
    if (isBot) {
        if (bot) bot->GetDmg(kSlapDamage);
        return;
    }
    if (mainCharactor) mainCharactor->BeSlap(target, pow);
}
