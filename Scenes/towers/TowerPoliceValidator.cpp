#include "Scenes/towers/TowerPoliceValidator.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <fmt/format.h>

#include "Scenes/towers/TowerGeometry.h"
#include "Scenes/towers/TowerJsonReader.h"

using engine::Vector3;
using R = TowerJsonReader;

namespace {

// A patrol point or a stand lies this close above a piece's top to count as on it.
constexpr float kOnGround = 0.6f;

bool WellFormed(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// The ids the rest of the file already uses (the main checks catch their own clashes).
std::set<std::string> OtherIds(const TowerData& t) {
    std::set<std::string> ids;
    auto take = [&](const auto& list) {
        for (const auto& e : list) ids.insert(e.id);
    };
    take(t.pieces);
    take(t.platforms);
    take(t.launchers);
    take(t.deadZones);
    take(t.checkpoints);
    take(t.zones);
    take(t.paths);
    take(t.teleportTargets);
    take(t.teleports);
    ids.insert(t.voidZone.id);
    return ids;
}

void OnGround(const TowerGeometry& geo, const Vector3& feet, const std::string& path, const char* what,
              TowerIssues& issues) {
    if (!geo.SupportUnder(feet, kOnGround))
        issues.Add(path, fmt::format("{} ({:.1f}, {:.1f}, {:.1f}) is not on walkable ground", what, feet.x,
                                     feet.y, feet.z));
}

}  // namespace

void TowerPoliceValidator::Validate(const TowerData& t, TowerIssues& issues) {
    const TowerGeometry geo(t);
    const std::set<std::string> others = OtherIds(t);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < t.police.size(); ++i) {
        const TowerPolice& p = t.police[i];
        const std::string path = R::Index("/police", i);
        if (!WellFormed(p.id)) issues.Add(path + "/id", "id \"" + p.id + "\" is empty or holds characters other than letters, digits, _ - .");
        else if (others.count(p.id) || !seen.insert(p.id).second) issues.Add(path + "/id", "duplicate id \"" + p.id + "\"");
        OnGround(geo, p.position, path + "/position", "the stand", issues);
        if (p.patrolAreas.empty()) issues.Add(path + "/patrolAreas", "no patrol area");
        for (std::size_t a = 0; a < p.patrolAreas.size(); ++a) {
            const TowerPoliceArea& area = p.patrolAreas[a];
            const Vector3 floor(area.center.x, area.center.y - area.size.y * 0.5f, area.center.z);
            OnGround(geo, floor, R::Index(path + "/patrolAreas", a) + "/center", "the area's floor", issues);
        }
        if (p.data.speedWalk && p.data.speedRun && *p.data.speedRun < *p.data.speedWalk)
            issues.Add(path + "/data/speedRun", "runs slower than it walks");
    }
}
