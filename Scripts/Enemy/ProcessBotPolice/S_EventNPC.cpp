/*
 * Translates named messages into changes to a bot's slap. Awake ties each name to a method, and
 * those methods open or close the attacker's volume and switch the effect object. Opening leaves
 * the effect alone: the audio message shows it, and a stop message hides it together with closing
 * the volume.
 */
#include "Scripts/Enemy/ProcessBotPolice/S_EventNPC.h"

#include "Scripts/Enemy/ProcessBotPolice/S_SpoonAttack.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "engine/core/Object.h"

void S_EventNPC::Awake() {
    // The message's argument is dropped, so a clip event may carry any value.
    auto on = [this](const char* name, void (S_EventNPC::*call)()) {
        RegisterMessage(name, [this, call](const engine::MessageArg&) { (this->*call)(); });
    };
    on("StartAttack", &S_EventNPC::StartAttack);
    on("StartPlayerAttack", &S_EventNPC::StartPlayerAttack);
    on("StopAttack", &S_EventNPC::StopAttack);
    on("StopPlayerAttack", &S_EventNPC::StopPlayerAttack);
    on("AudioAttack", &S_EventNPC::AudioAttack);
}

void S_EventNPC::OnEnable() {
    // A bot switched off mid-swing comes back with its hand closed.
    if (attacker) attacker->SetAttack(false);
}

void S_EventNPC::StartAttack() {
    if (attacker) attacker->SetAttack(true);
}

void S_EventNPC::StopAttack() {
    if (attacker) attacker->SetAttack(false);
    if (effect) effect->SetActive(false);
}

void S_EventNPC::AudioAttack() {
    if (auto* audio = S_AudioManagerGame::Instance()) audio->PlayOneShotInDictionary("jump");
    if (effect) effect->SetActive(true);
}
