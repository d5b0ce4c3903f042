#pragma once
// What a treacherous platform does once its warning is over; there is no value 0.
enum class typeTrap { Fall = 1, Rotation = 2, Hidetrap = 3 };
