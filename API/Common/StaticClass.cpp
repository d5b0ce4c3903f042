/*
 * Keeps no state of its own: the link and the rating mark live in the preferences, pages and
 * sharing go through the platform layer, and the screen shape is computed from the current size.
 */
#include "API/Common/StaticClass.h"

#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "platform/os/ShareSheet.h"
#include "platform/os/UrlOpener.h"
#include "platform/os/UrlStorePage.h"

std::string StaticClass::MoreGameLink() {
    return engine::Prefs::GetString(MORE_GAME, "");
}

void StaticClass::MoreGameLink(std::string_view link) {
    engine::Prefs::SetString(MORE_GAME, link);
}

void StaticClass::RateApp() {
    platform::OpenUrl(platform::StorePageUrl());
    // Marks that the page was opened, not that a rating was given.
    engine::Prefs::SetInt(RATE, 1);
}

void StaticClass::ShareApp() {
    if (!IsAndroid()) return;
    platform::ShareIntent intent;
    intent.action = "ACTION_SEND";
    intent.type = "text/plain";
    intent.extras.emplace_back("EXTRA_TEXT", platform::StorePageUrl());
    platform::ShareSheet::Current().StartChooser(intent, "");
}

void StaticClass::MoreGame() {
    const std::string link = MoreGameLink();
    if (link.empty()) {
        // Going through RateApp means that the rating mark is set here as well.
        RateApp();
        return;
    }
    platform::OpenUrl(link);
}

DeviceType StaticClass::GetCurDeviceType() {
    const float height = engine::Screen::height();
    // No screen yet: treat it as the common phone shape.
    if (height <= 0.0f) return DeviceType::Normal;
    return GetDeviceType(engine::Screen::width() / height);
}

DeviceType StaticClass::GetDeviceType(float aspect) {
    // Wider than tall: 1920 x 1200 gives 1.6 and is Tablet, 1920 x 1080 gives 1.778 and is Normal,
    // 2400 x 1080 gives 2.222 and is Long.
    if (aspect > 1.0f) {
        if (aspect >= 1.3333334f && aspect < 1.775f) return DeviceType::Tablet;
        if (aspect >= 2.0f) return DeviceType::Long;
        return DeviceType::Normal;
    }
    // Upright or square, tested from narrow to wide: 1080 x 2400 gives 0.45 and is Long, 1080 x
    // 1920 gives 0.5625 and is Normal, 1536 x 2048 gives 0.75 and is Tablet.
    if (aspect <= 0.5f) return DeviceType::Long;
    if (aspect <= 0.5633803f) return DeviceType::Normal;
    return DeviceType::Tablet;
}

std::string StaticClass::CheckStringLogEvent(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}
