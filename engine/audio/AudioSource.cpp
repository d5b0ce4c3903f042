/*
 * Plays one component's sound through one channel of the output. Play, PlayOneShot and SetTime go
 * through PlayableChannel, which opens the channel when first needed and has Sync push changed
 * fields before the request is made. Pause, UnPause, Stop and the queries do nothing, or answer
 * false or 0, while there is no channel. A channel stays with the source through disabling and
 * enabling and is given back in OnDestroy.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

int AudioSource::PlayableChannel() {
    if (!isActiveAndEnabled()) {
        if (!warnedInactive_) {
            warnedInactive_ = true;
            LogWarning("audio source on \"{}\" cannot play while it is disabled or inactive",
                       gameObject().name);
        }
        return -1;
    }
    if (!audio_) audio_ = &engine().GetSubsystem<Audio>();
    if (channel_ < 0) {
        channel_ = audio_->output().OpenChannel();
        // Registered together with opening the channel, so a source that never needed one is
        // unknown to Audio, and OnDestroy can skip both steps.
        audio_->Register(*this);
    }
    Sync();
    return channel_;
}

void AudioSource::Sync() {
    if (!audio_ || channel_ < 0) return;
    const ChannelSettings wanted{volume, mute, loop, outputAudioMixerGroup};
    // Comparing with the last pushed copy saves a call into the output. pushed_ starts at the
    // defaults, so this relies on a newly opened channel holding the defaults too.
    if (wanted == pushed_) return;
    audio_->output().SetChannel(channel_, wanted);
    pushed_ = wanted;
}

void AudioSource::Play() {
    if (const int channel = PlayableChannel(); channel >= 0) audio_->output().Play(channel, clip);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        LogWarning("audio source on \"{}\": PlayOneShot without a clip", gameObject().name);
        return;
    }
    if (const int channel = PlayableChannel(); channel >= 0) {
        audio_->output().PlayOneShot(channel, oneShot, volumeScale);
    }
}

void AudioSource::Pause() {
    if (audio_ && channel_ >= 0) audio_->output().Pause(channel_);
}

void AudioSource::UnPause() {
    // Needs the active check that Pause lacks, because resuming would let a disabled source sound.
    if (audio_ && channel_ >= 0 && isActiveAndEnabled()) audio_->output().UnPause(channel_);
}

void AudioSource::Stop() {
    if (audio_ && channel_ >= 0) audio_->output().Stop(channel_);
}

bool AudioSource::isPlaying() const {
    return audio_ && channel_ >= 0 && audio_->output().IsPlaying(channel_);
}

float AudioSource::time() const {
    return audio_ && channel_ >= 0 ? static_cast<float>(audio_->output().Time(channel_)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    // Seeking opens a channel as well, so a time set before the first Play has somewhere to be
    // kept.
    if (const int channel = PlayableChannel(); channel >= 0) {
        audio_->output().SetTime(channel, seconds);
    }
}

bool AudioSource::SetOutputGroup(std::string_view groupName) {
    const int group = engine().GetSubsystem<Audio>().mixer().FindGroup(groupName);
    // On an unknown name the old routing stays.
    if (group < 0) return false;
    outputAudioMixerGroup = group;
    return true;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (!audio_ || channel_ < 0) return;
    audio_->Unregister(*this);
    audio_->output().CloseChannel(channel_);
    // Makes later calls, such as Stop, find no channel and do nothing.
    channel_ = -1;
}

}  // namespace engine
