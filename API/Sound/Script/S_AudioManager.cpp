/*
 * Plays effects and music through a pool of reusable players and keeps the mixer in step with the
 * stored switches and volumes. A request takes an idle player, or makes one, routes it to a mixer
 * group and starts it; effects set a finish action that puts the player back in the idle queue.
 * Music keeps one player and swaps its clip. The preference store is the only record of switches
 * and volumes, so setters write there first and then recompute the mixer levels from it.
 */
#include "API/Sound/Script/S_AudioManager.h"

#include <algorithm>
#include <cmath>

#include "API/Sound/Script/AudioGroupName.h"
#include "API/Sound/Script/AudioVolumnParamName.h"
#include "API/Sound/Script/S_AudioItem.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;

namespace {
// The kit's booleans follow the progress store's rule: 1 or 0 written, read as == 1.
bool GetBool(const char* key, bool defaultValue) {
    // A stored value other than 1, such as 2, reads as off; the default counts only while the key
    // has no value.
    return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void SetBool(const char* key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}
// A stored volume outside 0 to 1 (a damaged store) is brought back into range.
float Level(float value) {
    // The finite test comes first because clamp lets NaN through. So 1.5 becomes 1, -0.2 becomes
    // 0, and NaN or infinity becomes 0.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

constexpr float kSfx3DMaxDistance = 30.0f;
}  // namespace

float S_AudioManager::LevelToDecibel(float level) {
    // The small addend keeps the logarithm finite at level 0. Half level gives about -6 dB.
    return 20.0f * std::log10(level + 0.000001f);
}

void S_AudioManager::SetUp() {
    if (!mainMixer) mainMixer = &engine().GetSubsystem<engine::Audio>().mixer();
}

void S_AudioManager::Start() {
    ApplyMixerLevels();
    // Fills the pool up front so the first sounds need not build objects. These players wait
    // switched off; playing a clip switches them on.
    for (int i = 0; i < defaultAudioItemAmout; ++i) {
        if (S_AudioItem* item = MakeAudioItem()) {
            item->gameObject().SetActive(false);
            UnuseAudioItems.emplace_back(item);
        }
    }
}

engine::AudioMixer& S_AudioManager::Mixer() {
    // Repeats the lookup of SetUp so that a call arriving before SetUp still finds a mixer.
    if (!mainMixer) mainMixer = &engine().GetSubsystem<engine::Audio>().mixer();
    return *mainMixer;
}

void S_AudioManager::ApplyMixerLevels() {
    // A switch that is off only changes the level sent to the mixer. The stored volume stays, so
    // switching on again brings back the old loudness.
    const float sfx = IsSfxOn() ? Level(SfxVolume()) : 0.0f;
    const float music = IsMusicOn() ? Level(BGMusicVolume()) : 0.0f;
    const float master = IsAllOn() ? 1.0f : 0.0f;
    engine::AudioMixer& mixer = Mixer();
    mixer.SetFloat(AudioVolumnParamName::SfxVolume, LevelToDecibel(sfx));
    mixer.SetFloat(AudioVolumnParamName::MusicVolume, LevelToDecibel(music));
    mixer.SetFloat(AudioVolumnParamName::MasterVolume, LevelToDecibel(master));
}

// --- players ---

S_AudioItem* S_AudioManager::MakeAudioItem() {
    engine::Object* o = nullptr;
    if (audioItemPrefab) {
        o = &audioItemPrefab.Instantiate(&transform());
    } else {
        o = &engine().CreateObject("AudioItem", &transform());
        o->AddComponent<engine::AudioSource>();
    }
    S_AudioItem* item = o->GetComponent<S_AudioItem>();
    if (!item) item = o->AddComponent<S_AudioItem>();
    return item;
}

S_AudioItem* S_AudioManager::GetAudioItem() {
    while (!UnuseAudioItems.empty()) {
        S_AudioItem* item = UnuseAudioItems.front().get();
        UnuseAudioItems.pop_front();
        if (!item) continue;  // destroyed while idle
        item->transform().SetParent(&transform(), false);
        return item;
    }
    return MakeAudioItem();
}

void S_AudioManager::RecycleAudioItem(S_AudioItem* item) {
    if (!item) return;
    // Giving back the music player must also forget its clip and index. Otherwise a request for
    // the same music would match them, return early and leave silence.
    if (bgAudioItem.get() == item) {
        bgAudioItem.reset();
        playingBGMusicIndex = -1;
        playingBGMusicID = nullptr;
    }
    item->transform().SetParent(&transform(), false);
    item->gameObject().SetActive(false);
    // A player can be given back twice, for example by its owner and again by its finish action. A
    // second entry in the queue would hand the same player to two sounds at once.
    const bool queued =
        std::any_of(UnuseAudioItems.begin(), UnuseAudioItems.end(),
                    [item](const engine::Ref<S_AudioItem>& r) { return r.get() == item; });
    if (!queued) UnuseAudioItems.emplace_back(item);
}

int S_AudioManager::GroupIndex(AudioMixerGroupType group) {
    const char* name = AudioGroupName::Master;
    if (group == AudioMixerGroupType::BgMusic) name = AudioGroupName::Music;
    if (group == AudioMixerGroupType::SFX) name = AudioGroupName::SFX;
    return Mixer().FindGroup(name);  // -1 (none) plays straight to the master
}

S_AudioItem* S_AudioManager::PlaySound(const engine::AudioClip* clip, AudioMixerGroupType group,
                                       bool loop) {
    // Callers rely on this null result: it is how a missing clip ends in no sound.
    if (!clip) return nullptr;
    S_AudioItem* item = GetAudioItem();
    item->SetMixer(GroupIndex(group));
    if (loop) {
        item->PlaySoundLoop(clip);
    } else {
        item->PlaySoundOnce(clip);
    }
    return item;
}

// --- effects ---

void S_AudioManager::PlayButtonClickSFX() {
    S_AudioItem* item = PlaySound(buttonClickAudio, AudioMixerGroupType::SFX, false);
    if (!item) {
        // Warns on the first silent click only, so a missing clip does not fill the log with each
        // press.
        if (!warnedNoClick) {
            warnedNoClick = true;
            engine::LogWarning("S_AudioManager: no button click clip; clicks are silent");
        }
        return;
    }
    item->Set2DSound();
    // Replaces whatever action the pooled player still carried from an earlier use. A caller that
    // wants its own action as well should add to this one, since setting another would keep the
    // player from returning to the pool.
    item->SetFinishAction([this, item] { RecycleAudioItem(item); });
}

void S_AudioManager::PlaySFX(int index, bool is3D, const engine::Vector3& position) {
    if (index < 0 || index >= static_cast<int>(SFXClips.size())) {
        engine::LogWarning("Index out of clips count");
        return;
    }
    PlaySFX(SFXClips[index], is3D, position);
}

S_AudioItem* S_AudioManager::PlaySFX(const engine::AudioClip* clip, bool is3D,
                                     const engine::Vector3& position) {
    S_AudioItem* item = PlaySound(clip, AudioMixerGroupType::SFX, false);
    if (!item) return nullptr;
    if (is3D) {
        item->Set3DSound(kSfx3DMaxDistance);
        item->transform().SetPosition(position);
    } else {
        item->Set2DSound();
    }
    item->SetFinishAction([this, item] { RecycleAudioItem(item); });
    return item;
}

S_AudioItem* S_AudioManager::PlaySFX(const engine::AudioClip* clip) {
    return PlaySFX(clip, false, {});
}

void S_AudioManager::PlayDelaySFX(const engine::AudioClip* clip, float delay) {
    if (!clip) return;
    auto it = soundPlayers.find(clip);
    // The 0.1 here is overwritten before it is ever compared: a new entry plays at once and then
    // takes `delay` as its gap.
    if (it == soundPlayers.end()) it = soundPlayers.emplace(clip, SoundPlayer(clip, 0.1f)).first;
    it->second.PlaySound(*this, delay);
}

// --- music ---

void S_AudioManager::ChangeBGMusic(int index) {
    if (index < 0 || index >= static_cast<int>(BGMusicClips.size())) {
        engine::LogWarning("Index out of music clip count");
        return;
    }
    if (index == playingBGMusicIndex) return;
    playingBGMusicIndex = index;
    PlayMusicClip(BGMusicClips[index]);
}

void S_AudioManager::ChangeBGMusic(const engine::AudioClip* clip) {
    if (!clip || clip == playingBGMusicID) return;
    auto it = std::find(BGMusicClips.begin(), BGMusicClips.end(), clip);
    // Finds the clip's place in the list so both overloads agree on what is playing. If the clip
    // is third, the index becomes 2 and a later ChangeBGMusic(2) does nothing; a clip outside the
    // list gives -1.
    playingBGMusicIndex =
        it == BGMusicClips.end() ? -1 : static_cast<int>(it - BGMusicClips.begin());
    PlayMusicClip(clip);
}

void S_AudioManager::PlayMusicClip(const engine::AudioClip* clip) {
    playingBGMusicID = clip;
    // The current music player is reused, so two tracks never overlap. A new one is taken from the
    // pool at the first music, or after the old one was recycled or destroyed.
    if (S_AudioItem* item = bgAudioItem.get()) {
        item->PlaySoundLoop(clip);
        return;
    }
    bgAudioItem = PlaySound(clip, AudioMixerGroupType::BgMusic, true);
}

void S_AudioManager::PauseBGMusic() {
    if (S_AudioItem* item = bgAudioItem.get()) item->PauseSound();
}

void S_AudioManager::UnPauseBGMusic() {
    if (S_AudioItem* item = bgAudioItem.get()) item->UnPauseSound();
}

// --- switches and volumes ---

bool S_AudioManager::IsSfxOn() const {
    return GetBool(IS_SFX_ON_KEY, true);
}
void S_AudioManager::SetSfxOn(bool on) {
    // Stored before the levels are applied, because ApplyMixerLevels reads the switch back from
    // the store.
    SetBool(IS_SFX_ON_KEY, on);
    ApplyMixerLevels();
}
bool S_AudioManager::IsMusicOn() const {
    return GetBool(IS_MUSIC_ON_KEY, true);
}
void S_AudioManager::SetMusicOn(bool on) {
    SetBool(IS_MUSIC_ON_KEY, on);
    ApplyMixerLevels();
}
bool S_AudioManager::IsAllOn() const {
    return GetBool(IS_ALL_ON_KEY, true);
}
void S_AudioManager::SetAllOn(bool on) {
    SetBool(IS_ALL_ON_KEY, on);
    ApplyMixerLevels();
}

float S_AudioManager::SfxVolume() const {
    return Prefs::GetFloat(SFX_VOLUME_KEY, defaultSfxVolume);
}
void S_AudioManager::SetSfxVolume(float volume) {
    Prefs::SetFloat(SFX_VOLUME_KEY, Level(volume));
    ApplyMixerLevels();
}
float S_AudioManager::BGMusicVolume() const {
    return Prefs::GetFloat(BG_MUSIC_VOLUME_KEY, defaultBGMusicVolume);
}
void S_AudioManager::SetBGMusicVolume(float volume) {
    Prefs::SetFloat(BG_MUSIC_VOLUME_KEY, Level(volume));
    ApplyMixerLevels();
}

bool S_AudioManager::TurnOnOffMusic() {
    SetMusicOn(!IsMusicOn());
    return IsMusicOn();
}
bool S_AudioManager::TurnOnOffSFX() {
    SetSfxOn(!IsSfxOn());
    return IsSfxOn();
}
bool S_AudioManager::TurnOnOffAll() {
    SetAllOn(!IsAllOn());
    return IsAllOn();
}
