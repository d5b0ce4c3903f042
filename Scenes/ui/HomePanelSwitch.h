#pragma once
// The home screen belongs to the menu state: it shows while the in-game interface is
// hidden (the menu state hides it) and hides while play shows it, so the home buttons
// never sit over a run.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class HomePanelSwitch : public engine::Component {
public:
    // The in-game interface root whose state the home screen follows, and what it shows.
    const engine::Object* gameUi = nullptr;
    std::vector<engine::Object*> homeObjects;

protected:
    void LateUpdate() override;
};
