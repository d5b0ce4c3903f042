#pragma once
// How the audio output is opened; captured by the game so it can re-open the output
// the same way after an advertisement took the device.
namespace engine {

struct AudioConfiguration {
    int sampleRate = 44100;
    int bufferFrames = 512;  // frames per block the device asks for
    int channels = 2;        // the mix is mono; devices copy it to every channel

    bool operator==(const AudioConfiguration&) const = default;
};

}  // namespace engine
