/*
 * Checks how sprite names turn into drawn looks, first as a plain lookup and then as pixels. The
 * lookup test compares names with the shape, mark and glyph expected for them. The sheet test lays
 * out every known look in a grid on one canvas, draws it once, saves the picture as a PNG and
 * measures the contrast in the middle of each cell. Placing and measuring must use the same cell
 * arithmetic, or a look would be judged by its neighbour's pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/render/SpriteLooks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "window/WindowTestSupport.h"

using engine::SpriteLooks;
using engine::Vector2;

namespace window_test {
namespace {

TEST(SpriteLooksTable, NamesPickTheirLookByTheMostParticularWordTheyContain) {
    struct Case {
        const char* sprite;
        engine::SpriteShape shape;
        engine::SpriteMark mark;
        const char* glyph;
    };
    using S = engine::SpriteShape;
    using M = engine::SpriteMark;
    // Several names contain more than one known word, and the rows fix which one wins: "hint"
    // alone gives a disc with a question mark, while "hint_slap" gives a panel with a hand. The
    // last row fixes the fallback for a name with no known word, a bare panel.
    const Case cases[] = {
        {"BtnX2Jump", S::Disc, M::None, "x2"},     {"BtnJump", S::Disc, M::Chevrons, ""},
        {"X2JumpFill", S::Disc, M::None, ""},      {"ShieldAlpha", S::Disc, M::Shield, ""},
        {"BoosterShield", S::Disc, M::Shield, ""}, {"HealthFill", S::Block, M::None, ""},
        {"loading_bar", S::Block, M::None, ""},    {"star_empty", S::None, M::StarOutline, ""},
        {"star_full", S::None, M::Star, ""},       {"hint_slap", S::Panel, M::Hand, ""},
        {"hint", S::Disc, M::None, "?"},           {"7", S::None, M::None, "7"},
        {"skin_07", S::Panel, M::Person, ""},      {"sfx_off", S::Disc, M::Speaker, ""},
        {"something else", S::Panel, M::None, ""},
    };
    for (const Case& c : cases) {
        const engine::SpriteLook look = SpriteLooks::Of(c.sprite);
        EXPECT_EQ(look.shape, c.shape) << c.sprite;
        EXPECT_EQ(look.mark, c.mark) << c.sprite;
        EXPECT_EQ(look.glyph, std::string_view(c.glyph)) << c.sprite;
    }
    // Whether a sprite is in its off state is asked separately from its look.
    EXPECT_TRUE(SpriteLooks::Off("music_off"));
    EXPECT_FALSE(SpriteLooks::Off("music_on"));
    // Skins of different numbers wear different colours.
    EXPECT_NE(SpriteLooks::Of("skin_00").tint.r, SpriteLooks::Of("skin_01").tint.r);
}

class SpriteSheetTest : public RenderTest {};

// Draws one cell per look into the gallery and checks that each shows its base and, where
// it has one, a mark or letters in a second colour.
TEST_F(SpriteSheetTest, EveryLookDrawsItsMarkOverItsBase) {
    const auto looks = SpriteLooks::All();
    constexpr int kColumns = 10, kCell = 64;
    // Rounds up so that a partly filled last row still gets its height: 23 looks give (23 + 9) /
    // 10 = 3 rows.
    const int rows = static_cast<int>((looks.size() + kColumns - 1) / kColumns);
    const int width = kColumns * kCell, height = rows * kCell;
    engine::Object& canvas = world->Create("Canvas");
    auto* r = canvas.AddComponent<engine::RectTransform>();
    r->anchorMin = Vector2(0.0f);
    r->anchorMax = Vector2(1.0f);
    r->sizeDelta = Vector2(0.0f);
    // The reference resolution equals the size drawn below, so one canvas unit is one pixel and
    // cells can be found again by plain arithmetic.
    canvas.AddComponent<engine::Canvas>()->referenceResolution = Vector2(width, height);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        engine::Object& cell = world->Create("Cell", &canvas.transform());
        auto* cr = cell.AddComponent<engine::RectTransform>();
        // Anchor and pivot both sit at the top left corner, and canvas y grows upwards, so lower
        // rows need negative offsets. Look 13 is in column 3 of row 1 and goes to (196, -68),
        // which leaves a margin of 4 around its 56 x 56 image.
        cr->anchorMin = cr->anchorMax = Vector2(0.0f, 1.0f);
        cr->pivot = Vector2(0.0f, 1.0f);
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        cr->anchoredPosition = Vector2(column * kCell + 4, -(row * kCell + 4));
        cr->sizeDelta = Vector2(kCell - 8, kCell - 8);
        cell.AddComponent<engine::Image>()->sprite = std::string(looks[i].word);
    }
    const engine::Pixels p = Draw(width, height);
    // Does nothing if the directory already exists; it has to be there before the PNG is written.
    std::filesystem::create_directories(FT_GALLERY_DIR);
    std::string error;
    EXPECT_TRUE(engine::FrameCapture::WritePng(std::filesystem::path(FT_GALLERY_DIR) / "sprites.png", p, error)) << error;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        // Picture rows grow downwards, so y0 is positive here where the anchored position was
        // negative. Look 13 starts at (192, 64).
        const int x0 = static_cast<int>(i) % kColumns * kCell, y0 = static_cast<int>(i) / kColumns * kCell;
        // The middle of the cell, where a mark sits over its base.
        const int c = kCell / 2, reach = (kCell - 8) * 3 / 10;
        // The reach is 56 x 3 / 10 = 16, giving a square of 32 x 32 pixels; for look 13 it spans
        // 208 to 240 across and 80 to 112 down.
        const Region middle{x0 + c - reach, y0 + c - reach, x0 + c + reach, y0 + c + reach};
        // Starting at the opposite ends of the range lets the first pixel set both values.
        float low = 1.0f, high = 0.0f;
        for (int y = middle.y0; y < middle.y1; ++y)
            for (int x = middle.x0; x < middle.x1; ++x) {
                const std::uint8_t* px = p.At(x, y);
                // Weighs the channels as the eye does and scales the bytes to 0 to 1, so the marks
                // are judged by brightness and not by hue.
                const float l = (0.2126f * px[0] + 0.7152f * px[1] + 0.0722f * px[2]) / 255.0f;
                low = std::min(low, l);
                high = std::max(high, l);
            }
        EXPECT_GT(high, 0.1f) << looks[i].word << " draws nothing";
        const bool marked = looks[i].mark != engine::SpriteMark::None || !looks[i].glyph.empty();
        // A mark without a base has nothing to stand out from, and a base without a mark may be
        // one even colour, so neither is held to the contrast limit.
        if (marked && looks[i].shape != engine::SpriteShape::None) {
            EXPECT_GT(high - low, 0.15f) << looks[i].word << "'s mark does not stand out of its base";
        }
    }
}

}  // namespace
}  // namespace window_test
