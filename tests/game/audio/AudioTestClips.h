#pragma once
// Small silent clips of known lengths for the audio tests; the null device plays them
// on the frame clock like any other.
#include <deque>
#include <string>

#include "engine/audio/AudioClip.h"

class AudioTestClips {
public:
    // A clip of `seconds` at 1 kHz; it lives as long as this object.
    const engine::AudioClip* Make(std::string name, float seconds) {
        engine::AudioClip& clip = clips.emplace_back();
        clip.name = std::move(name);
        clip.sampleRate = 1000;
        clip.samples.assign(static_cast<std::size_t>(seconds * 1000.0f), 0.0f);
        return &clip;
    }

private:
    std::deque<engine::AudioClip> clips;  // stable addresses
};
