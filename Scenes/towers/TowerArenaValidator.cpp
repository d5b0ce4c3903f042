/*
 * Checks a parsed arena entry against the rest of its tower and adds an issue for each rule
 * broken, without stopping at the first. A tower with no entry passes untouched.
 */
#include "Scenes/towers/TowerArenaValidator.h"

#include <fmt/format.h>

#include "Scenes/towers/TowerArenaBuilder.h"
#include "Scenes/towers/TowerGeometry.h"

void TowerArenaValidator::Validate(const TowerData& t, TowerIssues& issues) {
    if (!t.objects.arena) return;
    const TowerArenaEntry& a = *t.objects.arena;
    const std::string path = "/arena";
    if (a.id.empty()) issues.Add(path + "/id", "empty id");
    const TowerGeometry geo(t);
    if (!geo.SupportUnder(a.posStart)) issues.Add(path + "/posStart", "the return point stands on nothing");
    if (TowerGeometry::HoldsBody(a.center, a.size, a.posStart))
        issues.Add(path + "/posStart", "the return point lies in the entry");
    // The parser accepts up to 50, but a course holds 10 rivals, so a count of 12 reads without
    // complaint and is reported here.
    if (a.countBot > TowerArenaBuilder::kBots)
        issues.Add(path + "/countBot", fmt::format("the arena has {} bots to beat", TowerArenaBuilder::kBots));
    // The count itself is allowed: with 5 checkpoints, 5 passes and 6 is reported.
    if (a.afterCheckpoint > static_cast<int>(t.checkpoints.size()))
        issues.Add(path + "/afterCheckpoint", fmt::format("the tower has {} checkpoints", t.checkpoints.size()));
    TowerGeometry::ForEachStop(t, [&](const TowerGeometry::Stop& stop) {
        if (TowerGeometry::HoldsBody(a.center, a.size, stop.feet))
            issues.Add(path, "the entry holds " + stop.path + ": every climber would go in");
    });
}
