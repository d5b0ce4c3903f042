/*
 * Drops a request that comes too soon after the last accepted one; each accepted request sets the
 * next gap.
 */
#include "API/Sound/Script/SoundPlayer.h"

#include "API/Sound/Script/S_AudioManager.h"
#include "engine/core/Time.h"

bool SoundPlayer::PlaySound(S_AudioManager& manager, float nextDelay) {
    const float now = engine::Time::unscaledTime();
    if (hasPlayed && now - lastPlayTime <= delay) return false;
    manager.PlaySFX(clip);
    lastPlayTime = now;
    hasPlayed = true;
    delay = nextDelay;
    return true;
}
