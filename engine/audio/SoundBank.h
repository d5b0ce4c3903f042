#pragma once
// The game's named clips, synthesised from a JSON description at load. A damaged bank
// or entry is logged and skipped; the game runs with whatever loaded.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Json.h"

namespace engine {

class SoundBank {
public:
    SoundBank() = default;
    SoundBank(SoundBank&&) = default;
    SoundBank& operator=(SoundBank&&) = default;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Bank format: {"sampleRate": 22050, "clips": [ {"name": ..., ...}, ... ]}.
    static SoundBank FromJson(const Json& bank, std::string_view context);
    static SoundBank LoadFile(const std::string& path);

    // nullptr for an unknown name, with a warning the first time each name is asked for.
    const AudioClip* Find(std::string_view name) const;
    bool Contains(std::string_view name) const;

    // Every clip in bank order; the pointers live as long as the bank.
    std::span<const AudioClip* const> Clips() const { return order_; }
    int SampleRate() const { return sampleRate_; }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

    int sampleRate_ = 22050;
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<const AudioClip*> order_;
    std::unordered_map<std::string, const AudioClip*, NameHash, std::equal_to<>> byName_;
    mutable NameSet warned_;
};

}  // namespace engine
