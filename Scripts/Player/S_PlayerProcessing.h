#pragma once
// The player's run processing on the body. So far it only keeps the motion flags the
// locomotion mirrors into it and the last ground result; contacts, checkpoints, the win,
// disguises and deaths come with the run processing itself.
#include "engine/core/Component.h"

class S_PlayerProcessing : public engine::Component {
public:
    // Copies of the locomotion's state, written by the mover and the steering.
    bool isJumping = false;
    bool isClambing = false;
    bool isJumpDown = false;
    bool ground = false;
    bool isRun = false;

    // Every ground query of the locomotion reports here.
    void SetGround(bool ground);
};
