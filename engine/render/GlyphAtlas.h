#pragma once
// Text glyphs from a TrueType font, rasterised once into one GL texture (an 8-bit
// coverage atlas) at a base pixel size and scaled when drawn. The atlas also holds a
// small solid block and a picture of each interface mark, so plain quads, marks and text
// share one texture and one draw.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/SpriteLooks.h"

namespace engine {

class GlyphAtlas {
public:
    static constexpr int kBasePixels = 48;
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 1024;

    struct Glyph {
        Vector2 uvMin{0.0f}, uvMax{0.0f};
        Vector2 size{0.0f};     // pixels at the base size
        Vector2 bearing{0.0f};  // left and top from the pen at the baseline
        float advance = 0.0f;
    };

    // Marks are rasterised at this size, smoothed from a grid of kMarkSamples squared.
    static constexpr int kMarkPixels = 64;
    static constexpr int kMarkSamples = 4;
    static constexpr int kPerRow = kWidth / kMarkPixels;
    static constexpr int kMarkRows = (static_cast<int>(SpriteMark::Last) + kPerRow - 1) / kPerRow;

    struct Picture {
        Vector2 uvMin{0.0f}, uvMax{0.0f};
    };

    GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // The first font of the list that opens; false (logged) when none does: texts then
    // draw as blocks.
    bool Load();
    void Bind(int unit) const;

    // Characters beyond Latin-1 draw as '?'.
    const Glyph& Get(std::uint32_t codepoint) const;
    Vector2 solidUv() const { return solidUv_; }
    const Picture& Mark(SpriteMark mark) const { return marks_[static_cast<int>(mark)]; }
    float lineHeight() const { return lineHeight_; }
    float ascender() const { return ascender_; }
    const std::string& fontPath() const { return fontPath_; }

    // Decodes one UTF-8 character at `i`, moving `i` past it.
    static std::uint32_t NextCodepoint(std::string_view text, std::size_t& i);

private:
    static constexpr std::uint32_t kFirst = 32;
    static constexpr std::uint32_t kLast = 255;

    // Along the atlas's bottom rows, below the glyphs.
    void RasteriseMarks(std::vector<std::uint8_t>& pixels);

    std::array<Glyph, kLast - kFirst + 1> glyphs_{};
    std::array<Picture, static_cast<int>(SpriteMark::Last) + 1> marks_{};
    Vector2 solidUv_{0.5f / kWidth, 0.5f / kHeight};
    float lineHeight_ = kBasePixels * 1.2f;
    float ascender_ = kBasePixels * 0.9f;
    std::string fontPath_;
    unsigned texture_ = 0;
};

}  // namespace engine
