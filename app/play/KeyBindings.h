#pragma once
// Which keys drive the desktop controls. Defaults: WASD (the arrows always move too),
// Space jumps, Left Shift slides, F slaps, Escape backs out. A JSON file in
// the data directory may rebind any of them: {"jump": "Return", "slide": "Q"}. Unknown
// actions or key names are logged and the default kept.
#include <filesystem>
#include <string>

#include "engine/input/KeyCode.h"

namespace app {

struct KeyBindings {
    engine::KeyCode up = engine::KeyCode::W;
    engine::KeyCode down = engine::KeyCode::S;
    engine::KeyCode left = engine::KeyCode::A;
    engine::KeyCode right = engine::KeyCode::D;
    engine::KeyCode jump = engine::KeyCode::Space;
    engine::KeyCode slide = engine::KeyCode::LeftShift;
    engine::KeyCode slap = engine::KeyCode::F;
    engine::KeyCode back = engine::KeyCode::Escape;

    static constexpr const char* kFileName = "keys.json";
    // Missing file: the defaults, silently. Damaged file: the defaults, logged.
    static KeyBindings Load(const std::filesystem::path& file);
    // The settings as text, for the README and for writing a starting file.
    std::string ToJson() const;
};

}  // namespace app
