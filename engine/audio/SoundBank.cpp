/*
 * Builds all clips of a bank at load and then answers look-ups by name. FromJson parses and
 * synthesises the entries in order, logging and skipping those it cannot use, and LoadFile feeds
 * it from a file. clips_ owns the clips while order_ and byName_ only point at them, so the three
 * are filled together.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace engine {

SoundBank SoundBank::FromJson(const Json& bank, std::string_view context) {
    SoundBank result;
    const Json* clips = nullptr;
    if (bank.is_object()) {
        auto it = bank.find("clips");
        if (it != bank.end() && it->is_array()) clips = &*it;
    }
    if (!clips) {
        LogError("{}: no \"clips\" list; the sound bank is empty", context);
        return result;
    }
    const int rate = JsonValue<int>(bank, "sampleRate", 22050);
    if (rate >= 8000 && rate <= 48000) {
        result.sampleRate_ = rate;
    } else {
        LogError("{}: sampleRate {} is outside 8000 to 48000; using 22050", context, rate);
    }

    result.clips_.reserve(clips->size());
    for (std::size_t i = 0; i < clips->size(); ++i) {
        const Json& entry = (*clips)[i];
        std::string error;
        auto recipe = ParseClipRecipe(entry, result.sampleRate_, error);
        // The first clip of a name wins. Clearing the recipe sends a duplicate down the same
        // log-and-skip path as a parse failure.
        if (recipe && result.byName_.contains(recipe->name)) {
            error = "a clip of that name comes earlier";
            recipe.reset();
        }
        if (!recipe) {
            LogError("{}: clip {} ({}): {}; skipped", context, i,
                     PrintableText(JsonValue<std::string>(entry, "name", "unnamed")), error);
            continue;
        }
        // Each clip has its own heap allocation, so the raw pointers stay valid when the bank is
        // moved.
        auto& clip = result.clips_.emplace_back(
            std::make_unique<AudioClip>(SynthesiseClip(*recipe, result.sampleRate_)));
        result.order_.push_back(clip.get());
        result.byName_.emplace(clip->name, clip.get());
    }
    return result;
}

SoundBank SoundBank::LoadFile(const std::string& path) {
    auto json = ReadJsonFile(path);
    if (!json) {
        LogError("{}: the sound bank is empty", path);
        return {};
    }
    return FromJson(*json, path);
}

const AudioClip* SoundBank::Find(std::string_view name) const {
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    // warned_ is mutable so that this const look-up can remember which names it has already
    // reported.
    if (warned_.find(name) == warned_.end()) {
        warned_.emplace(name);
        LogWarning("sound bank: no clip named \"{}\"", PrintableText(name));
    }
    return nullptr;
}

bool SoundBank::Contains(std::string_view name) const {
    // Unlike Find, this logs nothing, so it suits asking whether a clip exists.
    return byName_.contains(name);
}

}  // namespace engine
