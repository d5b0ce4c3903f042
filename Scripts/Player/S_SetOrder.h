#pragma once
// On the player and every racer: the checkpoint id its owner has reached, and the two
// optional name labels (one in the world, one on the interface).
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class S_SetOrder : public engine::Component {
public:
    int idOrder = 0;
    engine::Text* nameWorld = nullptr;
    engine::Text* nameUi = nullptr;
    // The name last given, also when no label exists.
    std::string nameAI;

    void SetNameAI(const std::string& name);
};
