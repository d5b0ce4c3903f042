#pragma once
// Whether a device is a lamp that turns from its start colour to its target colour.
enum class typeMainItem { none = 0, turnLight = 1 };
