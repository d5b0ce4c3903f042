#pragma once
// Something the player can use by walking up to it or tapping it: the player's
// interaction probe calls ActionInteract on every physics step the item stays in front,
// and the item decides what a repeat does.
class S_Iinteractive {
public:
    virtual ~S_Iinteractive() = default;
    virtual void ActionInteract() = 0;
};
