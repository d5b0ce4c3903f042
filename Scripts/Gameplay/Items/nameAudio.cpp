/*
 * Turns a sound value into its dictionary key and plays it; an empty key or no audio manager means
 * silence.
 */
#include "Scripts/Gameplay/Items/nameAudio.h"

#include "Scripts/Manager/S_AudioManagerGame.h"

void PlayItemAudio(nameAudio name) {
    const std::string_view key = NameOf(name);
    if (key.empty()) return;
    if (S_AudioManagerGame* audio = S_AudioManagerGame::Ins) audio->PlayOneShotInDictionary(key);
}
