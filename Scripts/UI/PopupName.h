#pragma once
// The game's popups. A value is also the index of the popup's panel.
#include <cstdint>

enum class PopupName : std::int32_t {
    none = -1,
    revival = 0,
    booster = 1,
    capping_time = 2,
    watchAds = 3,
    jetPack = 4,
    shield = 5,
    rate = 6,
    hint = 7,
    hinted = 8,
    shieldItem = 9,
    jetpackItem = 10,
    skinItem = 11,
    unlockMap = 12,
};
