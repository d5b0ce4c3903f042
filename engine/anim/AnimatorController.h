#pragma once
// An animation controller described in data: parameters with defaults, layers
// with weights, and per layer a state machine of timed clips with events and
// transitions on parameters. Shared read-only between animators.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

std::uint32_t AnimatorHash(std::string_view name);

struct AnimatorParameter {
    std::string name;
    std::uint32_t hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

// A named call at a moment of a clip, sent to the animator's object as a message.
struct AnimationClipEvent {
    float time = 0;  // seconds into the clip
    std::string function;
    MessageArg argument;
};

enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
    std::uint32_t parameter = 0;  // hash
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index, -1: from any state
    int to = 0;
    std::vector<TransitionCondition> conditions;
    // With an exit time the transition waits until that share of the clip has played.
    std::optional<float> exitTime;
};

struct AnimatorState {
    std::string name;
    std::uint32_t hash = 0;
    float length = 1.0f;  // clip length in seconds
    float speed = 1.0f;
    bool loop = true;
    std::vector<AnimationClipEvent> events;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::uint32_t hash) const;
    int FindState(int layer, std::string_view stateName) const;

    // From JSON: {"name", "parameters": [{"name","type","default"}], "layers": [{"name","weight",
    // "states": [{"name","length","speed","loop","events": [{"time","function","arg"}]}],
    // "transitions": [{"from","to","conditions": [{"parameter","mode","threshold"}],"exitTime"}]}]}.
    // Malformed data is logged and yields nullopt.
    static std::optional<AnimatorController> FromJson(const Json& json);
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);

private:
    static int FindStateIn(const AnimatorLayer& layer, std::string_view stateName);
};

}  // namespace engine
