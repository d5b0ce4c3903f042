#include "platform/ads/AdStandInSetup.h"

#include "platform/ads/AdMediationPump.h"
#include "platform/os/AppLifecycle.h"

namespace platform {

AdMediationStandIn& InstallAdStandIn(engine::Engine& engine, const engine::Json& config) {
    static const engine::Json none;
    auto it = config.is_object() ? config.find("standIn") : config.end();
    const engine::Json& section = (config.is_object() && it != config.end()) ? *it : none;
    // The current engine at each call, never a captured one: the service is
    // installed for the process and may outlive the engine it started with.
    auto clock = [] {
        engine::Engine* e = engine::Engine::Current();
        return e ? e->time().unscaledTime : 0.0;
    };
    auto service = std::make_unique<AdMediationStandIn>(AdStandInSettings::FromJson(section), clock,
                                                        engine.config().seed);
    service->SetFocusHandler([](bool paused) {
        engine::Engine* e = engine::Engine::Current();
        if (!e) return;
        AppLifecycle& lifecycle = AppLifecycle::Of(*e);
        if (paused) {
            lifecycle.GoToBackground();
        } else {
            lifecycle.ReturnToForeground();
        }
    });
    auto& installed = static_cast<AdMediationStandIn&>(*AdMediation::Install(std::move(service)));
    engine.GetSubsystem<AdMediationPump>();
    engine.GetSubsystem<AppLifecycle>();
    return installed;
}

}  // namespace platform
