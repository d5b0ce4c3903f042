#pragma once
// Something the player's shots and slaps can hurt.
class S_IGetDmg {
public:
    virtual ~S_IGetDmg() = default;
    virtual void GetDmg(int dmg) = 0;
};
