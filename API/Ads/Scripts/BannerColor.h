#pragma once
// Banner background: opaque black, or fully transparent.
enum class BannerColor {
    Black = 0,
    NoColor = 1,
};
