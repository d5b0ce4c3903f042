#pragma once
// What a sprite name looks like. There is no interface art: each picture the game names
// is a procedural base shape in a colour, with a mark drawn over it (a star, a lock, an
// arrow, a heart, ...) or a few letters of text. Names are matched by the words they
// contain, ignoring case, first entry first, so "BtnShield" and "BoosterShield" share
// the shield and "sfx_off" is the speaker struck through.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

// Base shapes, in the interface shader's numbering (None: the mark alone).
enum class SpriteShape : std::uint8_t { Block, Panel, Disc, Ring, Backdrop, None };

// Marks drawn over the base; the glyph atlas holds a picture of each.
enum class SpriteMark : std::uint8_t {
    None = 0,
    Star, StarOutline, Heart, Lock, ArrowUp, ArrowDown, PadArrows, Cross, Check, Speaker,
    Note, Shield, Rocket, Feather, Hand, Person, Chevrons, Slide, Burst, Coin, Tower, Frame,
    Play, Gem, Rotate, Strike,  // Strike: the line across an "off" mark
    Last = Strike,
};

struct SpriteLook {
    std::string_view word;  // lower case; empty for the look of an unnamed sprite
    SpriteShape shape = SpriteShape::Panel;
    Color tint{1, 1, 1, 1};
    SpriteMark mark = SpriteMark::None;
    std::string_view glyph;  // text drawn over the base instead of a mark
};

class SpriteLooks {
public:
    // The look of a sprite name; names matching no word get the plain panel.
    static SpriteLook Of(std::string_view sprite);
    // True when some word of the table matches (every name the game uses should).
    static bool Named(std::string_view sprite);
    // "_off" names show their mark struck through.
    static bool Off(std::string_view sprite);
    // The ink that reads on a base of colour `base`: dark on light, white on dark.
    static Color InkOn(Color base);
    // Every entry, for the gallery's sheet.
    static std::span<const SpriteLook> All();
};

}  // namespace engine
