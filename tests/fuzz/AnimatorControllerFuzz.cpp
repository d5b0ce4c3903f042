// Animator controllers from JSON: any document gives a controller or a refusal.
#include "FuzzSupport.h"
#include "engine/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    auto json = engine::ParseJson(FuzzText(data, size), "fuzz controller");
    if (!json) return 0;
    auto controller = engine::AnimatorController::FromJson(*json);
    if (!controller) return 0;
    // A controller it accepts points only at states and parameters it has.
    for (std::size_t i = 0; i < controller->layers.size(); ++i) {
        const engine::AnimatorLayer& layer = controller->layers[i];
        FUZZ_CHECK(layer.states.empty() ||
                   (layer.defaultState >= 0 &&
                    layer.defaultState < static_cast<int>(layer.states.size())));
        for (const auto& state : layer.states)
            FUZZ_CHECK(controller->FindState(static_cast<int>(i), state.name) >= 0);
    }
    return 0;
}
