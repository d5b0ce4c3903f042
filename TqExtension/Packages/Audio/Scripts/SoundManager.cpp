/*
 * Plays music and sound effects through two mixer groups and remembers whether each is switched
 * on. The first instance survives scene changes and later ones destroy themselves. Music uses one
 * looping source, while effects borrow from a growing pool whose pausedByMe flags run parallel to
 * sfxSources. The on/off switches are stored in Prefs and applied as mixer levels.
 */
#include "TqExtension/Packages/Audio/Scripts/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;

void SoundManager::Awake() {
    if (SoundManager* first = instance.get(); first && first != this) {
        // Destroys the duplicate's whole root object, not just this component.
        engine::Object::Destroy(&transform().root()->gameObject());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(&transform().root()->gameObject());
}

void SoundManager::OnDestroy() {
    // A duplicate being destroyed must not clear the surviving instance.
    if (instance.get() == this) instance.reset();
}

engine::AudioMixer& SoundManager::Mixer() {
    if (!mixer) mixer = &engine().GetSubsystem<engine::Audio>().mixer();
    return *mixer;
}

void SoundManager::Start() {
    // Keeps a duplicate that still reaches Start from adding a second music source.
    if (instance.get() != this) return;
    // This manager names its own parameters; make sure the game's mixer answers them.
    Mixer().ExposeParameter(SFXVolParam, engine::Audio::kSfxGroup);
    Mixer().ExposeParameter(MusicVolParam, engine::Audio::kMusicGroup);

    musicSource = gameObject().AddComponent<engine::AudioSource>();
    musicSource->loop = true;
    musicSource->SetOutputGroup(engine::Audio::kMusicGroup);
    PlayMusic(0);
    // Needs both parameters exposed above, because it sets them by name.
    ApplyLevels();
}

bool SoundManager::IsSFXOn() const {
    // A missing key reads as 1, so sound is on until the player switches it off.
    return Prefs::GetInt(IsSFXOnKey, 1) == 1;
}
bool SoundManager::IsMusicOn() const {
    return Prefs::GetInt(IsMusicOnKey, 1) == 1;
}
void SoundManager::SetSFXOn(bool on) {
    Prefs::SetInt(IsSFXOnKey, on ? 1 : 0);
    ApplyLevels();
}
void SoundManager::SetMusicOn(bool on) {
    Prefs::SetInt(IsMusicOnKey, on ? 1 : 0);
    ApplyLevels();
}

// Changes group levels only and stops no source, so music switched back on has not been restarted.
void SoundManager::ApplyLevels() {
    Mixer().SetFloat(SFXVolParam, IsSFXOn() ? onSFXVol : offVol);
    Mixer().SetFloat(MusicVolParam, IsMusicOn() ? onMusicVol : offVol);
}

void SoundManager::PlayMusic(int index) {
    // Before Start has made the source, or with an index outside musicClips, the call does
    // nothing.
    if (!musicSource || index < 0 || index >= static_cast<int>(musicClips.size())) return;
    musicSource->clip = musicClips[index];
    musicSource->Play();
}

engine::AudioSource* SoundManager::FreeSfxSource() {
    for (std::size_t i = 0; i < sfxSources.size(); ++i) {
        // A source held by PauseSFX is not free although it is silent; reusing it would replace
        // the clip that UnPauseSFX is to resume.
        if (!pausedByMe[i] && !sfxSources[i]->isPlaying()) return sfxSources[i];
    }
    engine::AudioSource* source = gameObject().AddComponent<engine::AudioSource>();
    source->SetOutputGroup(engine::Audio::kSfxGroup);
    sfxSources.push_back(source);
    // Pushed together with the source, so index i means the same source in both lists.
    pausedByMe.push_back(false);
    return source;
}

engine::AudioSource* SoundManager::PlaySFX(const engine::AudioClip* clip, float volume) {
    if (!clip) return nullptr;
    engine::AudioSource* source = FreeSfxSource();
    source->clip = clip;
    source->loop = false;
    source->volume = volume;
    source->Play();
    // The source goes back to the pool once its clip ends, so a caller keeping the pointer may
    // later be touching another sound.
    return source;
}

void SoundManager::PauseSFX() {
    for (std::size_t i = 0; i < sfxSources.size(); ++i) {
        if (sfxSources[i]->isPlaying()) {
            sfxSources[i]->Pause();
            // Flags only sources that were playing: if 0 and 2 of three play, only those two
            // resume. A second call leaves earlier flags set.
            pausedByMe[i] = true;
        }
    }
}

void SoundManager::UnPauseSFX() {
    for (std::size_t i = 0; i < sfxSources.size(); ++i) {
        if (!pausedByMe[i]) continue;
        sfxSources[i]->UnPause();
        pausedByMe[i] = false;
    }
}
