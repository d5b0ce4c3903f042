#include "platform/os/UrlStorePage.h"

namespace platform {
namespace {

StorePage& Page() {
    static StorePage page;
    return page;
}

}  // namespace

void SetStorePage(StorePage page) {
    Page() = std::move(page);
}
const StorePage& GetStorePage() {
    return Page();
}
std::string StorePageUrl() {
    return Page().urlPrefix + Page().appId;
}

}  // namespace platform
