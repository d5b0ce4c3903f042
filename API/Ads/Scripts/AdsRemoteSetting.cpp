/*
 * Turns the advertising policy into JSON text and back. Reading starts from a fresh record and
 * passes each member through a small reader that overwrites it only when the JSON holds a usable
 * value, so one bad member does not spoil the others. The finished record is copied to the caller
 * last, once the text as a whole has been accepted. Writer and reader spell the keys separately,
 * so a new or renamed member has to be changed in both.
 */
#include "API/Ads/Scripts/AdsRemoteSetting.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kContext = "AdsSetting";

// Only a real JSON boolean counts: 1 or a quoted "true" is logged and leaves out as it was.
void ReadBool(const engine::Json& json, const char* key, bool& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else {
        engine::LogError("{}: \"{}\" is not true or false, using {}", kContext, key, out);
    }
}

// Whole numbers; a fraction is cut off and a value beyond the int range is refused.
void ReadInt(const engine::Json& json, const char* key, int& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_number_unsigned()) {
        // Compared as a 64-bit unsigned number before narrowing, so 3000000000 falls through to
        // the error below and does not wrap to a negative int.
        if (it->get<std::uint64_t>() <=
            static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            out = static_cast<int>(it->get<std::uint64_t>());
            return;
        }
    } else if (it->is_number_integer()) {
        const std::int64_t v = it->get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return;
        }
    } else if (it->is_number_float()) {
        double v = it->get<double>();
        // The range is tested before the cast, because converting a double that int cannot hold is
        // undefined behaviour. The cast cuts toward zero: 7.9 gives 7 and -7.9 gives -7.
        if (std::isfinite(v) && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return;
        }
    }
    engine::LogError("{}: \"{}\" is not a whole number, using {}", kContext, key, out);
}

// Reads through an int that starts as the present value, so when ReadInt refuses a member the old
// value passes the range test and is written back unchanged. With last = 8, a 9 is logged and
// refused, while 8.6 is cut to 8 and accepted. The test relies on enumerators numbered from 0 to
// last without gaps.
template <class E>
void ReadEnum(const engine::Json& json, const char* key, E& out, int last) {
    int value = static_cast<int>(out);
    auto it = json.find(key);
    if (it == json.end()) return;
    ReadInt(json, key, value);
    if (value < 0 || value > last) {
        engine::LogError("{}: \"{}\" {} is out of range, using {}", kContext, key, value,
                         static_cast<int>(out));
        return;
    }
    out = static_cast<E>(value);
}

}  // namespace

std::string AdsRemoteSetting::ToJson() const {
    engine::Json json = engine::Json::object();
    json["IsUseAppOpenAd"] = IsUseAppOpenAd;
    json["IsShowBanner"] = IsShowBanner;
    json["IsUseCollapsibleBanner"] = IsUseCollapsibleBanner;
    json["BannerColor"] = static_cast<int>(BannerColor);
    json["BannerPos"] = static_cast<int>(BannerPos);
    json["MaxClickBanner"] = MaxClickBanner;
    json["IsRefocusShowAds"] = IsRefocusShowAds;
    json["TimeBetweenRefocusShow"] = TimeBetweenRefocusShow;
    json["TimeBetweenShowFull"] = TimeBetweenShowFull;
    json["TimeBetweenRewardAndShowFull"] = TimeBetweenRewardAndShowFull;
    json["MaxClickFull"] = MaxClickFull;
    json["MaxClickVideo"] = MaxClickVideo;
    json["IsOffAds"] = IsOffAds;
    return json.dump();
}

bool AdsRemoteSetting::FromJson(std::string_view text, AdsRemoteSetting& out) {
    auto parsed = engine::ParseJson(text, kContext);
    if (!parsed) return false;
    if (!parsed->is_object()) {
        engine::LogError("{}: not a JSON object", kContext);
        return false;
    }
    const engine::Json& json = *parsed;
    AdsRemoteSetting s;
    ReadBool(json, "IsUseAppOpenAd", s.IsUseAppOpenAd);
    ReadBool(json, "IsShowBanner", s.IsShowBanner);
    ReadBool(json, "IsUseCollapsibleBanner", s.IsUseCollapsibleBanner);
    // Inside the struct the plain name BannerColor finds the member, so the leading :: is needed
    // to reach the enumeration. The limit passed is the last enumerator and has to follow when one
    // is appended.
    ReadEnum(json, "BannerColor", s.BannerColor, static_cast<int>(::BannerColor::NoColor));
    ReadEnum(json, "BannerPos", s.BannerPos, static_cast<int>(::BannerPos::BottomRight));
    ReadInt(json, "MaxClickBanner", s.MaxClickBanner);
    ReadBool(json, "IsRefocusShowAds", s.IsRefocusShowAds);
    ReadInt(json, "TimeBetweenRefocusShow", s.TimeBetweenRefocusShow);
    ReadInt(json, "TimeBetweenShowFull", s.TimeBetweenShowFull);
    ReadInt(json, "TimeBetweenRewardAndShowFull", s.TimeBetweenRewardAndShowFull);
    ReadInt(json, "MaxClickFull", s.MaxClickFull);
    ReadInt(json, "MaxClickVideo", s.MaxClickVideo);
    ReadBool(json, "IsOffAds", s.IsOffAds);
    out = s;
    return true;
}
