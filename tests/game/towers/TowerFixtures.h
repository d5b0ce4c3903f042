#pragma once
// Where the tower test fixtures live (written by tools/towerfixtures.py).
#include <filesystem>
#include <string>

#include "engine/core/ContentPath.h"

inline std::string TowerFixture(const std::string& name) {
    return (std::filesystem::path(engine::ContentDirectory()).parent_path() / "tests" / "game" / "towers" /
            "fixtures" / name)
        .string();
}
