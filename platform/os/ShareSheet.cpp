#include "platform/os/ShareSheet.h"

#include "platform/os/ShareSheetHeadless.h"

namespace platform {
namespace {

std::unique_ptr<ShareSheet>& Installed() {
    static std::unique_ptr<ShareSheet> sheet;
    return sheet;
}

}  // namespace

ShareSheet& ShareSheet::Current() {
    static HeadlessShareSheet fallback;
    return Installed() ? *Installed() : fallback;
}

ShareSheet* ShareSheet::Install(std::unique_ptr<ShareSheet> sheet) {
    Installed() = std::move(sheet);
    return Installed().get();
}

}  // namespace platform
