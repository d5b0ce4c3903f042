/*
 * Turns a sprite's name into a look (shape, tint, and a mark or a few letters) by searching a
 * fixed table for words the name contains. Of answers all-digit names before the table is
 * consulted, and gives names that match nothing the default look. Find does the search for both Of
 * and Named, and the order of the table decides which entry wins. Nothing here changes at run
 * time.
 */
#include "engine/render/SpriteLooks.h"

#include <iterator>

namespace engine {
namespace {

using S = SpriteShape;
using M = SpriteMark;

constexpr Color kBlue{0.2f, 0.28f, 0.52f, 1};
constexpr Color kGreen{0.35f, 0.85f, 0.4f, 1};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1};
constexpr Color kRed{0.95f, 0.3f, 0.35f, 1};
constexpr Color kCyan{0.3f, 0.8f, 0.95f, 1};
constexpr Color kOrange{1.0f, 0.6f, 0.2f, 1};
constexpr Color kPurple{0.65f, 0.5f, 0.95f, 1};
constexpr Color kSky{0.45f, 0.72f, 1.0f, 1};
constexpr Color kPaper{0.94f, 0.95f, 0.99f, 1};
constexpr Color kControl{0.25f, 0.3f, 0.42f, 0.85f};
constexpr Color kWhite{1, 1, 1, 1};
// Cooldown fills darken the round control under them rather than hide it.
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.4f};

// First match wins: longer, more particular words come before the words they contain.
constexpr SpriteLook L(std::string_view word, SpriteShape shape, Color tint, SpriteMark mark = SpriteMark::None,
                       std::string_view glyph = {}) {
    return SpriteLook{word, shape, tint, mark, glyph};
}

// Order is part of the data. "x2jumpfill" stands before "x2jump", and both before "fill" and
// "jump"; if "fill" came first, the gauge over the double jump would still match, but "x2jump"
// placed after "jump" would lose its letters. Words are written in lower case, because Contains
// lowers only the name it searches.
constexpr SpriteLook kLooks[] = {
    L("background", S::Backdrop, kBlue),
    L("backdrop", S::Backdrop, kBlue),
    L("healthbar", S::Panel, {0.12f, 0.12f, 0.16f, 0.85f}),
    L("healthfill", S::Block, kGreen),
    L("health", S::Disc, kRed, M::Heart),
    L("heart", S::None, kRed, M::Heart),
    // Gauges ring the control they belong to, so its mark stays in sight.
    L("fuelgauge", S::Ring, kOrange),
    L("shieldhpfill", S::Ring, kCyan),
    L("shieldalpha", S::Disc, {0.3f, 0.8f, 0.95f, 0.35f}, M::Shield),
    L("shield", S::Disc, kCyan, M::Shield),
    L("x2jumpfill", S::Disc, kShade),
    L("x2jump", S::Disc, kGreen, M::None, "x2"),
    L("bar", S::Block, kGreen),
    L("loading", S::Backdrop, kBlue),
    L("fill", S::Disc, kShade),
    L("white", S::Block, kWhite),
    L("block", S::Block, kWhite),
    L("dim", S::Block, {0.02f, 0.02f, 0.05f, 0.6f}),
    L("panel", S::Panel, kPaper),
    L("button", S::Panel, kSky),
    L("trophy", S::Disc, kGold, M::Star),
    L("star_empty", S::None, kGold, M::StarOutline),
    L("star", S::None, kGold, M::Star),
    L("lock", S::Panel, {0.1f, 0.1f, 0.14f, 0.65f}, M::Lock),
    L("frame", S::None, kGold, M::Frame),
    L("ads_badge", S::Panel, kGold, M::None, "AD"),
    L("hint_move", S::Panel, kPaper, M::PadArrows),
    L("hint_jump", S::Panel, kPaper, M::Chevrons),
    L("hint_rotate", S::Panel, kPaper, M::Rotate),
    L("hint_transform", S::Panel, kPaper, M::Person),
    L("hint_slap", S::Panel, kPaper, M::Hand),
    L("hint", S::Disc, kGold, M::None, "?"),
    L("sfx", S::Disc, kSky, M::Speaker),
    L("music", S::Disc, kSky, M::Note),
    L("transform", S::Disc, kPurple, M::Person),
    L("skin", S::Panel, kSky, M::Person),
    // The shop preview's pieces: the bare figure, then a hair or a whole model over it.
    L("preview_base", S::None, kPaper, M::Person),
    L("hair_", S::None, kOrange, M::Person),
    L("model_", S::None, kPurple, M::Person),
    L("map", S::Panel, kSky, M::Tower),
    L("pad_ring", S::Ring, {1, 1, 1, 0.5f}),
    L("pad_arrows", S::None, {1, 1, 1, 0.7f}, M::PadArrows),
    L("thumb", S::Disc, {1, 1, 1, 0.8f}),
    L("swipe", S::Panel, {1, 1, 1, 0.12f}),
    L("attack", S::Disc, kRed, M::Burst),
    L("uifire", S::Disc, kRed, M::Burst),
    L("flyup", S::Disc, kControl, M::ArrowUp),
    L("flydown", S::Disc, kControl, M::ArrowDown),
    L("jetpack", S::Disc, kOrange, M::Rocket),
    L("lowgravity", S::Disc, kPurple, M::Feather),
    L("jump", S::Disc, kGreen, M::Chevrons),
    L("slap", S::Disc, kOrange, M::Hand),
    L("slide", S::Disc, kSky, M::Slide),
    L("item", S::Disc, kControl, M::Gem),
    L("coin", S::Disc, kGold, M::Coin),
    L("close", S::Disc, kRed, M::Cross),
    L("check", S::Disc, kGreen, M::Check),
    L("play", S::Disc, kGreen, M::Play),
    L("arrow", S::None, kWhite, M::ArrowUp),
    L("ring", S::Ring, kWhite),
    L("circle", S::Disc, kWhite),
    L("round", S::Disc, kWhite),
    L("knob", S::Disc, kWhite),
    L("dot", S::Disc, kWhite),
    L("joystick", S::Disc, kWhite),
    L("handle", S::Disc, kWhite),
};

