#pragma once
// What a booster stand offers; there is no value 0.
enum class BoosterType { Shield = 1, Jetpack = 2, Skin = 3 };
