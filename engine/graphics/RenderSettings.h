#pragma once
// The scene's lighting beyond its lights: the ambient colour and the sky, one set per
// engine. Game code reaches the current engine's with RenderSettings::Get().
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/math/Math.h"

namespace engine {

class Engine;

class RenderSettings : public Subsystem {
public:
    RenderSettings() = default;
    explicit RenderSettings(Engine& engine) {}

    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    std::string skybox;  // sky material name; empty: a plain background

    // The current engine's settings; without an engine, a detached set that nothing reads.
    static RenderSettings& Get();
};

}  // namespace engine
