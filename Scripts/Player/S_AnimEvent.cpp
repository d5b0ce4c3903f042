/*
 * Turns named animation messages into calls on the player's slide, the spoon attack, its effect,
 * the idle animation and the audio manager. Awake registers the names, so nothing is received
 * before it. Targets that are not set are skipped, which lets different characters use the same
 * component.
 */
#include "Scripts/Player/S_AnimEvent.h"

#include <string>
#include <variant>

#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Enemy/ProcessBotPolice/S_SpoonAttack.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

void S_AnimEvent::Awake() {
    // Wraps a method without parameters as a handler that drops the message argument. The method
    // pointer is captured by value because the handler outlives this call.
    auto on = [this](std::string_view name, void (S_AnimEvent::*call)()) {
        RegisterMessage(name, [this, call](const engine::MessageArg&) { (this->*call)(); });
    };
    on("EndSlide", &S_AnimEvent::EndSlide);
    on("StartAttack", &S_AnimEvent::StartAttack);
    on("StopAttack", &S_AnimEvent::StopAttack);
    on("AudioAttack", &S_AnimEvent::AudioAttack);
    on("IdleAnimationRandom", &S_AnimEvent::IdleAnimationRandom);
    RegisterMessage("PlayAudio", [this](const engine::MessageArg& arg) {
        // A message whose argument is not a string is ignored.
        if (const auto* name = std::get_if<std::string>(&arg))
            PlayAudio(engine().GetSubsystem<engine::Audio>().bank().Find(*name));
    });
}

void S_AnimEvent::EndSlide() {
    if (player) player->SetSlide(false);
}

void S_AnimEvent::StartAttack() {
    if (spoonAttack) spoonAttack->SetAttack(true);
}

void S_AnimEvent::StopAttack() {
    if (spoonAttack) spoonAttack->SetAttack(false);
    // Hides the effect that AudioAttack switched on, even when no spoon attack is set.
    if (effect) effect->SetActive(false);
}

// The sound is for the player alone, but the effect appears for any character that has one.
void S_AnimEvent::AudioAttack() {
    if (isPlayer) {
        if (auto* audio = S_AudioManagerGame::Instance()) audio->PlayOneShotInDictionary("jump");
    }
    if (effect) effect->SetActive(true);
}

void S_AnimEvent::IdleAnimationRandom() {
    if (PlayerAnimationHandlerBabyQuillrun)
        PlayerAnimationHandlerBabyQuillrun->IdleAnimationRandom();
}

void S_AnimEvent::PlayAudio(const engine::AudioClip* clip) {
    // A null clip may be passed on, as PlayeOneShotCustom ignores it.
    if (auto* audio = S_AudioManagerGame::Instance()) audio->PlayeOneShotCustom(clip, 1.0f);
}
