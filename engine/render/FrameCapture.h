#pragma once
// Reads back what the renderer drew (rows top first, RGBA) and writes it as a PNG:
// screenshots while playing, `--screenshot`, and the image checks of the window tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

class FrameCapture {
public:
    // The current GL framebuffer (before the swap).
    static void Read(int width, int height, Pixels& out);
    // False with a reason in `error`; the parent folder must exist.
    static bool WritePng(const std::filesystem::path& file, const Pixels& pixels, std::string& error);
};

}  // namespace engine
