/*
 * Builds one coverage texture in memory and uploads it once. Load fills a solid corner block,
 * packs the font's glyphs in rows from the top, lets RasteriseMarks fill the bottom rows, and then
 * creates the GL texture. Each step records texture coordinates, which the accessors hand out
 * later. Load and Bind need a current GL context, as does the destructor once a texture exists.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/render/MarkShapes.h"

#include <GLES3/gl3.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Debian's font packages; the bold face reads best on small phone-style buttons.
constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
};
constexpr int kSolidBlock = 4;
constexpr int kPadding = 2;

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

// Needs i < text.size(). The lead byte tells how many bytes follow and gives the top bits; each
// further byte adds six. For C3 A9, extra is 1, the lead leaves 3, and 3 * 64 + 0x29 gives 233.
std::uint32_t GlyphAtlas::NextCodepoint(std::string_view text, std::size_t& i) {
    const auto c = static_cast<unsigned char>(text[i++]);
    if (c < 0x80) return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
    std::uint32_t cp = c & (0x3F >> extra);
    for (; extra > 0 && i < text.size(); --extra) {
        const auto d = static_cast<unsigned char>(text[i]);
        // A broken sequence stops before the offending byte, so the next call starts on it and the
        // caller still moves forward.
        if ((d & 0xC0) != 0x80) break;
        cp = (cp << 6) | (d & 0x3F);
        ++i;
    }
    return cp;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(std::uint32_t codepoint) const {
    // Control characters below 32 also end up here, so the index below stays inside the array.
    if (codepoint < kFirst || codepoint > kLast) codepoint = '?';
    return glyphs_[codepoint - kFirst];
}

bool GlyphAtlas::Load() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0);
    for (int y = 0; y < kSolidBlock; ++y)
        for (int x = 0; x < kSolidBlock; ++x) pixels[y * kWidth + x] = 255;
    // The centre of the 4 by 4 block, 2 texels in, so linear filtering blends nothing but full
    // texels.
    solidUv_ = Vector2(1.0f / kWidth, 1.0f / kHeight) * (kSolidBlock * 0.5f);

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool loaded = FT_Init_FreeType(&library) == 0;
    for (const char* path : kFontPaths) {
        if (!loaded || !std::filesystem::exists(path)) continue;
        if (FT_New_Face(library, path, 0, &face) == 0) {
            // A non-empty path is also what makes Load return true.
            fontPath_ = path;
            break;
        }
    }
    if (face) {
        FT_Set_Pixel_Sizes(face, 0, kBasePixels);
        // FreeType gives these metrics in 64ths of a pixel.
        lineHeight_ = static_cast<float>(face->size->metrics.height) / 64.0f;
        ascender_ = static_cast<float>(face->size->metrics.ascender) / 64.0f;
        // The pen starts right of the solid block, and the row height starts at the block's, so
        // the second row clears it too.
        int penX = kSolidBlock + kPadding, penY = 0, rowHeight = kSolidBlock;
        for (std::uint32_t cp = kFirst; cp <= kLast; ++cp) {
            // A character that fails to load keeps its zeroed entry: no size and no advance.
            if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face->glyph;
            const int w = static_cast<int>(g->bitmap.width), h = static_cast<int>(g->bitmap.rows);
            // Starts a new row when the glyph and its padding don't fit. The padding keeps
            // filtering from picking up a neighbour.
            if (penX + w + kPadding > kWidth) {
                penX = 0;
                penY += rowHeight + kPadding;
                rowHeight = 0;
            }
            if (penY + h > kHeight - kMarkRows * kMarkPixels) break;  // the marks' rows
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels[(penY + y) * kWidth + penX + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
            Glyph& out = glyphs_[cp - kFirst];
            out.uvMin = Vector2(static_cast<float>(penX) / kWidth, static_cast<float>(penY) / kHeight);
            out.uvMax = Vector2(static_cast<float>(penX + w) / kWidth, static_cast<float>(penY + h) / kHeight);
            out.size = Vector2(static_cast<float>(w), static_cast<float>(h));
            out.bearing = Vector2(static_cast<float>(g->bitmap_left), static_cast<float>(g->bitmap_top));
            out.advance = static_cast<float>(g->advance.x) / 64.0f;
            penX += w + kPadding;
            rowHeight = std::max(rowHeight, h);
        }
        FT_Done_Face(face);
    } else {
        LogWarning("no TrueType font found (install fonts-dejavu-core): texts draw as blocks");
        // Each entry points at the solid block, giving bars 24 wide and 33.6 high with an advance
        // of 28.8.
        for (Glyph& g : glyphs_) {
            g.uvMin = g.uvMax = solidUv_;
            g.size = Vector2(kBasePixels * 0.5f, kBasePixels * 0.7f);
            g.bearing = Vector2(2.0f, g.size.y);
            g.advance = kBasePixels * 0.6f;
        }
        glyphs_[0].size = Vector2(0.0f);  // the space stays blank
    }
    if (library) FT_Done_FreeType(library);
    // Runs with or without a font, and must come before the upload because it writes to the same
    // buffer.
    RasteriseMarks(pixels);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kWidth, kHeight, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return !fontPath_.empty();
}

void GlyphAtlas::RasteriseMarks(std::vector<std::uint8_t>& pixels) {
    // The distance between samples: 64 texels of 4 samples span the square's width of 2, so 2 /
    // 256.
    constexpr float kStep = 2.0f / (kMarkPixels * kMarkSamples);
    for (int m = 1; m <= static_cast<int>(SpriteMark::Last); ++m) {
        const int x0 = ((m - 1) % kPerRow) * kMarkPixels;
        // Rows of marks stack upwards from the bottom edge. With 16 to a row, mark 17 starts at x
        // 0 and y 1024 - 2 * 64 = 896.
        const int y0 = kHeight - (1 + (m - 1) / kPerRow) * kMarkPixels;
        for (int y = 0; y < kMarkPixels; ++y)
            for (int x = 0; x < kMarkPixels; ++x) {
                int covered = 0;
                for (int sy = 0; sy < kMarkSamples; ++sy)
                    for (int sx = 0; sx < kMarkSamples; ++sx) {
                        // Rows run down the atlas, y runs up in the mark's square.
                        const Vector2 p(-1.0f + ((x * kMarkSamples + sx) + 0.5f) * kStep,
                                        1.0f - ((y * kMarkSamples + sy) + 0.5f) * kStep);
                        covered += MarkShapes::Covers(static_cast<SpriteMark>(m), p) ? 1 : 0;
                    }
                // Coverage is the share of the 16 samples that hit; 8 hits give 127.
                pixels[static_cast<std::size_t>(y0 + y) * kWidth + x0 + x] =
                    static_cast<std::uint8_t>(covered * 255 / (kMarkSamples * kMarkSamples));
            }
        // Half a texel in, so the smoothing never reaches a neighbour.
        marks_[m].uvMin = Vector2((x0 + 0.5f) / kWidth, (y0 + 0.5f) / kHeight);
        marks_[m].uvMax = Vector2((x0 + kMarkPixels - 0.5f) / kWidth, (y0 + kMarkPixels - 0.5f) / kHeight);
    }
}

void GlyphAtlas::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace engine
