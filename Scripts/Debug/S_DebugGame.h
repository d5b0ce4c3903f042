#pragma once
// Developer switch in the scene: when enabled and told to, it deletes every key of the
// preference store when it starts.
#include "engine/core/Component.h"

class S_DebugGame : public engine::Component {
public:
    bool isDeleteAllKeys = false;

protected:
    void Start() override;
};
