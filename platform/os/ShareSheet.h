#pragma once
// The platform's share sheet: an intent (action, type, extras) shown in a
// chooser. The installed sheet decides what happens; headless (and on a
// desktop, which has no share sheet) the intent is logged and remembered.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct ShareIntent {
    std::string action;                                       // "ACTION_SEND"
    std::string type;                                         // "text/plain"
    std::vector<std::pair<std::string, std::string>> extras;  // e.g. {"EXTRA_TEXT", text}
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void StartChooser(const ShareIntent& intent, std::string_view chooserTitle) = 0;

    // The installed sheet; the headless one while none is installed.
    static ShareSheet& Current();
    // Replaces the installed sheet (nullptr goes back to the headless one); returns it.
    static ShareSheet* Install(std::unique_ptr<ShareSheet> sheet);
};

}  // namespace platform
