#pragma once
// Shared player data: the body's vertical velocity, before the speed factor (positive is
// up). One instance, held by reference by the locomotion and the run processing.
class P_DataPlayer {
public:
    float gra = 0.0f;
};
