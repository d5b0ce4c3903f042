#pragma once
// What a seeker in a chase game can do.
class P_IBaseSeekerController {
public:
    virtual ~P_IBaseSeekerController() = default;
    virtual void Attack() = 0;
    virtual void TurnOnOffItem(bool isOn) = 0;
};
