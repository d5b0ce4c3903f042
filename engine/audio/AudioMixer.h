#pragma once
// Mixer groups in a tree under "Master", each with a volume in decibels, and exposed
// parameters: names that set a group's volume. A group's gain is the product of its own
// and its parents' gains. Volumes are atomics so the mixing thread reads them without a
// lock; groups are laid out once, at scene assembly.
#include <array>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// At or below this a volume is silence.
inline constexpr float kSilenceDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

// Linear gain of a volume in decibels: 0 dB is 1, -80 dB and below are 0.
float DecibelToGain(float decibels);

class AudioMixer {
public:
    static constexpr int kMaxGroups = 16;
    static constexpr int kMasterGroup = 0;

    AudioMixer();

    // Adds a group under `parent` (a group name); returns its index, or -1 (logged) when
    // the parent is unknown, the name is taken or the mixer is full.
    int AddGroup(std::string_view name, std::string_view parent = "Master");
    // First group of that name, or -1.
    int FindGroup(std::string_view name) const;
    int GroupCount() const { return count_.load(std::memory_order_acquire); }
    const std::string& GroupName(int group) const { return names_[group]; }

    // Makes `parameter` control the volume of `group`; false (logged) for an unknown group.
    bool ExposeParameter(std::string_view parameter, std::string_view group);
    // False for an unknown parameter (warned once per name) or a non-finite value (logged).
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    void SetGroupVolume(int group, float decibels);
    float GroupVolume(int group) const;
    // Gain of a group including its parents; 0 for an unknown group.
    float EffectiveGain(int group) const;

private:
    struct Parameter {
        std::string name;
        int group;
    };
    int ParameterGroup(std::string_view parameter) const;

    std::array<std::string, kMaxGroups> names_;
    std::array<int, kMaxGroups> parents_{};
    std::array<std::atomic<float>, kMaxGroups> decibels_{};
    std::atomic<int> count_{0};
    std::vector<Parameter> parameters_;
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
