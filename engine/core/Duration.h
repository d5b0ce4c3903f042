#pragma once
// Seconds read from outside (settings, stored times) turned into clock durations.
// A plain cast of a value the duration cannot hold is undefined: these refuse it.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

// `seconds` as a `D`, or nothing when not finite or beyond what `D` holds.
template <class D>
std::optional<D> SecondsToDuration(double seconds) {
    using Seconds = std::chrono::duration<double>;
    const double most = std::chrono::duration_cast<Seconds>(D::max()).count();
    const double least = std::chrono::duration_cast<Seconds>(D::min()).count();
    // Strict bounds: the largest tick count does not round-trip through a double.
    if (!std::isfinite(seconds) || !(seconds < most) || !(seconds > least)) return std::nullopt;
    return std::chrono::duration_cast<D>(Seconds(seconds));
}

// Whole seconds and a part below one second, as a `D`, or nothing when out of range.
template <class D, class Fraction>
std::optional<D> WholeSecondsToDuration(std::int64_t seconds, Fraction fraction) {
    using Rep = typename D::rep;
    constexpr auto perSecond = std::chrono::duration_cast<D>(std::chrono::seconds(1)).count();
    const Rep limit = std::numeric_limits<Rep>::max() / perSecond - 1;
    if (seconds > limit || seconds < -limit) return std::nullopt;
    return D(static_cast<Rep>(seconds) * perSecond) + std::chrono::duration_cast<D>(fraction);
}

}  // namespace engine
