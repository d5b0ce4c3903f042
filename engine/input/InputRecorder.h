#pragma once
// Records every raw input event fed to the input system, in the timeline format.
#include <string>

#include "engine/input/InputTimeline.h"

namespace engine {

class InputRecorder {
public:
    void RecordFinger(double time, int fingerId, FingerAction action, Vector2 position);
    void RecordKey(double time, KeyCode key, bool down);
    const InputTimeline& timeline() const { return timeline_; }
    bool Save(const std::string& path) const;

private:
    InputTimeline timeline_;
};

}  // namespace engine
