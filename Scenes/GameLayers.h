#pragma once
// The game's physics layers, named once at start by scene assembly. Code that builds a
// mask from a name (the run processing's "Ground", the character's "HitObject") finds
// them here.
#include "engine/core/Layers.h"

class GameLayers {
public:
    static constexpr int Ground = 8;
    static constexpr int Player = 9;
    // Moving platforms the player rides.
    static constexpr int Obstacle = 10;
    // Interactable items.
    static constexpr int Item = 11;
    // Climbable walls.
    static constexpr int Clamb = 12;
    static constexpr int HitObject = 13;
    static constexpr int Enemy = 14;

    // Names the layers; safe to call again.
    static void Define();
};
