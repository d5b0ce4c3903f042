// The tower builder on the small tower with two devices and an arena entry: each comes out
// configured from its data, and the built events reach the members they name.
#include <gtest/gtest.h>

#include "Scenes/towers/TowerArenaGate.h"
#include "Scenes/towers/TowerFile.h"
#include "Scripts/Gameplay/Items/P_DataItemRotation.h"
#include "Scripts/Gameplay/Items/S_DataItemAttack.h"
#include "Scripts/Gameplay/Items/S_ItemController.h"
#include "Scripts/Gameplay/TelePlayer.h"
#include "Scenes/GameLayers.h"
#include "engine/physics/BoxCollider.h"
#include "game/towers/TowerDeviceFixture.h"
#include "scenario/towers/TowerWorld.h"

using engine::Vector3;

// Goes from data to behaviour: the fixture is written out as text and read by the real parser, the
// built members are checked, and then the lever and the breaker are used in turn to see that their
// events arrive.
TEST(TowerDeviceBuild, DevicesPartsAndTheEntryComeOutConfiguredAndWired) {
    TowerIssues issues("devices");
    const std::optional<TowerData> t = TowerFile::ParseTower(towerdevices::WithDevices().dump(), issues);
    ASSERT_TRUE(t.has_value());
    TowerWorld w(*t);
    const TowerDeviceBuild& b = w.build.objects.devices;
    S_ItemController* lever = b.Device("lever01");
    S_ItemController* breaker = b.Device("breaker01");
    ASSERT_TRUE(lever && breaker);
    EXPECT_EQ(lever->gameObject().layer(), GameLayers::Item);
    EXPECT_EQ(lever->gameObject().tag, "Item");
    EXPECT_EQ(breaker->gameObject().tag, "ItemClick");
    EXPECT_TRUE(lever->gameObject().GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_EQ(lever->itemControllerNext, breaker);
    EXPECT_TRUE(lever->isLoop);
    EXPECT_NE(lever->renderLight, nullptr) << "a lamp lights its own look";
    // Both lists must hold their one entry before the first is read below.
    ASSERT_EQ(lever->ItemCurrentFinish.size(), 1u);
    ASSERT_EQ(lever->ItemRunStart.size(), 1u);
    // The cast tells which kind of part was built; another kind gives null.
    const auto* gate = dynamic_cast<const P_DataItemRotation*>(lever->ItemCurrentFinish[0]);
    ASSERT_NE(gate, nullptr);
    // With the move type, the target below is a position and not angles: the gate starts at height
    // 2 and goes to 6.5, a rise of 4.5.
    EXPECT_EQ(gate->enumTypeInteractive, EnumTypeInteractive::move);
    EXPECT_EQ(gate->localTargetRotation, Vector3(3, 6.5f, 14.5f)) << "a tower position, the group being at the origin";
    EXPECT_EQ(gate->transform().position(), t->WorldPoint(Vector3(3, 2, 14.5f)));
    const auto* bricks = dynamic_cast<const S_DataItemAttack*>(breaker->ItemCurrentFinish[0]);
    ASSERT_NE(bricks, nullptr);
    EXPECT_EQ(bricks->thisItem, b.FindPart("bricks01")->body);
    ASSERT_NE(breaker->tutorial, nullptr);
    // The hint has to start hidden, or finding it shown later would prove nothing about the
    // lever's event.
    EXPECT_FALSE(breaker->tutorial->activeSelf());

    // The lever's finishing event shows the breaker's hint; the breaker's start hides the flap.
    lever->ActionInteract();
    // Long enough for the lever's run to end, which is when its finishing event fires.
    w.world.Seconds(0.7f);
    EXPECT_TRUE(breaker->tutorial->activeSelf());
    EXPECT_FALSE(lever->IsRun()) << "its own FinishLoop";
    breaker->ActionInteract();
    // No frame passes after the breaker is used, so its start event must act within the call
    // itself.
    EXPECT_FALSE(b.FindPart("flap01")->body->activeSelf());

    TelePlayer* entry = w.build.objects.arenaEntry;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->IndexMap(), t->mapId);
    EXPECT_EQ(entry->PosStart()->position(), t->WorldPoint(Vector3(-1.5f, 0, 12.5f)));
    EXPECT_EQ(entry->gameObject().GetComponent<TowerArenaGate>()->countBot, 3);
}
