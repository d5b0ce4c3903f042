#pragma once
// No sound hardware: playback advances with the frame clock, so a headless run hears
// nothing but its sources start, loop and end exactly as they would aloud.
#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    const char* Name() const override { return "null"; }
    bool Open(const AudioConfiguration& wanted, AudioOutput& output) override;
    void Close() override;
    void Advance(double seconds) override;
    AudioConfiguration Obtained() const override { return config_; }

private:
    AudioConfiguration config_;
    AudioOutput* output_ = nullptr;
    double pendingFrames_ = 0.0;  // fraction of a sample frame carried to the next advance
};

}  // namespace engine
