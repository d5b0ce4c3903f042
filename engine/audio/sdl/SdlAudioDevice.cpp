/*
 * Opens the default SDL output and feeds it from the engine's mix. SDL calls Callback on its own
 * thread, and Fill then pulls mono blocks from the output and copies each sample to all channels.
 * What the callback reads is set up before the device is unpaused and cleared only after it is
 * closed, so those fields need no lock of their own.
 */
#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioOutput.h"

namespace engine {

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(const AudioConfiguration& wanted, AudioOutput& output) {
    Close();
    // The subsystem is started only if nobody else did, and ownsSubsystem_ makes Close shut down
    // only what was started here.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error_ = SDL_GetError();
            return false;
        }
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = wanted.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(std::clamp(wanted.channels, 1, 8));
    want.samples = static_cast<Uint16>(std::clamp(wanted.bufferFrames, 64, 8192));
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The format stays 32-bit float; rate, channels and block size may be what the
    // hardware prefers.
    deviceId_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE |
                                SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (deviceId_ == 0) {
        // The message is copied before Close, whose own SDL calls could replace it.
        error_ = SDL_GetError();
        Close();
        return false;
    }
    obtained_ = {have.freq, have.samples, have.channels};
    // Sized now so that the callback never allocates; Fill splits requests larger than this.
    mono_.assign(std::max<std::size_t>(have.samples, 256), 0.0f);
    output_ = &output;
    // SDL opens devices paused, so the callback starts only here, once output_ and mono_ are
    // ready.
    SDL_PauseAudioDevice(deviceId_, 0);
    return true;
}

// Must not run while the caller holds the output's lock: closing waits for the callback, which may
// itself be waiting for that lock in Render.
void SdlAudioDevice::Close() {
    if (deviceId_ != 0) {
        SDL_CloseAudioDevice(deviceId_);  // returns once the callback has finished
        deviceId_ = 0;
    }
    output_ = nullptr;
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A stereo frame is 8 bytes, so 4096 bytes are 512 frames.
    const long frames = bytes / static_cast<long>(sizeof(float) * device->obtained_.channels);
    device->Fill(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioDevice::Fill(float* stream, long frames) {
    const int channels = obtained_.channels;
    const long block = static_cast<long>(mono_.size());
    for (long done = 0; done < frames;) {
        // With a block of 512, a request for 1200 frames is rendered as 512, 512 and 176.
        const long count = std::min(block, frames - done);
        output_->Render(mono_.data(), count, obtained_.sampleRate);
        for (long i = 0; i < count; ++i) {
            float* frame = stream + (done + i) * channels;
            std::fill(frame, frame + channels, mono_[i]);
        }
        done += count;
    }
}

}  // namespace engine
