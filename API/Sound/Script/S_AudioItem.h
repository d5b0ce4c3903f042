#pragma once
// One pooled player of the kit audio manager: a source that plays a clip once or in a
// loop, and an action run once when a one-shot ends.
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

class S_AudioItem : public engine::Component {
public:
    std::function<void()> finished;

    // Spatial settings of the player. The engine mixes in mono, so they are kept for
    // whoever places sounds, not applied to the mix.
    float maxDistance = 500.0f;
    float spatialBlend = 0.0f;
    float spread = 0.0f;
    bool linearRolloff = false;

    // The object's audio source, looked up (or added) on first use.
    engine::AudioSource* source();

    void PlaySoundOnce(const engine::AudioClip* clip);
    void PlaySoundLoop(const engine::AudioClip* clip);
    void Play();
    void StopSound();
    void PauseSound();
    void UnPauseSound();
    void SetFinishAction(std::function<void()> action);
    // Runs after the actions already set.
    void AddFinishAction(std::function<void()> action);
    // Back to the kit manager's idle queue.
    void Recyle();
    // Routes the player to a mixer group (its index in the mixer).
    void SetMixer(int group);
    void Set3DSound(float distance);
    void Set2DSound();
    bool IsPlaying();

private:
    // Plays once and waits for the sound to end, then runs `finished`.
    engine::Routine Ie_PlayOnce();

    engine::AudioSource* source_ = nullptr;
    engine::RoutineHandle playingOnce;
    bool paused = false;
};
