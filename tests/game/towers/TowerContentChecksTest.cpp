// Level objects kept off the places the player is put back at, whatever their kind: what
// they fill at any time counts (a ball's lane, a platform's whole path, a trap's deadly box).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "Scenes/towers/TowerContentChecks.h"
#include "Scenes/towers/TowerFile.h"
#include "game/towers/TowerFixtures.h"

namespace {

TowerData SmallTower() {
    TowerIssues issues;
    auto t = TowerFile::LoadTower(TowerFixture("valid_small.json"), issues);
    EXPECT_TRUE(t.has_value());
    return t ? *t : TowerData{};
}

}  // namespace

TEST(TowerContentChecks, AnyKindOfLevelObjectOnARespawnPointIsRefusedAtTheObject) {
    using engine::Vector3;
    struct Case {
        const char* path;
        std::function<void(TowerData&, const Vector3&)> place;
    };
    const Case cases[] = {
        {"/traps/0", [](TowerData& t, const Vector3& r) {
             // The trigger lies beside the place; its deadly box reaches over it.
             TowerTrap trap{.id = "trap01", .center = r + Vector3(0, 1, 4), .size = Vector3(2), .deathCenter = Vector3(0, 0, -4),
                            .deathSize = Vector3(2), .material = "m"};
             t.objects.traps.push_back(trap);
         }},
        {"/fallPlatforms/0", [](TowerData& t, const Vector3& r) {
             // Stood on, not overlapped: it still drops the body it puts back.
             t.objects.fallPlatforms.push_back({.id = "fall01", .center = r - Vector3(0, 0.5f, 0), .size = Vector3(4, 1, 4),
                                                .material = "m"});
         }},
        {"/balls/0", [](TowerData& t, const Vector3& r) {
             // Starts well before the place and rolls along +z over it.
             t.objects.balls.push_back({.id = "ball01", .start = r + Vector3(0, 0.6f, -8), .radius = 0.6f});
         }},
        {"/platforms/1", [](TowerData& t, const Vector3& r) {
             t.platforms.push_back({.id = "mover01", .size = Vector3(3, 1, 3),
                                    .waypoints = {r + Vector3(-10, 1, 0), r + Vector3(10, 1, 0)}});
         }},
        {"/launchers/2", [](TowerData& t, const Vector3& r) {
             t.launchers.push_back({.id = "pad01", .kind = TowerLauncherKind::JumpPad,
                                    .volume = TowerBox{r + Vector3(0, 0.5f, 0), Vector3(2, 1, 2), 45.0f}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TowerData t = SmallTower();
        c.place(t, t.checkpoints[0].respawn);
        TowerIssues issues("small");
        TowerContentChecks::Check(t, issues);
        std::ostringstream lines;
        issues.Print(lines);
        EXPECT_TRUE(issues.Has(c.path, "overlaps the respawn point of checkpoint 1")) << lines.str();
        EXPECT_EQ(issues.size(), 1u) << lines.str();
    }
}

TEST(TowerContentChecks, TheStartCountsAsARespawnPointAndObjectsBesideOneAreFine) {
    TowerData t = SmallTower();
    const engine::Vector3 start = t.level.startPos;
    t.objects.boosterStands.push_back({.id = "stand01", .center = start + engine::Vector3(0, 1, 0), .size = engine::Vector3(2)});
    t.objects.boosterStands.push_back({.id = "stand02", .center = start + engine::Vector3(3, 1, 0), .size = engine::Vector3(2)});
    TowerIssues issues("small");
    TowerContentChecks::Check(t, issues);
    std::ostringstream lines;
    issues.Print(lines);
    EXPECT_TRUE(issues.Has("/boosterStands/0", "overlaps the start")) << lines.str();
    EXPECT_EQ(issues.size(), 1u) << lines.str();
}
