#pragma once
// A hider is either itself or disguised as an object.
enum class HiderFormBabyN { Human = 0, Object = 1 };
