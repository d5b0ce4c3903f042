/*
 * Finds the current engine's settings, or one static set shared by callers without an engine.
 */
#include "engine/graphics/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {

RenderSettings& RenderSettings::Get() {
    if (Engine* e = Engine::Current()) return e->GetSubsystem<RenderSettings>();
    static RenderSettings detached;
    return detached;
}

}  // namespace engine
