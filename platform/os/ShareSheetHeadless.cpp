#include "platform/os/ShareSheetHeadless.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace platform {

void HeadlessShareSheet::StartChooser(const ShareIntent& intent, std::string_view chooserTitle) {
    engine::Json extras = engine::Json::object();
    for (const auto& [key, value] : intent.extras) extras[key] = value;
    // dump() escapes control characters, so the line stays one line.
    engine::Log("share (headless, not shown): {} {} {}", intent.action, intent.type, extras.dump());
    shared.push_back({intent, std::string(chooserTitle)});
}

}  // namespace platform
