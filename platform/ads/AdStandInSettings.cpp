#include "platform/ads/AdStandInSettings.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace platform {
namespace {

constexpr const char* kContext = "ads config";

// Reads a number; a value of the wrong kind is reported and the default kept.
void ReadNumber(const engine::Json& object, const char* key, double& out, double lo, double hi) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_number()) {
        engine::LogError("{}: \"{}\" is not a number, keeping {}", kContext, key, out);
        return;
    }
    // Out-of-range numbers are pulled to the nearest limit without a report: a fillRate of 1.5
    // becomes 1.
    out = std::clamp(it->get<double>(), lo, hi);
}

// A range is a number (both ends) or a two-number list [min, max].
void ReadRange(const engine::Json& object, const char* key, double& lo, double& hi, double floor) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_number()) {
        lo = hi = std::max(floor, it->get<double>());
        return;
    }
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        // Both ends are raised to the floor and then put in order, so [5, 2] is read as 2 to 5
        // and, with a floor of 0, [-1, 2] as 0 to 2.
        double a = std::max(floor, (*it)[0].get<double>());
        double b = std::max(floor, (*it)[1].get<double>());
        lo = std::min(a, b);
        hi = std::max(a, b);
        return;
    }
    engine::LogError("{}: \"{}\" is neither a number nor [min, max], keeping [{}, {}]", kContext,
                     key, lo, hi);
}

void ReadBool(const engine::Json& object, const char* key, bool& out) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_boolean()) {
        engine::LogError("{}: \"{}\" is not true or false, keeping {}", kContext, key, out);
        return;
    }
    out = it->get<bool>();
}

void ReadString(const engine::Json& object, const char* key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_string()) {
        engine::LogError("{}: \"{}\" is not a text, keeping \"{}\"", kContext, key, out);
        return;
    }
    out = it->get<std::string>();
}

void ReadNetworks(const engine::Json& object, std::vector<std::string>& out) {
    auto it = object.find("networks");
    if (it == object.end()) return;
    if (!it->is_array()) {
        engine::LogError("{}: \"networks\" is not a list, keeping the defaults", kContext);
        return;
    }
    // Collected apart from the output, so the old list survives when no entry is usable.
    // Duplicates are kept and weigh the draw: with A, A and B, A is picked twice as often as B.
    std::vector<std::string> names;
    for (const auto& entry : *it) {
        if (entry.is_string() && !entry.get<std::string>().empty()) {
            names.push_back(entry.get<std::string>());
        } else {
            engine::LogError("{}: a network name that is not a text is skipped", kContext);
        }
    }
    if (names.empty()) {
        engine::LogError("{}: \"networks\" names no network, keeping the defaults", kContext);
        return;
    }
    out = std::move(names);
}

void ReadBehaviour(const engine::Json& object, AdFormatBehaviour& b) {
    if (!object.is_object()) return;
    ReadNumber(object, "fillRate", b.fillRate, 0.0, 1.0);
    ReadRange(object, "loadLatency", b.loadLatencyMin, b.loadLatencyMax, 0.0);
    ReadNumber(object, "displayLength", b.displayLength, 0.0, 3600.0);
    ReadNumber(object, "clickRate", b.clickRate, 0.0, 1.0);
    ReadNumber(object, "earlyCloseRate", b.earlyCloseRate, 0.0, 1.0);
    ReadNumber(object, "earlyCloseAt", b.earlyCloseAt, 0.0, 1.0);
    ReadNumber(object, "displayFailureRate", b.displayFailureRate, 0.0, 1.0);
    ReadRange(object, "revenue", b.revenueMin, b.revenueMax, 0.0);
    ReadString(object, "revenuePrecision", b.revenuePrecision);
    ReadNetworks(object, b.networks);
}

}  // namespace

const AdFormatBehaviour& AdStandInSettings::For(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::Banner:
            return banner;
        case AdFormat::AppOpen:
            return appOpen;
    }
    // Reached only by a value outside the four formats, such as one cast from a number.
    return interstitial;
}

AdFormatBehaviour& AdStandInSettings::For(AdFormat format) {
    // std::as_const selects the const overload; without it this would call itself forever. Casting
    // the const away is allowed because this object is not const here.
    return const_cast<AdFormatBehaviour&>(std::as_const(*this).For(format));
}

AdStandInSettings AdStandInSettings::FromJson(const engine::Json& standIn) {
    AdStandInSettings s;
    if (!standIn.is_object()) {
        // A null section means nothing was configured and gives the defaults silently; other kinds
        // are reported.
        if (!standIn.is_null())
            engine::LogError("{}: \"standIn\" is not an object, using defaults", kContext);
        return s;
    }
    ReadNumber(standIn, "initLatency", s.initLatency, 0.0, 3600.0);
    ReadString(standIn, "countryCode", s.countryCode);
    ReadBool(standIn, "tablet", s.tablet);
    // The lower limit of 1 keeps banner reloads and retries from being queued for every frame.
    ReadNumber(standIn, "bannerRefresh", s.bannerRefresh, 1.0, 3600.0);
    ReadNumber(standIn, "clickAwaySeconds", s.clickAwaySeconds, 0.0, 3600.0);
    ReadBool(standIn, "autoClose", s.autoClose);

    AdFormatBehaviour common;
    // Behaviour keys at the top level apply to all formats. With fillRate 0.5 there and fillRate 1
    // under "rewarded", rewarded gets 1 and the other three 0.5.
    ReadBehaviour(standIn, common);
    const std::pair<const char*, AdFormat> formats[] = {{"interstitial", AdFormat::Interstitial},
                                                        {"rewarded", AdFormat::Rewarded},
                                                        {"banner", AdFormat::Banner},
                                                        {"appOpen", AdFormat::AppOpen}};
    for (const auto& [key, format] : formats) {
        AdFormatBehaviour& b = s.For(format);
        // Copied before the format's own section is looked up, so a missing or malformed section
        // still leaves the common behaviour in place.
        b = common;
        auto it = standIn.find(key);
        if (it == standIn.end()) continue;
        if (!it->is_object()) {
            engine::LogError("{}: \"{}\" is not an object, using the common behaviour", kContext,
                             key);
            continue;
        }
        ReadBehaviour(*it, b);
    }
    return s;
}

}  // namespace platform
