#pragma once
// Plays one clip through the kit audio manager at most once per gap, on the unscaled
// clock, so a sound asked for every frame is not piled up.
#include "engine/audio/AudioClip.h"

class S_AudioManager;

class SoundPlayer {
public:
    SoundPlayer(const engine::AudioClip* clip, float delay) : clip(clip), delay(delay) {}

    const engine::AudioClip* clip = nullptr;
    float delay = 0.1f;  // the gap before the next play, seconds
    float lastPlayTime = 0.0f;
    bool hasPlayed = false;

    // Plays when more than the gap has passed since the last play (or it never played);
    // then `nextDelay` is the gap. Returns whether it played.
    bool PlaySound(S_AudioManager& manager, float nextDelay);
};
