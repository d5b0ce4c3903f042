#pragma once
// Stand-in for the teleport fade until the progress interface lands: StartTele runs the
// first action a few frames in (full cover) and the second a few frames later (the fade
// ends); a second StartTele during a fade is ignored. Calls are recorded.
#include <functional>

#include "engine/core/Component.h"

class S_PlayerTeleUi : public engine::Component {
public:
    static constexpr int kFramesToCover = 3;
    static constexpr int kFramesToFinish = 3;

    bool isRun = false;
    int starts = 0;

    void StartTele(std::function<void()> actionStart, std::function<void()> actionFinish);

private:
    engine::Routine Ie_Tele(std::function<void()> actionStart, std::function<void()> actionFinish);
};
