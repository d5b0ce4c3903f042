#pragma once
// How a clip of the sound bank is made: one or more layers of a waveform with a pitch
// sweep, a noise share and an envelope, optionally played as a sequence of notes.
// Parsing is strict about types and ranges so a damaged entry is refused, not guessed.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f;  // seconds from 0 to full
    float decay = 0.0f;     // seconds from full down to sustain
    float sustain = 1.0f;   // level held after the decay
    float release = 0.02f;  // seconds fading to 0 at the end of each note
};

struct LayerRecipe {
    Waveform wave = Waveform::Sine;
    float pitch = 440.0f;     // Hz at the start of a note
    float pitchEnd = 440.0f;  // Hz at its end (exponential sweep)
    float noise = 0.0f;       // share of white noise mixed in, 0 to 1
    float volume = 1.0f;
    Envelope envelope;
    // Semitone offsets from `pitch`, one per note; a rest is NaN. Empty: one note over
    // the whole clip.
    std::vector<float> notes;
    float noteLength = 0.0f;
    int repeat = 1;  // times the note sequence is played
};

struct ClipRecipe {
    std::string name;
    float length = 0.0f;  // seconds; 0 means the longest layer's note sequence
    float volume = 1.0f;
    std::vector<LayerRecipe> layers;
};

inline constexpr float kMaxClipSeconds = 30.0f;

// Reads one bank entry. On a problem returns nullopt and says why in `error`.
std::optional<ClipRecipe> ParseClipRecipe(const Json& entry, int sampleRate, std::string& error);

}  // namespace engine
