/*
 * Computes eased progress from closed formulas. ApplyEase clamps t, returns both ends directly,
 * then picks a formula by enumerator; the polynomial and bounce cases share the helpers above it.
 * The in-out curves other than sine switch formula at t = 0.5, where both halves give 0.5.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace engine {
namespace {

// Sets how far the back curves overshoot: InBack dips to about -0.1 and OutBack peaks at about
// 1.1.
constexpr float kBack = 1.70158f;
// InOutBack halves the height of each half, so it needs a larger constant (about 2.595) to keep
// the same dip: about -0.2 before halving, -0.1 after.
constexpr float kBackInOut = kBack * 1.525f;
// The sine's argument advances by 10 over the tween, so one wave lasts 3 / 10 = 0.3 of t.
constexpr float kElastic = 2.0f * kPi / 3.0f;
// Here the argument advances by 20, so one wave lasts 4.5 / 20 = 0.225 of t.
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Pow(float base, int exponent) {
    float r = 1.0f;
    for (int i = 0; i < exponent; ++i) r *= base;
    return r;
}

// Polynomial curves of one degree share their in, out and in-out forms.
float PolyIn(float t, int n) {
    return Pow(t, n);
}
// The in curve turned half a turn: 1 - PolyIn(1 - t).
float PolyOut(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
float PolyInOut(float t, int n) {
    // The factor 2^(n-1) brings the first half to 0.5 at the middle: for n = 3, 4 * 0.125. In the
    // second half the base falls from 1 to 0, so t = 0.75 gives 1 - 0.125 * 0.5 = 0.9375.
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) * 0.5f;
}

// Four parabolas of equal steepness. Since n = d * d, the first reaches 1 at t = 1 / d; the others
// are centred on their low points (0.75, 0.9375, 0.984375) and touch 1 at both borders, so the
// pieces join without a jump.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact for every curve, so a finished tween lands on its value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return PolyIn(t, 2);
        case Ease::OutQuad:
            return PolyOut(t, 2);
        case Ease::InOutQuad:
            return PolyInOut(t, 2);
        case Ease::InCubic:
            return PolyIn(t, 3);
        case Ease::OutCubic:
            return PolyOut(t, 3);
        case Ease::InOutCubic:
            return PolyInOut(t, 3);
        case Ease::InQuart:
            return PolyIn(t, 4);
        case Ease::OutQuart:
            return PolyOut(t, 4);
        case Ease::InOutQuart:
            return PolyInOut(t, 4);
        case Ease::InQuint:
            return PolyIn(t, 5);
        case Ease::OutQuint:
            return PolyOut(t, 5);
        case Ease::InOutQuint:
            return PolyInOut(t, 5);
        case Ease::InExpo:
            // At t = 0 the formula would give 2^-10, about 0.001; the early return supplies the
            // exact 0.
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) * 0.5f;
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which makes this 1 - InBack(1 - t).
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            float u = 2.0f * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
            u -= 2.0f;
            return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
        }
        case Ease::InElastic:
            // The phase offset puts the sine at -1 when t is 1, so the growing wave arrives at 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic: {
            float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) * 0.5f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * s * 0.5f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - BounceOut(1.0f - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + BounceOut(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value that is not an enumerator; it then eases linearly.
    return t;
}

}  // namespace engine
