#pragma once
// Easing curves for tweens: map linear progress in [0, 1] to eased progress.
// Every curve starts at 0 and ends at 1; back and elastic overshoot in between.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses unless told otherwise: quick start, gentle arrival.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t (clamped to [0, 1]).
float ApplyEase(Ease ease, float t);

}  // namespace engine