// Costume colours for skin pictures, by the number in the name, so cells differ.
constexpr Color kCostumes[] = {{0.2f, 0.45f, 0.95f, 1}, {0.95f, 0.35f, 0.3f, 1}, {0.3f, 0.8f, 0.35f, 1},
                               {0.95f, 0.75f, 0.2f, 1}, {0.7f, 0.4f, 0.9f, 1},   {0.2f, 0.8f, 0.85f, 1}};

// Handles ASCII letters only and leaves other bytes alone, so it does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Tries the word at each position of the name. Only the haystack is lowered, so a needle with a
// capital in it would never match.
bool Contains(std::string_view haystack, std::string_view needle) {
    // A longer needle cannot fit.
    if (needle.size() > haystack.size()) return false;
    for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && Lower(haystack[i + k]) == needle[k]) ++k;
        if (k == needle.size()) return true;
    }
    return false;
}

// An empty name is not a number, so Of and Named do not take it for a clock digit.
bool IsDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Reads digits from the end backwards, each worth ten times the one before: "skin12" gives 2 + 1 *
// 10 = 12. A name that does not end in a digit gives 0.
int TrailingNumber(std::string_view s) {
    int value = 0, scale = 1;
    for (std::size_t i = s.size(); i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9'; --i, scale *= 10)
        value += (s[i - 1] - '0') * scale;
    return value;
}

// The result points into the constant table, so it stays valid for the whole run; null means no
// word matched.
const SpriteLook* Find(std::string_view sprite) {
    for (const SpriteLook& look : kLooks)
        if (Contains(sprite, look.word)) return &look;
    return nullptr;
}

}  // namespace

// For an all-digit name the returned glyph is a view of the caller's own characters, so that
// string must outlive the look.
SpriteLook SpriteLooks::Of(std::string_view sprite) {
    if (sprite.empty()) return L({}, S::Block, kWhite);
    // Clock digits are the digit itself, with nothing behind it.
    if (IsDigits(sprite)) return L({}, S::None, kWhite, M::None, sprite);
    const SpriteLook* found = Find(sprite);
    // The default look is a white panel without a mark.
    if (!found) return {};
    // A copy, because the costume tint below must not touch the shared table. With six costumes,
    // "skin7" takes index 7 % 6 = 1, and a skin name without a number takes index 0.
    SpriteLook look = *found;
    if (look.mark == M::Person && look.word == "skin")
        look.tint = kCostumes[TrailingNumber(sprite) % std::size(kCostumes)];
    return look;
}

bool SpriteLooks::Named(std::string_view sprite) { return IsDigits(sprite) || Find(sprite) != nullptr; }

// Finds "_off" anywhere in the name, in either case, and not only at its end.
bool SpriteLooks::Off(std::string_view sprite) { return Contains(sprite, "_off"); }

Color SpriteLooks::InkOn(Color base) {
    constexpr float kLightBase = 0.6f;
    // Weights each channel by how bright it looks, green most. The gold tint gives about 0.80 and
    // gets dark ink; the red gives about 0.44 and gets white. Alpha plays no part, so what shows
    // through a translucent base is not considered.
    const float luminance = 0.2126f * base.r + 0.7152f * base.g + 0.0722f * base.b;
    return luminance > kLightBase ? Color{0.1f, 0.12f, 0.18f, 1} : Color{1, 1, 1, 1};
}

std::span<const SpriteLook> SpriteLooks::All() { return kLooks; }

}  // namespace engine
