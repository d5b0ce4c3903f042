/*
 * Copies the framebuffer into memory and saves such a copy as a PNG. Read sizes the buffer,
 * fetches the pixels and flips them to top row first, the order WritePng hands to libpng.
 */
#include "engine/render/FrameCapture.h"

#include <GLES3/gl3.h>
#include <png.h>

#include <algorithm>
#include <cstring>

namespace engine {

void FrameCapture::Read(int width, int height, Pixels& out) {
    out.width = std::max(width, 0);
    out.height = std::max(height, 0);
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(row * out.height);
    // A zero or negative size ends here with an empty picture, which WritePng reports as an error.
    if (out.rgba.empty()) return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL's rows start at the bottom.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends; with an odd height the middle row stays put.
    for (int y = 0; y < out.height / 2; ++y) {
        std::uint8_t* a = &out.rgba[y * row];
        std::uint8_t* b = &out.rgba[(out.height - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

bool FrameCapture::WritePng(const std::filesystem::path& file, const Pixels& pixels, std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        error = "nothing was drawn";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng checks the version, so it must be set after the clearing.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    // The screen is opaque; alpha left from blending would make the picture see-through.
    std::vector<std::uint8_t> opaque(pixels.rgba);
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    // A row stride of 0 tells libpng that the rows are tightly packed.
    if (!png_image_write_to_file(&image, file.c_str(), 0, opaque.data(), 0, nullptr)) {
        error = std::string("cannot write ") + file.string() + ": " + image.message;
        return false;
    }
    return true;
}

}  // namespace engine
