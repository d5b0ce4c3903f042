#pragma once
// One anchor set of a skin: where each held item (tool, weapon) sits on that body.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class DataItemSkin : public engine::Component {
public:
    std::vector<engine::Transform*> PosSkins;
};
