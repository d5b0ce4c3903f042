#pragma once
// Where mixed sound goes. A device pulls blocks from the output: the null device on the
// frame clock, a hardware device from its own callback thread.
#include "engine/audio/AudioConfiguration.h"

namespace engine {

class AudioOutput;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual const char* Name() const = 0;
    // Starts pulling blocks from `output`; false when the device cannot be opened.
    virtual bool Open(const AudioConfiguration& wanted, AudioOutput& output) = 0;
    // Stops pulling; after it returns no block is being mixed.
    virtual void Close() = 0;
    // Once a frame with the unscaled frame length. Devices with a clock of their own
    // ignore it.
    virtual void Advance(double seconds) = 0;
    // What was obtained, which may differ from what was asked for.
    virtual AudioConfiguration Obtained() const = 0;
    // Why the last Open failed, for the log.
    virtual const char* LastError() const { return ""; }
};

}  // namespace engine
