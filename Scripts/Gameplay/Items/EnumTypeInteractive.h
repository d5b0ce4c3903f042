#pragma once
// How a device part moves: it turns, or it slides.
enum class EnumTypeInteractive { rotation = 0, move = 1 };
