#pragma once
// The default sound output of the machine, through SDL. The device's callback thread
// mixes each block straight from the output (under the output's lock) into a buffer
// made when the device opens, then copies the mono mix to every channel.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    ~SdlAudioDevice() override;

    const char* Name() const override { return "SDL"; }
    bool Open(const AudioConfiguration& wanted, AudioOutput& output) override;
    void Close() override;
    void Advance(double seconds) override {}  // the device's clock drives playback
    AudioConfiguration Obtained() const override { return obtained_; }
    const char* LastError() const override { return error_.c_str(); }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void Fill(float* stream, long frames);

    std::uint32_t deviceId_ = 0;
    bool ownsSubsystem_ = false;
    AudioOutput* output_ = nullptr;
    AudioConfiguration obtained_;
    std::vector<float> mono_;
    std::string error_;
};

}  // namespace engine
