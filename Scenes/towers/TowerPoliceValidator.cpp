#include "Scenes/towers/TowerPoliceValidator.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include <fmt/format.h>

#include "Scenes/towers/TowerGeometry.h"
#include "Scenes/towers/TowerJsonReader.h"
#include "Scenes/towers/TowerNavBake.h"
#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavMesh.h"

using engine::Vector3;
using R = TowerJsonReader;

namespace {

// A patrol point or a stand lies this close above a piece's top to count as on it.
constexpr float kOnGround = 0.6f;
// A section's footprint grows by this, so the ground at its edges is baked too; little
// in height, since the laps of a tower stack over each other.
constexpr Vector3 kSectionMargin{8.0f, 2.0f, 8.0f};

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

// From where the route into checkpoint k starts (the previous respawn point, or the start).
Vector3 RouteStart(const TowerData& t, std::size_t k) {
    return k == 0 ? t.level.startPos : t.checkpoints[k - 1].respawn;
}

// The footprint a checkpoint's section covers: its route's start, goals and respawn point.
TowerBox SectionSpan(const TowerData& t, std::size_t k) {
    Vector3 lo = RouteStart(t, k), hi = lo;
    auto take = [&](const Vector3& p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    };
    for (const RouteStep& s : t.checkpoints[k].route)
        if (s.move != RouteMove::Wait && s.move != RouteMove::WaitPlatform) take(s.to);
    take(t.checkpoints[k].respawn);
    return TowerBox{(lo + hi) * 0.5f, hi - lo + kSectionMargin, 0.0f};
}

bool HasPolice(const TowerData& t, const TowerBox& span) {
    return std::any_of(t.police.begin(), t.police.end(),
                       [&](const TowerPolice& p) { return TowerGeometry::Contains(span, p.position); });
}

// On sections with police, each checkpoint's respawn point is reached on the navigation mesh
// from the previous one: an officer can follow the player over all of it. Each section's
// ground is baked on its own, since a whole tower is slow to bake.
void Reachability(const TowerData& t, TowerIssues& issues) {
    for (std::size_t k = 0; k < t.checkpoints.size(); ++k) {
        const TowerBox span = SectionSpan(t, k);
        if (!HasPolice(t, span)) continue;
        engine::NavInputGeometry geometry;
        TowerNavBake::AddGround(t, geometry, &span);
        engine::NavBakeReport report;
        const std::unique_ptr<engine::NavMesh> mesh = engine::NavMeshBaker::Bake(geometry, {}, &report);
        const std::string path = R::Index("/checkpoints", k) + "/respawn";
        if (!mesh)
            issues.Add(path, "a police section: no navigation mesh bakes on its ground: " + report.error);
        else if (!mesh->IsReachable(t.WorldPoint(RouteStart(t, k)), t.WorldPoint(t.checkpoints[k].respawn)))
            issues.Add(path, "a police section: not reached on the navigation mesh from the previous checkpoint");
    }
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
    // Only a sound file is worth a bake.
    if (issues.empty()) Reachability(t, issues);
}
