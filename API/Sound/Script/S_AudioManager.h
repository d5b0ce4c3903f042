#pragma once
// The kit's audio manager: a pool of players under the manager, a music player, and a
// mixer with three groups whose levels follow the stored switches and volumes.
#include <deque>
#include <unordered_map>
#include <vector>

#include "API/Sound/Script/AudioMixerGroupType.h"
#include "API/Sound/Script/SoundPlayer.h"
#include "TqExtension/Scripts/Common/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

class S_AudioItem;

class S_AudioManager : public Singleton<S_AudioManager> {
public:
    // Preference keys of the switches (1 / 0, default on) and volumes (0 to 1).
    static constexpr const char* IS_SFX_ON_KEY = "IS_SFX_ON_KEY";
    static constexpr const char* IS_MUSIC_ON_KEY = "IS_MUSIC_ON_KEY";
    static constexpr const char* IS_ALL_ON_KEY = "IS_ALL_ON_KEY";
    static constexpr const char* SFX_VOLUME_KEY = "SFX_VOLUME_KEY";
    static constexpr const char* BG_MUSIC_VOLUME_KEY = "BG_MUSIC_VOLUME_KEY";

    // Configured (scene content).
    int defaultAudioItemAmout = 5;
    // The game's mixer when not configured.
    engine::AudioMixer* mainMixer = nullptr;
    // Builds one player: an object with an S_AudioItem (and an audio source). A plain
    // player is made when it is not configured.
    engine::Prefab audioItemPrefab;
    std::vector<const engine::AudioClip*> SFXClips;
    std::vector<const engine::AudioClip*> BGMusicClips;
    float defaultSfxVolume = 1.0f;
    float defaultBGMusicVolume = 1.0f;
    const engine::AudioClip* buttonClickAudio = nullptr;

    engine::Ref<S_AudioItem> bgAudioItem;
    std::deque<engine::Ref<S_AudioItem>> UnuseAudioItems;
    int playingBGMusicIndex = -1;
    // Identity of the clip the music player plays.
    const engine::AudioClip* playingBGMusicID = nullptr;
    std::unordered_map<const engine::AudioClip*, SoundPlayer> soundPlayers;

    void PlayButtonClickSFX();
    // An effect once, in the effects group; 3D at `position` when asked. The player
    // goes back to the idle queue when it ends.
    void PlaySFX(int index, bool is3D = false, const engine::Vector3& position = {});
    S_AudioItem* PlaySFX(const engine::AudioClip* clip, bool is3D, const engine::Vector3& position);
    S_AudioItem* PlaySFX(const engine::AudioClip* clip);
    // Plays `clip` unless it played less than its gap ago; `delay` is the next gap.
    void PlayDelaySFX(const engine::AudioClip* clip, float delay);
    // No clip gives no player.
    S_AudioItem* PlaySound(const engine::AudioClip* clip, AudioMixerGroupType group, bool loop);
    void ChangeBGMusic(int index);
    void ChangeBGMusic(const engine::AudioClip* clip);
    void PauseBGMusic();
    void UnPauseBGMusic();
    // Back to the idle queue, switched off, under the manager.
    void RecycleAudioItem(S_AudioItem* item);

    // Switches and volumes, read from and written to the preference store; setting one
    // applies the mixer levels.
    bool IsSfxOn() const;
    void SetSfxOn(bool on);
    bool IsMusicOn() const;
    void SetMusicOn(bool on);
    bool IsAllOn() const;
    void SetAllOn(bool on);
    float SfxVolume() const;
    void SetSfxVolume(float volume);
    float BGMusicVolume() const;
    void SetBGMusicVolume(float volume);
    // Each flips its switch and returns the new state.
    bool TurnOnOffMusic();
    bool TurnOnOffSFX();
    bool TurnOnOffAll();

    // Writes the three mixer levels from the switches and volumes.
    void ApplyMixerLevels();
    // 20·log10(level + 0.000001): 1 is 0 dB, 0 is -120 dB.
    static float LevelToDecibel(float level);

protected:
    void SetUp() override;
    void Start() override;

private:
    S_AudioItem* GetAudioItem();
    S_AudioItem* MakeAudioItem();
    engine::AudioMixer& Mixer();
    int GroupIndex(AudioMixerGroupType group);
    void PlayMusicClip(const engine::AudioClip* clip);

    bool warnedNoClick = false;
};
