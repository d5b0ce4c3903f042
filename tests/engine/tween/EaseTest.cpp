/*
 * Checks the easing function ApplyEase, which turns a progress from 0 to 1 into an eased value.
 * The first test runs the curves listed in kAll through shared rules: exact ends, clamping, no
 * jumps and symmetry. The second compares single points with values worked out by hand, and the
 * third samples whole curves to see which leave the range 0 to 1. Nothing is shared between the
 * tests but kAll.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};
}  // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsContinuous) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(ApplyEase(e, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(e, 1.0f), 1.0f);
        // Outside [0, 1] the progress is clamped.
        EXPECT_EQ(ApplyEase(e, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(e, 1.5f), 1.0f);
        // No jumps: neighbouring samples stay close (circ is steepest, upright at one end).
        float previous = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            // The steepest step of InCirc is its last: from 0.999 to 1 it climbs sqrt(1 -
            // 0.999^2), about 0.045, so the limit of 0.06 leaves little room above it.
            float v = ApplyEase(e, i / 1000.0f);
            EXPECT_LT(std::abs(v - previous), 0.06f) << "at " << i;
            previous = v;
        }
        // In-out curves are symmetric around their middle.
        if (e == Ease::InOutSine || e == Ease::InOutQuad || e == Ease::InOutCubic ||
            e == Ease::InOutQuart || e == Ease::InOutQuint || e == Ease::InOutExpo ||
            e == Ease::InOutCirc || e == Ease::InOutBack || e == Ease::InOutBounce) {
            EXPECT_NEAR(ApplyEase(e, 0.5f), 0.5f, 1e-5f);
            EXPECT_NEAR(ApplyEase(e, 0.2f) + ApplyEase(e, 0.8f), 1.0f, 1e-5f);
        }
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The numbers follow from the formulas: InExpo at 0.5 is 2^-5 = 0.03125, and InCirc at 0.6 is
    // 1 - sqrt(1 - 0.36) = 0.2.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.785398f)},
        {Ease::OutSine, 0.5f, std::sin(0.785398f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // first landing
        {Ease::InBounce, 1.0f - 1.0f / 2.75f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
}

TEST(Ease, BackAndElasticOvershootTheOthersStayInRange) {
    auto minMax = [](Ease e) {
        // Starting from the curve's own end values means that a curve which stays inside gives
        // exactly 0 and 1, and only an overshoot moves either bound.
        float lo = 0, hi = 1;
        for (int i = 0; i <= 1000; ++i) {
            float v = ApplyEase(e, i / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_LT(minMax(Ease::InBack).first, -0.05f);
    EXPECT_GT(minMax(Ease::OutBack).second, 1.05f);
    EXPECT_GT(minMax(Ease::OutElastic).second, 1.1f);
    EXPECT_LT(minMax(Ease::InElastic).first, -0.1f);
    for (Ease e : {Ease::Linear, Ease::InOutSine, Ease::OutQuad, Ease::InOutQuint, Ease::OutBounce,
                   Ease::InOutCirc}) {
        auto [lo, hi] = minMax(e);
        EXPECT_GE(lo, 0.0f);
        // The small slack above 1 allows for float rounding near the end of a curve.
        EXPECT_LE(hi, 1.0f + 1e-6f);
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}
