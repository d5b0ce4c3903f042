/*
 * Mixes clips into mono blocks for whichever device is attached. A channel holds a source's
 * settings and at most one main voice, while voices, drawn from a fixed pool shared by the
 * channels, hold the playing positions; one-shots are extra voices on the same channel. Public
 * calls change this state under mutex_, and Render takes the same mutex for a whole block, so a
 * change falls between blocks. The helpers Valid, StartVoice, EndVoice, EndVoicesOf, SetPaused and
 * RenderVoice take no lock and rely on their caller holding it.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

AudioOutput::AudioOutput(std::unique_ptr<AudioDevice> device, const AudioConfiguration& config)
    : config_(config), device_(std::move(device)), voices_(kMaxVoices) {
    // A null device is replaced at once, so device_ can be used elsewhere without a check.
    if (!device_) device_ = std::make_unique<NullAudioDevice>();
    channels_.reserve(kReservedChannels);
    freeChannels_.reserve(kReservedChannels);
    OpenDevice();
}

AudioOutput::~AudioOutput() {
    // Must come before the members are destroyed, since an open device may still be pulling blocks
    // through this object.
    device_->Close();
}

void AudioOutput::OpenDevice() {
    if (device_->Open(config_, *this)) return;
    // Name and error are logged before the replacement below destroys the device they come from.
    LogWarning("audio: the {} output could not be opened ({}); playing silently", device_->Name(),
               device_->LastError());
    device_ = std::make_unique<NullAudioDevice>();
    device_->Open(config_, *this);
}

AudioConfiguration AudioOutput::Configuration() const {
    std::lock_guard lock(mutex_);
    return config_;
}

const char* AudioOutput::DeviceName() const {
    return device_->Name();
}

void AudioOutput::UseDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) return;
    // The old device stops before the new one opens, so the two never pull blocks at once. Voices
    // and channels are kept, and playback carries on from the same positions.
    device_->Close();
    device_ = std::move(device);
    OpenDevice();
}

void AudioOutput::Reset(const AudioConfiguration& config) {
    // Closed outside the lock: a device thread may be waiting on it to finish a block.
    device_->Close();
    {
        std::lock_guard lock(mutex_);
        // Ends playback but leaves channels open with their settings, so the indices held by
        // sources stay valid after a reset.
        for (Voice& voice : voices_) {
            if (voice.channel >= 0) EndVoice(voice);
        }
        for (Channel& channel : channels_) channel.startTime = 0.0;
        config_ = config;
    }
    OpenDevice();
}

void AudioOutput::Update(double unscaledSeconds) {
    device_->Advance(unscaledSeconds);
}

bool AudioOutput::Valid(int channel) const {
    return channel >= 0 && channel < static_cast<int>(channels_.size()) && channels_[channel].open;
}

int AudioOutput::OpenChannel() {
    std::lock_guard lock(mutex_);
    int index;
    if (!freeChannels_.empty()) {
        index = freeChannels_.back();
        freeChannels_.pop_back();
        // A reused slot starts from defaults, otherwise the previous owner's settings and start
        // time would carry over. The most recently closed index is handed out first.
        channels_[index] = Channel{};
    } else {
        index = static_cast<int>(channels_.size());
        channels_.emplace_back();
    }
    channels_[index].open = true;
    return index;
}

void AudioOutput::CloseChannel(int channel) {
    std::lock_guard lock(mutex_);
    if (!Valid(channel)) return;
    // Voices must end before the index is freed, or the next owner of the channel would inherit
    // sounds still playing.
    EndVoicesOf(channel);
    channels_[channel].open = false;
    freeChannels_.push_back(channel);
}

void AudioOutput::SetChannel(int channel, const ChannelSettings& settings) {
    std::lock_guard lock(mutex_);
    if (!Valid(channel)) return;
    ChannelSettings& s = channels_[channel].settings;
    s = settings;
    // NaN and infinity become 0 and 1.5 becomes 1. The finite test is needed because clamp would
    // pass NaN through to the mix.
    s.volume = std::isfinite(settings.volume) ? std::clamp(settings.volume, 0.0f, 1.0f) : 0.0f;
    // A source with no group of its own goes straight to the master.
    if (settings.group < 0 || settings.group >= mixer_.GroupCount()) {
        s.group = AudioMixer::kMasterGroup;
    }
}

// Takes the first free slot, one whose channel is negative, and returns its index. With none free
// the new sound is dropped and running ones are left alone; the warning appears once per output.
int AudioOutput::StartVoice(int channel, const AudioClip* clip, bool main) {
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& voice = voices_[i];
        if (voice.channel >= 0) continue;
        voice = Voice{channel, clip, 0.0, 1.0f, main, false};
        return i;
    }
    if (!warnedFull_) {
        warnedFull_ = true;
        LogWarning("audio: all {} voices are busy; \"{}\" was dropped", kMaxVoices, clip->name);
    }
    return -1;
}

void AudioOutput::EndVoice(Voice& voice) {
    // The channel's link has to be cleared while the voice still knows its channel; the reset
    // below then marks the slot free.
    if (voice.main) channels_[voice.channel].mainVoice = -1;
    voice = Voice{};
}

void AudioOutput::EndVoicesOf(int channel) {
    for (Voice& voice : voices_) {
        if (voice.channel == channel) EndVoice(voice);
    }
}

// Touches only voices that exist now: a one-shot started on a paused channel begins unpaused.
void AudioOutput::SetPaused(int channel, bool paused) {
    for (Voice& voice : voices_) {
        if (voice.channel == channel) voice.paused = paused;
    }
}

void AudioOutput::Play(int channel, const AudioClip* clip) {
    std::lock_guard lock(mutex_);
    if (!Valid(channel)) return;
    Channel& c = channels_[channel];
    // Only the main voice is replaced; one-shots on the channel play on, and the next line resumes
    // them if they were paused.
    if (c.mainVoice >= 0) EndVoice(voices_[c.mainVoice]);
    SetPaused(channel, false);
    // A time set while nothing was playing is used once. It is cleared even when the clip is null,
    // so it cannot leak into a later Play.
    const double start = c.startTime;
    c.startTime = 0.0;
    if (!clip) return;
    const int index = StartVoice(channel, clip, true);
    if (index < 0) return;
    c.mainVoice = index;
    // Positions count clip samples: a start of 0.5 s in a 22050 Hz clip is 11025. A start beyond
    // the end is held at the end, where a looping voice wraps round and any other finishes on the
    // next block.
    voices_[index].position =
        std::clamp(start * clip->sampleRate, 0.0, static_cast<double>(clip->SampleCount()));
}

void AudioOutput::PlayOneShot(int channel, const AudioClip* clip, float volumeScale) {
    std::lock_guard lock(mutex_);
    if (!Valid(channel) || !clip) return;
    const int index = StartVoice(channel, clip, false);
    // There is no upper limit, so a scale of 2 doubles the sound; negative and non-finite scales
    // become 0.
    if (index >= 0)
        voices_[index].scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
}

void AudioOutput::Stop(int channel) {
    std::lock_guard lock(mutex_);
    if (!Valid(channel)) return;
    // Ends one-shots as well as the main voice, unlike Play.
    EndVoicesOf(channel);
    channels_[channel].startTime = 0.0;
}

void AudioOutput::Pause(int channel) {
    std::lock_guard lock(mutex_);
    SetPaused(channel, true);
}

void AudioOutput::UnPause(int channel) {
    std::lock_guard lock(mutex_);
    SetPaused(channel, false);
}

bool AudioOutput::IsPlaying(int channel) const {
    std::lock_guard lock(mutex_);
    if (!Valid(channel)) return false;
    // One-shots count as playing, paused voices do not.
    return std::any_of(voices_.begin(), voices_.end(), [channel](const Voice& voice) {
        return voice.channel == channel && !voice.paused;
    });
}

double AudioOutput::Time(int channel) const {
    std::lock_guard lock(mutex_);
    if (!Valid(channel)) return 0.0;
    const Channel& c = channels_[channel];
    // Without a main voice this reports the start waiting for the next Play, so a value given to
    // SetTime can be read back.
    if (c.mainVoice < 0) return c.startTime;
    const Voice& voice = voices_[c.mainVoice];
    return voice.position / voice.clip->sampleRate;
}

void AudioOutput::SetTime(int channel, double seconds) {
    std::lock_guard lock(mutex_);
    if (!Valid(channel) || !std::isfinite(seconds)) return;
    Channel& c = channels_[channel];
    seconds = std::max(seconds, 0.0);
    if (c.mainVoice < 0) {
        c.startTime = seconds;
        return;
    }
    Voice& voice = voices_[c.mainVoice];
    voice.position =
        std::min(seconds * voice.clip->sampleRate, static_cast<double>(voice.clip->SampleCount()));
}

int AudioOutput::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    // Paused voices are included, since they still occupy their slots.
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& voice) { return voice.channel >= 0; }));
}

void AudioOutput::RenderVoice(Voice& voice, float* out, long frames, int sampleRate, float gain) {
    const AudioClip& clip = *voice.clip;
    const double length = static_cast<double>(clip.SampleCount());
    // Clip samples to advance per output frame: a 22050 Hz clip on a 44100 Hz output moves 0.5, so
    // each sample spans two frames.
    const double step = static_cast<double>(clip.sampleRate) / sampleRate;
    // One-shots never loop. An empty clip does not either, which keeps a zero length out of the
    // fmod below and lets the voice end.
    const bool loop = voice.main && channels_[voice.channel].settings.loop && length > 0.0;
    double position = voice.position;

    // A muted or silent voice still moves forward, so it is at the right place when it becomes
    // audible again and finishes on time.
    if (!out || gain <= 0.0f) {
        position += step * static_cast<double>(frames);
    } else {
        const float* samples = clip.samples.data();
        const std::size_t count = clip.SampleCount();
        for (long i = 0; i < frames; ++i) {
            if (position >= length) {
                if (!loop) break;
                position -= length;
            }
            const auto index = static_cast<std::size_t>(position);
            const auto frac = static_cast<float>(position - static_cast<double>(index));
            const float a = samples[index];
            // Blends linearly towards the next sample: at position 2.25 with samples 0.4 and 0.8
            // the result is 0.5. The last sample blends into the first when looping, which joins
            // the ends smoothly, and otherwise into silence.
            const float b = index + 1 < count ? samples[index + 1] : (loop ? samples[0] : 0.0f);
            out[i] += (a + (b - a) * frac) * gain;
            position += step;
        }
    }
    if (position >= length) {
        if (!loop) {
            EndVoice(voice);
            return;
        }
        // The silent path can pass the end several times in one block, so the remainder is taken:
        // position 250 in a clip of 100 samples becomes 50.
        position = std::fmod(position, length);
    }
    voice.position = position;
}

void AudioOutput::Render(float* out, long frames, int sampleRate) {
    // Clearing comes before the early return, so a call with a bad sample rate still hands back
    // silence. A null buffer means playback advances without producing sound.
    if (out) std::fill(out, out + std::max(frames, 0L), 0.0f);
    if (frames <= 0 || sampleRate <= 0) return;
    std::lock_guard lock(mutex_);
    std::array<float, AudioMixer::kMaxGroups> groupGain{};
    const int groups = mixer_.GroupCount();
    // Gains are worked out once per block, so voices in the same group share one value even if a
    // volume changes meanwhile.
    for (int g = 0; g < groups; ++g) groupGain[g] = mixer_.EffectiveGain(g);

    // EndVoice may run inside this loop; it only resets the slot in place, so the iteration stays
    // valid.
    for (Voice& voice : voices_) {
        if (voice.channel < 0 || voice.paused) continue;
        const ChannelSettings& s = channels_[voice.channel].settings;
        const float gain = s.mute ? 0.0f : s.volume * voice.scale * groupGain[s.group];
        RenderVoice(voice, out, frames, sampleRate, gain);
    }
    if (out) {
        // Limits the sum, not the single voices: 0.8 and 0.7 add up to 1.5 and leave as 1.
        for (long i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

}  // namespace engine
