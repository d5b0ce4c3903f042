#include "platform/os/UrlStorePage.h"

#include "engine/core/EngineServices.h"

namespace platform {
namespace {

// A setting of the current engine, like its services.
StorePage& Page() {
    return engine::EngineServices::Current().Get<StorePage>();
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
