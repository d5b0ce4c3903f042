#pragma once
// The "Z" marks of a sleeping figure: every half second one mark not yet shown in this
// cycle comes on; the marks switch themselves off.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class S_SleepEffect : public engine::Component {
public:
    std::vector<engine::Object*> listObjectZs;
    std::vector<engine::Object*> listObs;

    static constexpr float kMarkGap = 0.5f;

protected:
    void OnEnable() override;

private:
    engine::Routine Ie_Marks();
    engine::RoutineHandle marks_;
};
