#pragma once
// What using a device does: the player slaps it, plain use, it gives a key, it takes one.
enum class typeItem { Attack = 0, Rotation = 1, GetKey = 2, setKey = 3 };
