#pragma once
// The small tower fixture as JSON, and the same with one of each level object placed off
// its route (which runs along x = 0).
#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <sstream>
#include <string>

#include "Scenes/towers/TowerFile.h"
#include "engine/core/Json.h"
#include "game/towers/TowerFixtures.h"

namespace towerobjects {

using engine::Json;

inline Json SmallTower() {
    std::ifstream in(TowerFixture("valid_small.json"));
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

inline Json WithObjects() {
    Json t = SmallTower();
    t["traps"] = Json::parse(R"([{"id": "trap01", "center": [0, 1, 3], "size": [8, 2, 6],
        "deathCenter": [0, 0, 1.5], "deathSize": [8, 2, 3], "isTrapBear": true, "timeOff": 1,
        "material": "trap_jaws"}])");
    t["fallPlatforms"] = Json::parse(R"([{"id": "crumble01", "center": [0, -0.5, 12.5], "size": [4, 1, 4],
        "typeTrap": "Rotation", "agleRotation": [0, 0, 25], "timeDelay": 1.5, "isReset": false,
        "material": "crumble"}])");
    t["balls"] = Json::parse(R"([{"id": "ball01", "start": [3, 1, 0], "radius": 0.6, "timeOut": 4}])");
    t["boosterStands"] = Json::parse(R"([{"id": "stand01", "center": [-3, 1, 3], "size": [1.5, 2, 2],
        "boosterType": "Shield"}, {"id": "stand02", "center": [-3, 1, 12], "size": [1.5, 2, 2],
        "boosterType": "Skin", "specialSkin": true}])");
    t["listSkinSpawn"] = Json::parse("[0, 2]");
    t["weaponZones"] = Json::parse(R"([{"id": "spoon01", "center": [3.2, 1.2, 12], "size": [1.5, 2.5, 2],
        "Pow": 80, "dir": [-1, 0, 0]}])");
    t["scenery"] = Json::parse(R"([{"id": "glow01", "kind": "pulse", "position": [3, 1, 20], "material": "glow",
        "startColor": 0.4}, {"id": "nap01", "kind": "sleep", "position": [-3, 0.5, 0], "size": [1, 1, 1],
        "material": "pillow", "marks": 2}, {"id": "sign01", "kind": "constantSize", "position": [0, 6, 20],
        "material": "sign", "FixedSize": 0.01, "isScale": false}])");
    t["scroll"] = Json::parse(R"({"materials": ["test"], "speed": 0.5})");
    return t;
}

// One fault: the JSON pointer set to `value`, and the path and reason it is refused with.
struct FaultCase {
    const char* pointer;
    const char* value;
    const char* path;
    const char* reason;
};

// Each case applied alone to `base` makes the file refused with its fault.
inline void ExpectEachFaultRefused(const Json& base, std::span<const FaultCase> cases) {
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value);
        Json t = base;
        t[Json::json_pointer(c.pointer)] = Json::parse(c.value);
        TowerIssues issues("faults");
        EXPECT_FALSE(TowerFile::ParseTower(t.dump(), issues).has_value());
        std::ostringstream lines;
        issues.Print(lines);
        EXPECT_TRUE(issues.Has(c.path, c.reason)) << lines.str();
    }
}

}  // namespace towerobjects
