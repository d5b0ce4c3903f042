#pragma once
// Scripted input for headless runs: finger and key events at given times of the
// unscaled clock, fed into the input system as their time comes. The recorder
// writes the same format, so a played session can be replayed.
//
//   {"events": [
//     {"t": 0.50, "finger": 0, "action": "down", "x": 300, "y": 200},
//     {"t": 0.60, "finger": 0, "action": "move", "x": 340, "y": 200},
//     {"t": 0.70, "key": "Space", "action": "down"}
//   ]}
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Engine;

struct InputEvent {
    double time = 0;
    bool isKey = false;
    int fingerId = 0;
    FingerAction action = FingerAction::Down;
    Vector2 position{0.0f};
    KeyCode key = KeyCode::None;
    bool keyDown = false;
};

struct InputTimeline {
    std::vector<InputEvent> events;  // sorted by time

    // Malformed entries are logged and skipped; malformed JSON gives nullopt.
    static std::optional<InputTimeline> FromJson(const Json& json);
    static std::optional<InputTimeline> Load(const std::string& path);
    Json ToJson() const;
};

// Plays a timeline into the engine's input system as its times come.
class InputPlayback : public InputSource {
public:
    // Times count from the unscaled clock at construction.
    InputPlayback(Engine& engine, InputTimeline timeline);
    ~InputPlayback() override;
    void Poll(InputSystem& input, double unscaledTime) override;
    bool finished() const { return next_ >= timeline_.events.size(); }

private:
    Engine& engine_;
    InputTimeline timeline_;
    std::size_t next_ = 0;
    double startTime_ = 0;
};

}  // namespace engine
