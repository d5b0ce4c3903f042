#pragma once
// The course the navigation tests walk: a 20 x 20 floor with a wall across its middle and a
// separate platform (an island) off to the east.
//
//   z
//   ^   +----------------------+
//   |   |                      |      +----+
//   |   |  ====== wall ======  |      |isle|
//   |   |                      |      +----+
//   |   +----------------------+
//   +------------------------------------------> x
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace navtest {

constexpr float kFloorTop = 0.0f;
// The wall spans x in [-6, 6] and z in [-0.5, 0.5], three units tall.
constexpr float kWallHalfLength = 6.0f;
constexpr float kWallHalfThickness = 0.5f;
// The island spans x in [20, 24], z in [-2, 2], its top at the floor's height.
constexpr float kIslandMinX = 20.0f;

inline glm::mat4 Translate(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}

inline engine::NavInputGeometry Course() {
    engine::NavInputGeometry geometry;
    geometry.AddBox(Translate({0, -0.5f, 0}), {0, 0, 0}, {20, 1, 20});
    geometry.AddBox(Translate({0, 1.5f, 0}), {0, 0, 0},
                    {kWallHalfLength * 2, 3, kWallHalfThickness * 2});
    geometry.AddBox(Translate({22, -0.5f, 0}), {0, 0, 0}, {4, 1, 4});
    return geometry;
}

// Small tiles so paths on the test course cross tile seams.
inline engine::NavMeshBuildSettings CourseSettings() {
    engine::NavMeshBuildSettings settings;
    settings.tileSize = 32;
    return settings;
}

// True when the point lies in the wall's footprint grown by `margin`.
inline bool InsideWall(glm::vec3 p, float margin) {
    return p.x > -kWallHalfLength - margin && p.x < kWallHalfLength + margin &&
           p.z > -kWallHalfThickness - margin && p.z < kWallHalfThickness + margin;
}

// Collects what is logged while it lives.
class LogLines {
public:
    LogLines() {
        engine::Logger::SetStderr(false);
        id = engine::Logger::AddSink([this](engine::LogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    ~LogLines() {
        engine::Logger::RemoveSink(id);
        engine::Logger::SetStderr(true);
    }
    bool Has(engine::LogLevel level, const std::string& part) const {
        for (const auto& [l, text] : lines)
            if (l == level && text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    int id = 0;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

}  // namespace navtest
