#pragma once
// The key items a device can give or need. The player's inventory holds only the shovel.
enum class typeKey {
    none = 0,
    Shovel = 1,
    key = 2,
    box = 3,
    food = 4,
    rocket = 5,
    boxGreen = 6,
    boxRed = 7,
    boxYellow = 8,
    boxBlue = 9,
    boxJump = 10,
    Valve = 11,
};
