#pragma once
// A sound as the game sees it: a name, a sample rate and mono samples in [-1, 1].
// Clips are made once (the sound bank synthesises them at load) and never change, so
// sources and the mixing thread may hold plain pointers to them.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    std::size_t SampleCount() const { return samples.size(); }
    // Seconds.
    double Length() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

}  // namespace engine
