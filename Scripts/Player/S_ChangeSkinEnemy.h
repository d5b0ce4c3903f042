#pragma once
// Dresses a bot's model in a skin. So far only the entry the bots' animation handler
// calls; the model parts it dresses come with the costume changer.
#include <string>

#include "engine/core/Component.h"

class S_ChangeSkinEnemy : public engine::Component {
public:
    // `text` is the body texture's name.
    void ChangeSkinBot(int idSkin, bool isGirl, const std::string& text);
};
