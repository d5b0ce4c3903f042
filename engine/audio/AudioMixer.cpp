/*
 * Keeps the group tree in parallel arrays indexed by group number and turns decibel settings into
 * linear gains. Groups are only ever appended, each under a parent that already exists, so
 * following parents always leads down to the master. Exposed parameters are a separate name table:
 * SetFloat and GetFloat resolve a name to a group index and then use the group volume calls.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

float DecibelToGain(float decibels) {
    if (!(decibels > kSilenceDecibels)) return 0.0f;  // also NaN
    // Twenty decibels are a factor of ten: -20 gives 0.1 and 20 gives 10, which is also the result
    // for anything louder.
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

AudioMixer::AudioMixer() {
    names_[kMasterGroup] = "Master";
    // The parent of -1 marks the root and ends the walk in EffectiveGain.
    parents_[kMasterGroup] = -1;
    decibels_[kMasterGroup].store(0.0f);
    count_.store(1);
}

int AudioMixer::AddGroup(std::string_view name, std::string_view parent) {
    // The parent must have been added earlier, so its index is lower than the new one and no cycle
    // can form. The first group added under the master gets index 1 and parent 0.
    const int parentIndex = FindGroup(parent);
    const int index = GroupCount();
    if (parentIndex < 0 || FindGroup(name) >= 0 || index >= kMaxGroups) {
        LogError("audio mixer: cannot add group \"{}\" under \"{}\"", name, parent);
        return -1;
    }
    names_[index] = std::string(name);
    parents_[index] = parentIndex;
    decibels_[index].store(0.0f, std::memory_order_relaxed);
    count_.store(index + 1, std::memory_order_release);  // publish after the slot is filled
    return index;
}

int AudioMixer::FindGroup(std::string_view name) const {
    const int count = GroupCount();
    for (int i = 0; i < count; ++i) {
        if (names_[i] == name) return i;
    }
    return -1;
}

bool AudioMixer::ExposeParameter(std::string_view parameter, std::string_view group) {
    const int index = FindGroup(group);
    if (index < 0) {
        LogError("audio mixer: parameter \"{}\" names unknown group \"{}\"", parameter, group);
        return false;
    }
    // Exposing a known parameter again points it at the new group instead of adding a second
    // entry.
    for (Parameter& p : parameters_) {
        if (p.name == parameter) {
            p.group = index;
            return true;
        }
    }
    parameters_.push_back({std::string(parameter), index});
    return true;
}

int AudioMixer::ParameterGroup(std::string_view parameter) const {
    for (const Parameter& p : parameters_) {
        if (p.name == parameter) return p.group;
    }
    // Remembers names already reported, so a lookup repeated each frame does not flood the log;
    // the list is mutable because GetFloat is const.
    if (std::find(warned_.begin(), warned_.end(), parameter) == warned_.end()) {
        warned_.emplace_back(parameter);
        LogWarning("audio mixer: no exposed parameter \"{}\"", parameter);
    }
    return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const int group = ParameterGroup(parameter);
    if (group < 0) return false;
    if (!std::isfinite(decibels)) {
        LogError("audio mixer: \"{}\" refused a non-finite volume", parameter);
        return false;
    }
    // The value is stored as given; limits apply only when it becomes a gain, so GetFloat returns
    // what was set, even 30.
    SetGroupVolume(group, decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const int group = ParameterGroup(parameter);
    // On failure the caller's variable keeps its old value.
    if (group < 0) return false;
    decibels = GroupVolume(group);
    return true;
}

void AudioMixer::SetGroupVolume(int group, float decibels) {
    if (group >= 0 && group < GroupCount()) {
        decibels_[group].store(decibels, std::memory_order_relaxed);
    }
}

float AudioMixer::GroupVolume(int group) const {
    if (group < 0 || group >= GroupCount()) return kSilenceDecibels;
    return decibels_[group].load(std::memory_order_relaxed);
}

float AudioMixer::EffectiveGain(int group) const {
    if (group < 0 || group >= GroupCount()) return 0.0f;
    float gain = 1.0f;
    // Multiplies from the group up to the master: -20 dB under a master at -20 dB gives 0.1 * 0.1
    // = 0.01. One silent ancestor makes the product 0.
    for (int g = group; g >= 0; g = parents_[g]) {
        gain *= DecibelToGain(decibels_[g].load(std::memory_order_relaxed));
    }
    return gain;
}

}  // namespace engine
