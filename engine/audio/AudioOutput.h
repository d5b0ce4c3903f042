#pragma once
// The engine's audio output: one channel per audio source, a fixed pool of voices (the
// clips playing on those channels), the mixer, and the device the mix goes to. Every
// method may be called from the game thread while a device thread renders; one lock
// guards the tables. Rendering allocates nothing.
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioConfiguration.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

struct ChannelSettings {
    float volume = 1.0f;  // 0 to 1
    bool mute = false;
    bool loop = false;  // applies to the channel's main clip, not its one-shots
    int group = AudioMixer::kMasterGroup;

    bool operator==(const ChannelSettings&) const = default;
};

class AudioOutput {
public:
    static constexpr int kMaxVoices = 128;
    // Channels made room for up front: a source opens its channel at its first sound,
    // in the middle of play.
    static constexpr int kReservedChannels = 128;

    // A device that cannot be opened is replaced by the null device (logged once).
    explicit AudioOutput(std::unique_ptr<AudioDevice> device,
                         const AudioConfiguration& config = {});
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    AudioMixer& Mixer() { return mixer_; }
    const AudioMixer& Mixer() const { return mixer_; }
    // The configuration the output was last opened with.
    AudioConfiguration Configuration() const;
    const char* DeviceName() const;

    // Moves the mix to another device (the windowed start-up hands in the SDL one);
    // what plays goes on playing there.
    void UseDevice(std::unique_ptr<AudioDevice> device);
    // Re-opens the device with `config`; every sound stops, channel settings stay.
    void Reset(const AudioConfiguration& config);
    // The frame's audio phase, with the unscaled frame length.
    void Update(double unscaledSeconds);

    int OpenChannel();
    void CloseChannel(int channel);
    void SetChannel(int channel, const ChannelSettings& settings);

    // (Re)starts the main clip from the channel's start time and resumes paused one-shots.
    void Play(int channel, const AudioClip* clip);
    void PlayOneShot(int channel, const AudioClip* clip, float volumeScale);
    // Stops the main clip and every one-shot; the time goes back to 0.
    void Stop(int channel);
    void Pause(int channel);
    void UnPause(int channel);
    // True while any clip of the channel plays and is not paused.
    bool IsPlaying(int channel) const;
    // Seconds into the main clip (or where the next Play starts).
    double Time(int channel) const;
    void SetTime(int channel, double seconds);
    int ActiveVoices() const;

    // The mixing every device shares: renders `frames` mono frames at `sampleRate`,
    // the sum of playing voices times their gains, clamped to [-1, 1]. With no buffer it
    // only advances playback (the null device).
    void Render(float* out, long frames, int sampleRate);

private:
    struct Channel {
        ChannelSettings settings;
        bool open = false;
        int mainVoice = -1;
        double startTime = 0.0;
    };
    struct Voice {
        int channel = -1;  // -1: free
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in clip samples
        float scale = 1.0f;
        bool main = false;
        bool paused = false;
    };

    void OpenDevice();
    bool Valid(int channel) const;
    int StartVoice(int channel, const AudioClip* clip, bool main);
    void EndVoice(Voice& voice);
    void EndVoicesOf(int channel);
    void SetPaused(int channel, bool paused);
    void RenderVoice(Voice& voice, float* out, long frames, int sampleRate, float gain);

    mutable std::mutex mutex_;
    AudioConfiguration config_;
    std::unique_ptr<AudioDevice> device_;
    AudioMixer mixer_;
    std::vector<Channel> channels_;
    std::vector<int> freeChannels_;
    std::vector<Voice> voices_;
    bool warnedFull_ = false;
};

}  // namespace engine
