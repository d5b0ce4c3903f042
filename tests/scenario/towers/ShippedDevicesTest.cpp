// The shipped towers' drawbridges built in a scene: each stands up at its pit's near edge
// until its lever is used, then lies flat across the pit, level with the floor.
#include <gtest/gtest.h>

#include <cmath>

#include "Scenes/towers/TowerFile.h"
#include "Scripts/Gameplay/Items/S_ItemController.h"
#include "scenario/towers/TowerWorld.h"

using engine::Vector3;

namespace {

constexpr int kCopperTower = 4;  // index in the game file's list
constexpr float kLowered = 1.5f;  // s: the lever's 1 s swing and some to spare

float Across(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST(ShippedDevices, CopperTowersDrawbridgesStandUpUntilTheirLeverLowersThemAcrossThePit) {
    const std::string file = TowerFile::ContentTowerFiles().at(kCopperTower);
    TowerIssues issues(file);
    const std::optional<TowerData> t = TowerFile::LoadTower(file, issues);
    ASSERT_TRUE(t.has_value());
    TowerWorld w(*t);
    int bridges = 0;
    for (const TowerDevice& d : t->objects.devices) {
        for (const TowerDevicePart& p : d.parts) {
            if (p.kind != TowerPartKind::Rotation) continue;
            SCOPED_TRACE(p.id);
            ++bridges;
            const engine::Object* body = w.build.objects.devices.FindPart(p.id)->body;
            const Vector3 hinge = t->WorldPoint(p.pivot);
            const float half = std::hypot(p.offset.x, p.offset.z);  // hinge to the deck's middle
            EXPECT_NEAR(body->transform().position().y - hinge.y, half, 0.05f) << "standing up, not hanging down";
            EXPECT_NEAR(Across(body->transform().position(), hinge), 0.0f, 0.3f);
            w.build.objects.devices.Device(d.id)->ActionInteract();
            w.world.Seconds(kLowered);
            EXPECT_NEAR(body->transform().position().y, hinge.y, 0.05f) << "level with the floor";
            EXPECT_NEAR(Across(body->transform().position(), hinge), half, 0.05f) << "across the pit";
        }
    }
    EXPECT_GE(bridges, 2);
}
