/*
 * Renders a recipe into mono float samples. SynthesiseClip walks each layer's notes along the
 * clip's time line, and AddNote adds every note to the shared buffer from the waveform, the noise
 * and the envelope. Layers therefore sum freely, and the clip volume and the clamp are applied
 * once at the end.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// The state must not be 0: the shifts would keep it at 0 and every sample would be -1. Seed never
// returns 0 for that reason.
struct NoiseSource {
    std::uint32_t state;
    // White noise in [-1, 1] (xorshift32).
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

std::uint32_t Seed(const std::string& name, std::size_t layer) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Mixing in the layer index gives the noise layers of one clip different sequences; otherwise
    // they would only add up to a louder copy.
    hash ^= static_cast<std::uint32_t>(layer) * 0x9E3779B9u;
    return hash == 0 ? 1u : hash;
}

float Wave(Waveform wave, double phase) {
    switch (wave) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Waveform::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
        case Waveform::Noise:
            return 0.0f;
    }
    return 0.0f;
}

// A stage of zero seconds never passes its comparison, so nothing divides by zero. With attack
// 0.1, decay 0.1 and sustain 0.5, the level at t = 0.15 is 1 - 0.5 * 0.05 / 0.1 = 0.75.
float EnvelopeAt(const Envelope& env, double t, double duration) {
    double level = 1.0;
    if (t < env.attack) {
        level = t / env.attack;
    } else if (t < env.attack + env.decay) {
        level = 1.0 - (1.0 - env.sustain) * (t - env.attack) / env.decay;
    } else {
        level = env.sustain;
    }
    const double left = duration - t;
    // The release lies inside the note and scales whatever level was reached: 0.1 s before the
    // end, a release of 0.2 s halves it.
    if (left < env.release) level *= std::max(0.0, left / env.release);
    return static_cast<float>(level);
}

// Adds one note of a layer to out[first, first + count).
void AddNote(const LayerRecipe& layer, float semitones, NoiseSource& noise, int sampleRate,
             float* out, std::size_t count) {
    if (std::isnan(semitones) || count == 0) return;  // a rest
    const double transpose = std::exp2(semitones / 12.0);
    const double nyquist = sampleRate * 0.5;
    // Each end is capped after transposing: at a rate of 22050, 8000 Hz raised by 12 semitones
    // becomes 11025, not 16000.
    const double frequency = std::min(layer.pitch * transpose, nyquist);
    const double target = std::min(layer.pitchEnd * transpose, nyquist);
    // Exponential sweep: the phase step is multiplied each sample instead of a pow.
    const double sweep = std::pow(target / frequency, 1.0 / static_cast<double>(count));
    double phaseStep = frequency / sampleRate;  // at most 0.5 (the Nyquist limit)
    const double duration = static_cast<double>(count) / sampleRate;
    const bool pureNoise = layer.wave == Waveform::Noise;
    const float noiseShare = pureNoise ? 1.0f : layer.noise;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The wave and the noise share a total weight of 1, so their sum stays within [-1, 1]
        // before envelope and volume.
        float value = pureNoise ? 0.0f : Wave(layer.wave, phase) * (1.0f - noiseShare);
        if (noiseShare > 0.0f) value += noise.Next() * noiseShare;
        out[i] += value * EnvelopeAt(layer.envelope, t, duration) * layer.volume;
        phase += phaseStep;
        // One subtraction is enough because a step is at most half a cycle.
        if (phase >= 1.0) phase -= 1.0;
        phaseStep *= sweep;
    }
}

}  // namespace

AudioClip SynthesiseClip(const ClipRecipe& recipe, int sampleRate) {
    AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = sampleRate;
    const auto total = static_cast<std::size_t>(std::lround(recipe.length * sampleRate));
    clip.samples.assign(total, 0.0f);

    for (std::size_t index = 0; index < recipe.layers.size(); ++index) {
        const LayerRecipe& layer = recipe.layers[index];
        // One generator serves the whole layer, so repeated notes get fresh noise rather than the
        // same burst.
        NoiseSource noise{Seed(recipe.name, index)};
        if (layer.notes.empty()) {
            AddNote(layer, 0.0f, noise, sampleRate, clip.samples.data(), total);
            continue;
        }
        // At least one sample, so that even a tiny noteLength moves `at` forward.
        const auto noteSamples =
            std::max<std::size_t>(1, std::lround(layer.noteLength * sampleRate));
        std::size_t at = 0;
        for (int round = 0; round < layer.repeat; ++round) {
            for (float note : layer.notes) {
                if (at >= total) break;
                // The last note is cut to fit, and its release moves with it. In a 1 s clip at
                // 22050, notes of 0.4 s take 8820, 8820 and 4410 samples.
                const std::size_t count = std::min(noteSamples, total - at);
                AddNote(layer, note, noise, sampleRate, clip.samples.data() + at, count);
                at += count;
            }
        }
    }
    for (float& s : clip.samples) s = std::clamp(s * recipe.volume, -1.0f, 1.0f);
    return clip;
}

}  // namespace engine
