// The five shipped towers as a set: each a full climb of its own, together using every
// kind of object the format has, and harder from the first to the last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Scenes/towers/TowerFile.h"

namespace {

std::vector<TowerData> ShippedTowers() {
    std::vector<TowerData> towers;
    for (const std::string& f : TowerFile::ContentTowerFiles()) {
        TowerIssues issues(f);
        if (auto t = TowerFile::LoadTower(f, issues)) towers.push_back(std::move(*t));
    }
    return towers;
}

// The material most of a tower's pieces carry: its theme.
std::string Theme(const TowerData& t) {
    std::map<std::string, int> uses;
    for (const TowerPiece& p : t.pieces) ++uses[p.material];
    std::string best;
    for (const auto& [material, n] : uses)
        if (best.empty() || n > uses[best]) best = material;
    return best;
}

// A name for one value of an enumeration of the format.
template <class E>
std::string Key(const char* what, E value) {
    return std::string(what) + std::to_string(static_cast<int>(value));
}

int Officers(const TowerData& t) {
    int n = 0;
    for (const TowerPolice& p : t.police) n += p.kind == TowerPoliceKind::Officer ? 1 : 0;
    return n;
}

// Things on the course that kill or throw: traps, treacherous platforms, weapons, spikes.
int Hazards(const TowerData& t) {
    return static_cast<int>(t.objects.traps.size() + t.objects.fallPlatforms.size() +
                            t.objects.weaponZones.size() + t.deadZones.size());
}

// The mean length of the single jumps along the route, from the goal before each.
float MeanJump(const TowerData& t) {
    engine::Vector3 from = t.level.startPos;
    float sum = 0.0f;
    int n = 0;
    auto walk = [&](const std::vector<RouteStep>& route) {
        for (const RouteStep& s : route) {
            if (s.move == RouteMove::Jump) {
                sum += std::hypot(s.to.x - from.x, s.to.z - from.z);
                ++n;
            }
            if (s.move != RouteMove::Wait && s.move != RouteMove::WaitPlatform) from = s.to;
        }
    };
    for (const TowerCheckpoint& c : t.checkpoints) walk(c.route);
    walk(t.goal.route);
    return n ? sum / static_cast<float>(n) : 0.0f;
}

}  // namespace

TEST(ShippedTowers, EachIsAFullRisingClimbWithOfficersATeleportStandsAndATheme) {
    const std::vector<TowerData> towers = ShippedTowers();
    ASSERT_EQ(towers.size(), 5u);
    std::set<std::string> themes;
    for (const TowerData& t : towers) {
        SCOPED_TRACE(t.name);
        EXPECT_GE(t.checkpoints.size(), 34u);
        float below = t.level.startPos.y;
        for (const TowerCheckpoint& c : t.checkpoints) {
            EXPECT_GT(c.respawn.y, below) << c.id;
            below = c.respawn.y;
        }
        ASSERT_GE(t.zones.size(), t.checkpoints.size());
        for (const TowerZone& z : t.zones) EXPECT_FALSE(z.orders.empty()) << z.id;
        EXPECT_GE(Officers(t), 2);
        EXPECT_GE(t.teleports.size(), 1u);
        EXPECT_GE(t.objects.boosterStands.size(), 2u);
        EXPECT_FALSE(t.objects.scenery.empty());
        EXPECT_FALSE(t.objects.scrollMaterials.empty());
        themes.insert(Theme(t));
    }
    EXPECT_EQ(themes.size(), towers.size()) << "every tower has a theme of its own";
}

