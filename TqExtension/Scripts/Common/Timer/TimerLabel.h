#pragma once
// Where a countdown writes its text. A text widget (or an adapter component on the
// same object) implements it; Timer finds it on its own object when none is set.
#include <string_view>

class TimerLabel {
public:
    virtual ~TimerLabel() = default;
    virtual void SetText(std::string_view text) = 0;
};
