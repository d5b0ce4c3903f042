/*
 * Turns elapsed seconds into sample frames and has the output render them without a buffer, which
 * moves playback on; before Open and after Close, Advance does nothing.
 */
#include "engine/audio/NullAudioDevice.h"

#include <cmath>

#include "engine/audio/AudioOutput.h"

namespace engine {

bool NullAudioDevice::Open(const AudioConfiguration& wanted, AudioOutput& output) {
    config_ = wanted;
    output_ = &output;
    pendingFrames_ = 0.0;
    return true;
}

void NullAudioDevice::Close() {
    output_ = nullptr;
}

void NullAudioDevice::Advance(double seconds) {
    if (!output_ || !(seconds > 0.0)) return;
    pendingFrames_ += seconds * config_.sampleRate;
    // At 22050 Hz, 0.016 s is 352.8 frames: 352 are rendered and 0.8 is kept, so playback does not
    // fall behind.
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    output_->Render(nullptr, static_cast<long>(whole), config_.sampleRate);
}

}  // namespace engine
