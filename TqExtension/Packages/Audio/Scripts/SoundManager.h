#pragma once
// The kit's simpler sound manager: one looping music source and a growing pool of
// effect sources, with on/off switches kept in the preference store. The first one
// lives for the whole run; a later one removes its own root.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

class SoundManager : public engine::Component {
public:
    static constexpr const char* IsSFXOnKey = "IsSFXOn";
    static constexpr const char* IsMusicOnKey = "IsMusicOn";
    static constexpr const char* SFXVolParam = "SFXVol";
    static constexpr const char* MusicVolParam = "MusicVol";
    static constexpr float offVol = -80.0f;

    static SoundManager* Instance() { return instance.get(); }

    // Configured (scene content).
    std::vector<const engine::AudioClip*> musicClips;
    float onSFXVol = -10.0f;
    float onMusicVol = -10.0f;
    // The game's mixer when not configured.
    engine::AudioMixer* mixer = nullptr;

    engine::AudioSource* musicSource = nullptr;
    std::vector<engine::AudioSource*> sfxSources;

    bool IsSFXOn() const;
    bool IsMusicOn() const;
    // Store the switch and set its mixer level.
    void SetSFXOn(bool on);
    void SetMusicOn(bool on);

    // Plays `clip` once on a free effect source (one is added when none is free).
    engine::AudioSource* PlaySFX(const engine::AudioClip* clip, float volume = 1.0f);
    // Pauses the playing effects; only these count as busy until resumed.
    void PauseSFX();
    void UnPauseSFX();
    void PlayMusic(int index);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::AudioMixer& Mixer();
    engine::AudioSource* FreeSfxSource();
    void ApplyLevels();

    static inline engine::Ref<SoundManager> instance;
    std::vector<bool> pausedByMe;  // per effect source
};
