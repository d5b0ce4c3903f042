/*
 * Turns a JSON description into an AnimatorController and answers lookups by parameter hash or
 * state name. Load reads a file and passes it to FromJson, which builds the controller in a local
 * object and returns it only when parsing has succeeded, so callers get a complete controller or
 * none. Parsing runs in a fixed order: parameters first, then for each layer its states, then its
 * transitions, because conditions are checked against the parameters and transitions are stored as
 * indices into the states. The lookups are linear scans that return -1 when nothing matches.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

// Folds each byte in with xor, then multiplies modulo 2^32, so unsigned wraparound is part of the
// result. An empty name returns the starting value, and "a" gives 0xE40C292C. Parameter, state and
// condition hashes must all come from here to be comparable.
std::uint32_t AnimatorHash(std::string_view name) {
    // FNV-1a: stable across runs and machines.
    std::uint32_t h = 2166136261u;
    // Reading as unsigned char keeps bytes above 127 from being sign-extended, which would change
    // the hash on platforms where char is signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Compares hashes only; if two parameters share one, the first in file order wins.
int AnimatorController::FindParameter(std::uint32_t hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view stateName) const {
    // Checking the layer here lets callers pass an unchecked index and get the same -1 as for an
    // unknown state.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

namespace {

// Matching is case-sensitive, and a missing type arrives as an empty string, so both "Float" and
// no type at all end in nullopt.
std::optional<AnimatorParameterType> ParseType(const std::string& t) {
    if (t == "float") return AnimatorParameterType::Float;
    if (t == "int") return AnimatorParameterType::Int;
    if (t == "bool") return AnimatorParameterType::Bool;
    if (t == "trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

std::optional<ConditionMode> ParseMode(const std::string& m) {
    if (m == "if") return ConditionMode::If;
    if (m == "ifNot") return ConditionMode::IfNot;
    if (m == "greater") return ConditionMode::Greater;
    if (m == "less") return ConditionMode::Less;
    if (m == "equals") return ConditionMode::Equals;
    if (m == "notEqual") return ConditionMode::NotEqual;
    return std::nullopt;
}

MessageArg ParseArg(const Json& j) {
    // Integers must be tested first, since is_number also accepts them: 3 stays an int, while 3.5
    // falls through to float. Other kinds, such as booleans, arrays and null, give a default
    // argument.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    return {};
}

}  // namespace

std::optional<AnimatorController> AnimatorController::FromJson(const Json& json) {
    AnimatorController c;
    // Read before any check so that the failure messages below can name the controller.
    c.name = JsonValue<std::string>(json, "name", "controller");
    auto fail = [&c](std::string_view why) -> std::optional<AnimatorController> {
        LogError("animator controller {}: {}", c.name, why);
        return std::nullopt;
    };
    if (!json.is_object()) return fail("not an object");
    if (auto it = json.find("parameters"); it != json.end() && it->is_array()) {
        for (const auto& p : *it) {
            AnimatorParameter param;
            param.name = JsonValue<std::string>(p, "name", "");
            auto type = ParseType(JsonValue<std::string>(p, "type", ""));
            if (param.name.empty() || !type) return fail("parameter without a name or a known type");
            param.type = *type;
            param.hash = AnimatorHash(param.name);
            // true becomes 1, false 0, a number is taken as a float, and anything else counts as
            // 0.
            if (auto d = p.find("default"); d != p.end())
                param.defaultValue = d->is_boolean() ? (d->get<bool>() ? 1.0f : 0.0f)
                                                     : (d->is_number() ? d->get<float>() : 0.0f);
            c.parameters.push_back(std::move(param));
        }
    }
    auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array() || layers->empty()) return fail("no layers");
    for (const auto& l : *layers) {
        AnimatorLayer layer;
        layer.name = JsonValue<std::string>(l, "name", "Base Layer");
        layer.defaultWeight = JsonValue(l, "weight", 1.0f);
        auto states = l.find("states");
        if (states == l.end() || !states->is_array() || states->empty())
            return fail("layer " + layer.name + " has no states");
        for (const auto& s : *states) {
            AnimatorState state;
            state.name = JsonValue<std::string>(s, "name", "");
            if (state.name.empty()) return fail("state without a name");
            state.hash = AnimatorHash(state.name);
            // The floor of one millisecond keeps the length above zero: a length of 0 or -2 in the
            // data becomes 0.001.
            state.length = std::max(1e-3f, JsonValue(s, "length", 1.0f));
            state.speed = JsonValue(s, "speed", 1.0f);
            state.loop = JsonValue(s, "loop", true);
            if (auto ev = s.find("events"); ev != s.end() && ev->is_array())
                for (const auto& e : *ev) {
                    AnimationClipEvent event;
                    event.time = JsonValue(e, "time", 0.0f);
                    event.function = JsonValue<std::string>(e, "function", "");
                    if (auto a = e.find("arg"); a != e.end()) event.argument = ParseArg(*a);
                    // An event without a function name has nothing to call, so it is dropped
                    // without failing the load.
                    if (!event.function.empty()) state.events.push_back(std::move(event));
                }
            layer.states.push_back(std::move(state));
        }
        // A missing or unknown default gives -1, which max turns into 0, the first state; that
        // index exists because empty state lists were rejected above.
        layer.defaultState = std::max(0, c.FindStateIn(layer, JsonValue<std::string>(l, "default", "")));
        if (auto tr = l.find("transitions"); tr != l.end() && tr->is_array())
            for (const auto& t : *tr) {
                AnimatorTransition transition;
                std::string from = JsonValue<std::string>(t, "from", "*");
                // Both "*" and an unknown name leave -1 here, so the check below looks at the text
                // again to tell a deliberate any-state transition from a misspelt one.
                transition.from = from == "*" ? -1 : c.FindStateIn(layer, from);
                transition.to = c.FindStateIn(layer, JsonValue<std::string>(t, "to", ""));
                if ((from != "*" && transition.from < 0) || transition.to < 0)
                    return fail("transition between unknown states in layer " + layer.name);
                if (auto e = t.find("exitTime"); e != t.end() && e->is_number()) transition.exitTime = e->get<float>();
                if (auto conds = t.find("conditions"); conds != t.end() && conds->is_array())
                    for (const auto& cj : *conds) {
                        TransitionCondition cond;
                        std::string pname = JsonValue<std::string>(cj, "parameter", "");
                        auto mode = ParseMode(JsonValue<std::string>(cj, "mode", "if"));
                        // Only the hash is kept in the condition; the name serves just for the
                        // lookup and the message.
                        cond.parameter = AnimatorHash(pname);
                        if (c.FindParameter(cond.parameter) < 0 || !mode)
                            return fail("condition on unknown parameter " + pname);
                        cond.mode = *mode;
                        cond.threshold = JsonValue(cj, "threshold", 0.0f);
                        transition.conditions.push_back(cond);
                    }
                layer.transitions.push_back(std::move(transition));
            }
        c.layers.push_back(std::move(layer));
    }
    return c;
}

// Takes the layer itself because FromJson resolves names before the layer has joined the
// controller's list, where FindState could not reach it yet. With duplicate names the first state
// wins.
int AnimatorController::FindStateIn(const AnimatorLayer& layer, std::string_view stateName) {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Returns null both when the file gives no JSON and when FromJson rejects it. The parsed
// controller is moved into shared, const storage.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    auto json = ReadJsonFile(path);
    if (!json) return nullptr;
    auto c = FromJson(*json);
    if (!c) return nullptr;
    return std::make_shared<const AnimatorController>(std::move(*c));
}

}  // namespace engine
