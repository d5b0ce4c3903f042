/*
 * Turns scripted input between JSON and timed events, plays it back and records it. FromJson
 * checks each entry and sorts the result by time; InputPlayback then registers itself as an input
 * source and, on each Poll, hands over the events that have come due. The sort matters because
 * playback only moves a cursor forward. InputRecorder appends events as they are reported and
 * saves them through ToJson, in the format FromJson reads.
 */
#include "engine/input/InputTimeline.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Spellings are case-sensitive and must match ActionName, or saved recordings would not load back.
// Any other word gives nullopt, which makes FromJson skip the entry.
std::optional<FingerAction> ParseAction(const std::string& a) {
    if (a == "down") return FingerAction::Down;
    if (a == "move") return FingerAction::Move;
    if (a == "up") return FingerAction::Up;
    if (a == "cancel") return FingerAction::Cancel;
    return std::nullopt;
}

const char* ActionName(FingerAction a) {
    switch (a) {
        case FingerAction::Down: return "down";
        case FingerAction::Move: return "move";
        case FingerAction::Up: return "up";
        case FingerAction::Cancel: return "cancel";
    }
    return "down";
}

}  // namespace

std::optional<InputTimeline> InputTimeline::FromJson(const Json& json) {
    auto events = json.is_object() ? json.find("events") : json.end();
    if (!json.is_object() || events == json.end() || !events->is_array()) {
        LogError("input timeline: expected an object with an \"events\" list");
        return std::nullopt;
    }
    InputTimeline timeline;
    int index = 0;
    for (const auto& e : *events) {
        InputEvent ev;
        // A missing time falls back to -1, which fails the check below, while 0 is a valid time.
        ev.time = JsonValue(e, "t", -1.0);
        std::string action = JsonValue<std::string>(e, "action", "");
        bool ok = ev.time >= 0;
        if (e.is_object() && e.contains("key")) {
            auto key = KeyFromName(JsonValue<std::string>(e, "key", ""));
            ev.isKey = true;
            // The fallback only fills the field: an unknown name leaves ok false, so the event is
            // dropped. Keys accept no move or cancel.
            ev.key = key.value_or(KeyCode::None);
            ev.keyDown = action == "down";
            ok = ok && key && (action == "down" || action == "up");
        } else {
            auto a = ParseAction(action);
            ev.fingerId = JsonValue(e, "finger", 0);
            ev.action = a.value_or(FingerAction::Down);
            ev.position = {JsonValue(e, "x", 0.0f), JsonValue(e, "y", 0.0f)};
            ok = ok && a.has_value();
        }
        if (ok) {
            timeline.events.push_back(ev);
        } else {
            LogWarning("input timeline: event {} is malformed and skipped", index);
        }
        ++index;
    }
    // Stable, so a down and an up at the same time keep their order in the list.
    std::stable_sort(timeline.events.begin(), timeline.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    return timeline;
}

std::optional<InputTimeline> InputTimeline::Load(const std::string& path) {
    auto json = ReadJsonFile(path);
    if (!json) return std::nullopt;
    return FromJson(*json);
}

Json InputTimeline::ToJson() const {
    Json list = Json::array();
    for (const auto& e : events) {
        Json j;
        j["t"] = e.time;
        if (e.isKey) {
            j["key"] = std::string(KeyName(e.key));
            j["action"] = e.keyDown ? "down" : "up";
        } else {
            j["finger"] = e.fingerId;
            j["action"] = ActionName(e.action);
            j["x"] = e.position.x;
            j["y"] = e.position.y;
        }
        list.push_back(std::move(j));
    }
    Json root;
    root["events"] = std::move(list);
    return root;
}

InputPlayback::InputPlayback(Engine& engine, InputTimeline timeline)
    : engine_(engine), timeline_(std::move(timeline)), startTime_(engine.time().unscaledTime) {
    // The input system holds a plain pointer to this object, so the destructor has to take it out
    // again.
    engine_.GetSubsystem<InputSystem>().AddSource(this);
}

InputPlayback::~InputPlayback() {
    if (auto* input = engine_.FindSubsystem<InputSystem>()) input->RemoveSource(this);
}

void InputPlayback::Poll(InputSystem& input, double unscaledTime) {
    const double now = unscaledTime - startTime_;
    // Several events can come due in one poll and go out in order. With a start at 2.0, an event
    // at 0.5 plays once the clock reaches 2.5; the small margin keeps rounding in the subtraction
    // from delaying it a frame.
    while (next_ < timeline_.events.size() && timeline_.events[next_].time <= now + 1e-9) {
        const InputEvent& e = timeline_.events[next_++];
        if (e.isKey) {
            input.Key(e.key, e.keyDown);
        } else {
            input.Finger(e.fingerId, e.action, e.position);
        }
    }
}

// The time is stored as passed, with no offset taken off, and events keep the order of the calls.
void InputRecorder::RecordFinger(double time, int fingerId, FingerAction action, Vector2 position) {
    InputEvent e;
    e.time = time;
    e.fingerId = fingerId;
    e.action = action;
    e.position = position;
    timeline_.events.push_back(e);
}

void InputRecorder::RecordKey(double time, KeyCode key, bool down) {
    InputEvent e;
    e.time = time;
    e.isKey = true;
    e.key = key;
    e.keyDown = down;
    timeline_.events.push_back(e);
}

bool InputRecorder::Save(const std::string& path) const { return WriteJsonFile(path, timeline_.ToJson()); }

}  // namespace engine
