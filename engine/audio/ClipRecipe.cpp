/*
 * Turns one JSON entry into a range-checked recipe, or into nullopt and an error text.
 * ParseClipRecipe reads the clip-wide fields, then passes each layer object to ParseLayer, which
 * reads its numbers through ReadNumber. The first problem ends the parse, and keys that are not
 * looked up go unnoticed. The clip length is settled last because it may have to be worked out
 * from the layers' notes.
 */
#include "engine/audio/ClipRecipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The error messages below spell out 8 and 1024 as text, so a change to either limit has to be
// repeated there.
constexpr int kMaxLayers = 8;
constexpr std::size_t kMaxNotes = 1024;

// An absent field keeps its default; a present one must be a number within [lo, hi].
bool ReadNumber(const Json& object, const char* key, float lo, float hi, float& out,
                std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_number()) {
        error = fmt::format("\"{}\" is not a number", key);
        return false;
    }
    const double value = it->get<double>();
    // Checked as a double, before narrowing, so a value such as 1e300 is refused here instead of
    // overflowing the float. Both bounds are allowed values.
    if (!std::isfinite(value) || value < lo || value > hi) {
        error = fmt::format("\"{}\" = {} is outside {} to {}", key, value, lo, hi);
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Names match exactly, including case: "Sine" gives nullopt, which ParseLayer reports as an
// unknown wave.
std::optional<Waveform> WaveformNamed(const std::string& name) {
    if (name == "sine") return Waveform::Sine;
    if (name == "square") return Waveform::Square;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "saw") return Waveform::Saw;
    if (name == "noise") return Waveform::Noise;
    return std::nullopt;
}

// `ownVolume` is false for a one-layer clip written on the entry itself, whose "volume"
// is the clip's and must not count twice.
bool ParseLayer(const Json& object, int sampleRate, bool ownVolume, LayerRecipe& layer,
                std::string& error) {
    if (!object.is_object()) {
        error = "a layer is not an object";
        return false;
    }
    if (auto it = object.find("wave"); it != object.end()) {
        // A "wave" that is not a string ends in the same error as an unknown name; a missing one
        // leaves the layer's default.
        auto wave = it->is_string() ? WaveformNamed(it->get<std::string>()) : std::nullopt;
        if (!wave) {
            error = fmt::format("unknown wave {}", PrintableJson(*it));
            return false;
        }
        layer.wave = *wave;
    }
    // The highest frequency the sample rate can carry, 11025 Hz at a rate of 22050. It bounds both
    // ends of the sweep.
    const float nyquist = sampleRate * 0.5f;
    Envelope& env = layer.envelope;
    if (!ReadNumber(object, "pitch", 1.0f, nyquist, layer.pitch, error)) return false;
    // Set before "pitchEnd" is read, so an entry with only "pitch": 880 holds 880 Hz instead of
    // sweeping to the default 440.
    layer.pitchEnd = layer.pitch;
    // The chain stops at its first failure, so `error` describes that field. Without ownVolume the
    // layer's volume stays at 1 and the caller has already read "volume" into the recipe.
    if (!ReadNumber(object, "pitchEnd", 1.0f, nyquist, layer.pitchEnd, error) ||
        !ReadNumber(object, "noise", 0.0f, 1.0f, layer.noise, error) ||
        (ownVolume && !ReadNumber(object, "volume", 0.0f, 1.0f, layer.volume, error)) ||
        !ReadNumber(object, "attack", 0.0f, kMaxClipSeconds, env.attack, error) ||
        !ReadNumber(object, "decay", 0.0f, kMaxClipSeconds, env.decay, error) ||
        !ReadNumber(object, "sustain", 0.0f, 1.0f, env.sustain, error) ||
        !ReadNumber(object, "release", 0.0f, kMaxClipSeconds, env.release, error) ||
        !ReadNumber(object, "noteLength", 0.0f, kMaxClipSeconds, layer.noteLength, error)) {
        return false;
    }
    float repeat = 1.0f;
    if (!ReadNumber(object, "repeat", 1.0f, 64.0f, repeat, error)) return false;
    // Fractions are cut off: a repeat of 2.9 plays the notes twice.
    layer.repeat = static_cast<int>(repeat);
    if (auto it = object.find("notes"); it != object.end()) {
        if (!it->is_array() || it->empty() || it->size() > kMaxNotes) {
            error = "\"notes\" is not a list of 1 to 1024 entries";
            return false;
        }
        for (const Json& note : *it) {
            if (note.is_null()) {
                // A rest keeps its place in the list, so it still takes up one noteLength when the
                // clip is made.
                layer.notes.push_back(std::numeric_limits<float>::quiet_NaN());
            } else if (note.is_number() && std::isfinite(note.get<double>()) &&
                       std::abs(note.get<double>()) <= 96.0) {
                // Up to 96 semitones either way is eight octaves, a factor of 256 in frequency.
                // The result may lie above the Nyquist limit; AddNote caps it there.
                layer.notes.push_back(note.get<float>());
            } else {
                error = fmt::format("note {} is neither a semitone offset nor null",
                                    PrintableJson(note));
                return false;
            }
        }
        // Checked only when there are notes, since a sequence of notes without a length would fill
        // no time.
        if (layer.noteLength <= 0.0f) {
            error = "\"notes\" needs a positive \"noteLength\"";
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<ClipRecipe> ParseClipRecipe(const Json& entry, int sampleRate, std::string& error) {
    if (!entry.is_object()) {
        error = "entry is not an object";
        return std::nullopt;
    }
    ClipRecipe recipe;
    recipe.name = JsonValue<std::string>(entry, "name", "");
    if (recipe.name.empty()) {
        error = "entry has no name";
        return std::nullopt;
    }
    if (!ReadNumber(entry, "length", 0.0f, kMaxClipSeconds, recipe.length, error) ||
        !ReadNumber(entry, "volume", 0.0f, 1.0f, recipe.volume, error)) {
        return std::nullopt;
    }
    // A clip of one layer may write the layer's fields on the entry itself.
    if (auto it = entry.find("layers"); it != entry.end()) {
        if (!it->is_array() || it->empty() || it->size() > kMaxLayers) {
            error = "\"layers\" is not a list of 1 to 8 layers";
            return std::nullopt;
        }
        for (const Json& object : *it) {
            // The layer is built in place at the end of the list and filled by reference. Its own
            // volume counts here, on top of the clip's: 0.5 in both gives 0.25.
            if (!ParseLayer(object, sampleRate, true, recipe.layers.emplace_back(), error)) {
                return std::nullopt;
            }
        }
    } else if (!ParseLayer(entry, sampleRate, false, recipe.layers.emplace_back(), error)) {
        return std::nullopt;
    }

    // A length left out and one written as 0 are treated alike. Eight notes of 0.25 s played twice
    // give 4 s, and the longest layer decides.
    if (recipe.length == 0.0f) {
        for (const LayerRecipe& layer : recipe.layers) {
            recipe.length =
                std::max(recipe.length, layer.noteLength * static_cast<float>(layer.notes.size()) *
                                            static_cast<float>(layer.repeat));
        }
    }
    // The length is still 0 here if no layer has notes, and a derived one may be too long: 1024
    // notes of 0.1 s would take 102.4 s.
    if (recipe.length <= 0.0f || recipe.length > kMaxClipSeconds) {
        error = fmt::format("length {} s is outside (0, {}]", recipe.length, kMaxClipSeconds);
        return std::nullopt;
    }
    return recipe;
}

}  // namespace engine