TEST(ShippedTowers, TogetherTheyUseEveryKindOfObject) {
    std::set<std::string> used;
    for (const TowerData& t : ShippedTowers()) {
        for (const TowerPiece& p : t.pieces)
            used.insert(p.IsMesh() ? "mesh" : Key("piece", p.kind));
        for (const TowerLauncher& l : t.launchers) used.insert(Key("launcher", l.kind));
        if (!t.platforms.empty()) used.insert("platform");
        if (!t.deadZones.empty()) used.insert("deadZone");
        if (!t.teleports.empty()) used.insert("teleport");
        for (const TowerTrap& trap : t.objects.traps)
            used.insert(trap.isTrapBear ? "bearTrap" : "trap");
        for (const TowerFallPlatform& f : t.objects.fallPlatforms)
            used.insert(Key("fall", f.typeTrap));
        if (!t.objects.balls.empty()) used.insert("ball");
        for (const TowerBoosterStand& s : t.objects.boosterStands)
            used.insert(s.specialSkin ? "specialSkin" : Key("stand", s.boosterType));
        if (!t.objects.weaponZones.empty()) used.insert("weapon");
        for (const TowerScenery& s : t.objects.scenery) used.insert(Key("scenery", s.kind));
        if (!t.objects.scrollMaterials.empty()) used.insert("scroll");
        if (Officers(t) > 0) used.insert("officer");
    }
    std::vector<std::string> kinds = {"mesh",   "platform", "deadZone", "teleport",
                                      "trap",   "bearTrap", "ball",     "specialSkin",
                                      "weapon", "scroll",   "officer"};
    for (auto k : {TowerPieceKind::Block, TowerPieceKind::ClimbWall, TowerPieceKind::SlideBar})
        kinds.push_back(Key("piece", k));
    for (auto k : {TowerLauncherKind::Fan, TowerLauncherKind::JumpPad})
        kinds.push_back(Key("launcher", k));
    for (auto k : {typeTrap::Fall, typeTrap::Rotation, typeTrap::Hidetrap})
        kinds.push_back(Key("fall", k));
    for (auto k : {BoosterType::Shield, BoosterType::Jetpack, BoosterType::Skin})
        kinds.push_back(Key("stand", k));
    for (auto k :
         {TowerSceneryKind::Pulse, TowerSceneryKind::Sleep, TowerSceneryKind::ConstantSize})
        kinds.push_back(Key("scenery", k));
    for (const std::string& kind : kinds) EXPECT_TRUE(used.count(kind)) << kind;
}

// Gust Tower the gentlest, Copper Tower the hardest: hazards per checkpoint and the
// length of the jumps grow from each tower to the next.
TEST(ShippedTowers, EachIsHarderThanTheOneBefore) {
    const std::vector<TowerData> towers = ShippedTowers();
    ASSERT_EQ(towers.size(), 5u);
    for (std::size_t i = 1; i < towers.size(); ++i) {
        SCOPED_TRACE(towers[i].name);
        const auto perCheckpoint = [](const TowerData& t) {
            return static_cast<float>(Hazards(t)) / static_cast<float>(t.checkpoints.size());
        };
        EXPECT_GT(perCheckpoint(towers[i]), perCheckpoint(towers[i - 1]));
        EXPECT_GT(MeanJump(towers[i]), MeanJump(towers[i - 1]));
    }
}

// Every tower has its way into the arena a little off the route after an early to middle
// checkpoint, and each asks for more arena bots to be beaten than the one before.
TEST(ShippedTowers, EachHasAnArenaEntryEarlyOnAskingMoreBotsThanTheOneBefore) {
    const std::vector<TowerData> towers = ShippedTowers();
    ASSERT_EQ(towers.size(), 5u);
    int before = 0;
    for (const TowerData& t : towers) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(t.objects.arena);
        const TowerArenaEntry& a = *t.objects.arena;
        EXPECT_GE(a.afterCheckpoint, 1);
        EXPECT_LE(a.afterCheckpoint, static_cast<int>(t.checkpoints.size()) / 2);
        EXPECT_GT(a.countBot, before);
        before = a.countBot;
    }
}

// Lantern Tower's devices are lamps that light as they are used; Copper Tower's are
// machinery: a part that turns (its drawbridges), one that moves (a gate) and one smashed.
TEST(ShippedTowers, LanternTowerHasLampsAndCopperTowerMachinery) {
    const std::vector<TowerData> towers = ShippedTowers();
    ASSERT_EQ(towers.size(), 5u);
    int lamps = 0;
    for (const TowerDevice& d : towers[3].objects.devices) lamps += d.typeMainItem == typeMainItem::turnLight ? 1 : 0;
    EXPECT_GE(lamps, 2) << towers[3].name;
    std::set<TowerPartKind> kinds;
    for (const TowerDevice& d : towers[4].objects.devices)
        for (const TowerDevicePart& p : d.parts) kinds.insert(p.kind);
    EXPECT_EQ(kinds, (std::set<TowerPartKind>{TowerPartKind::Rotation, TowerPartKind::Move, TowerPartKind::Smash}))
        << towers[4].name;
}

// A racer turned at a corner runs on blind along the yaw it was turned to: every such yaw
// is a corridor's own heading, or the racer runs off the corridor's side.
TEST(ShippedTowers, RacersAreTurnedOnlyOntoACorridorsHeading) {
    const std::vector<TowerData> towers = ShippedTowers();
    ASSERT_EQ(towers.size(), 5u);
    for (const TowerData& t : towers)
        for (const TowerZone& z : t.zones)
            for (const TowerSteeringTrigger& s : z.triggers)
                for (const TowerOrder& o : s.orders) {
                    if (!o.isRotation) continue;
                    const float off = std::fmod(std::fabs(o.targetYaw), 90.0f);
                    EXPECT_LT(std::min(off, 90.0f - off), 0.01f) << t.name << " " << s.id << " yaw " << o.targetYaw;
                }
}
