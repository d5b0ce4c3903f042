/*
 * Records each intent with its chooser title after logging it.
 */
#include "platform/os/ShareSheetHeadless.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace platform {

void HeadlessShareSheet::StartChooser(const ShareIntent& intent, std::string_view chooserTitle) {
    engine::Json extras = engine::Json::object();
    // A repeated key keeps its last value in the log line, while the remembered intent keeps every
    // pair.
    for (const auto& [key, value] : intent.extras) extras[key] = value;
    engine::Log("share (headless, not shown): {} {} {}", engine::PrintableText(intent.action),
                engine::PrintableText(intent.type), engine::PrintableJson(extras));
    shared.push_back({intent, std::string(chooserTitle)});
}

}  // namespace platform
