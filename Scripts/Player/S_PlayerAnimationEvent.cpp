/*
 * Listens for the "PlayAudio" message, looks the named clip up in the audio bank and hands it to
 * the audio manager.
 */
#include "Scripts/Player/S_PlayerAnimationEvent.h"

#include <string>
#include <variant>

#include "Scripts/Manager/S_AudioManagerGame.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

void S_PlayerAnimationEvent::Awake() {
    RegisterMessage("PlayAudio", [this](const engine::MessageArg& arg) {
        // An argument that holds no string gives null here, and the event is ignored.
        if (const auto* name = std::get_if<std::string>(&arg))
            PlayAudio(engine().GetSubsystem<engine::Audio>().bank().Find(*name));
    });
}

void S_PlayerAnimationEvent::PlayAudio(const engine::AudioClip* _audio) {
    if (auto* audio = S_AudioManagerGame::Instance()) audio->PlayeOneShotCustom(_audio, 1.0f);
}
