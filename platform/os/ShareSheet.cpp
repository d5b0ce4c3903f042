#include "platform/os/ShareSheet.h"

#include "engine/core/EngineServices.h"
#include "platform/os/ShareSheetHeadless.h"

namespace platform {

// Nothing installed: a headless sheet of the engine's own.
ShareSheet& ShareSheet::Current() {
    engine::EngineServices& services = engine::EngineServices::Current();
    if (ShareSheet* installed = services.Find<ShareSheet>()) return *installed;
    return services.Get<HeadlessShareSheet>();
}

ShareSheet* ShareSheet::Install(std::unique_ptr<ShareSheet> sheet) {
    return engine::EngineServices::Current().Install(std::move(sheet));
}

}  // namespace platform
