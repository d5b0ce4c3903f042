#pragma once
// Headless share sheet: the intent is logged and remembered, nothing is shown.
#include <vector>

#include "platform/os/ShareSheet.h"

namespace platform {

class HeadlessShareSheet final : public ShareSheet {
public:
    struct Shared {
        ShareIntent intent;
        std::string chooserTitle;
    };

    void StartChooser(const ShareIntent& intent, std::string_view chooserTitle) override;
    const std::vector<Shared>& SharedIntents() const { return shared; }

private:
    std::vector<Shared> shared;
};

}  // namespace platform
