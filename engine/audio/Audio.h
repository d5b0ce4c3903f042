#pragma once
// The engine's audio subsystem: the output (mixer, channels, device), the game's sound
// bank and the audio sources. In the frame's render-and-audio phase it hands the
// sources' settings to the output and advances playback by the unscaled frame length.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioSource;
class Engine;

class Audio final : public Subsystem {
public:
    // Group and parameter names of the game's mixer.
    static constexpr const char* kMusicGroup = "Music";
    static constexpr const char* kSfxGroup = "SFX";

    explicit Audio(Engine& engine);
    ~Audio() override;

    std::uint32_t phases() const override { return PhaseBit(FramePhase::Present); }
    void RunPhase(FramePhase phase) override;

    AudioOutput& output() { return output_; }
    // Groups "Master", "Music", "SFX"; parameters "MasterVolume", "MusicVolume", "SfxVolume".
    AudioMixer& mixer() { return output_.Mixer(); }
    // Starts on the null device; a windowed start-up hands in the real one.
    void UseDevice(std::unique_ptr<AudioDevice> device) { output_.UseDevice(std::move(device)); }

    AudioConfiguration GetConfiguration() const { return output_.Configuration(); }
    // Re-initialises the output; every playing sound stops.
    void Reset(const AudioConfiguration& config) { output_.Reset(config); }

    // The game's sound bank (content/sounds.json), synthesised once per process.
    const SoundBank& bank();
    void SetBank(std::shared_ptr<const SoundBank> bank) { bank_ = std::move(bank); }

private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    Engine& engine_;
    AudioOutput output_;
    std::vector<AudioSource*> sources_;  // every source with a channel
    std::shared_ptr<const SoundBank> bank_;
};

}  // namespace engine
