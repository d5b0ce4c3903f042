// Devices built from tower data on the game fixture: an event list calls its members once
// per use, a looping device runs again with its finishing part going back, and the real
// player walking into a post breaks the wall it stands before.
#include <gtest/gtest.h>

#include "Scenes/towers/TowerDeviceBuilder.h"
#include "Scripts/Gameplay/Items/S_ItemController.h"
#include "engine/core/Object.h"
#include "engine/graphics/Material.h"
#include "engine/physics/BoxCollider.h"
#include "support/GameFixture.h"

using engine::Vector3;
using game::GameFixture;

namespace {

// A post on the player's line `ahead` of the map's start, as high as the player's chest,
// where the walking probe looks.
TowerDevice Post(const std::string& id, float ahead) {
    TowerDevice d;
    d.id = id;
    d.center = Vector3(0.0f, 1.75f, ahead);
    d.size = Vector3(1.0f, 2.5f, 0.4f);
    d.material = "post";
    return d;
}

TowerEventCall Call(const std::string& target, TowerEventMember member) { return {target, member}; }

// Builds the devices with their places taken from the map's start.
TowerDeviceBuild Build(GameFixture& f, std::vector<TowerDevice> devices) {
    TowerData t;
    t.objects.devices = std::move(devices);
    engine::Object& root = f.engine.CreateObject("DeviceRoot");
    root.transform().SetPosition(f.maps[0].start);
    return TowerDeviceBuilder::Build(f.engine, t, root.transform(), [](const std::string& name) {
        auto m = std::make_shared<engine::Material>();
        m->name = name;
        return m;
    });
}

}  // namespace

TEST(Devices, AnEventListCallsEachMemberOncePerUseAndNothingOnAnIgnoredUse) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    // The counter: a looping device that readies itself, so each use flips its direction once.
    TowerDevice counter = Post("counter", 40.0f);
    counter.isLoop = true;
    counter.actionFinish = {Call("counter", TowerEventMember::FinishLoop)};
    TowerDevice lever = Post("lever", 44.0f);
    lever.hasHint = true;
    lever.hint = Vector3(0.0f, 4.0f, 44.0f);
    lever.actionStart = {Call("counter", TowerEventMember::ActionInteract)};
    const TowerDeviceBuild b = Build(f, {counter, lever});
    S_ItemController* c = b.Device("counter");
    S_ItemController* l = b.Device("lever");
    ASSERT_TRUE(c && l);

    l->ActionInteract();
    EXPECT_TRUE(l->IsRun());
    EXPECT_TRUE(c->isRunAgain) << "called once";
    EXPECT_FALSE(c->IsRun()) << "ready again through its own event";
    l->ActionInteract();
    EXPECT_TRUE(c->isRunAgain) << "a use of a device that has run calls nothing";
    l->FinishLoop();
    l->ActionInteract();
    EXPECT_FALSE(c->isRunAgain) << "the next use calls it once more";
    ASSERT_NE(l->tutorial, nullptr);
    EXPECT_FALSE(l->tutorial->activeSelf()) << "the hint waits for an event";
}

TEST(Devices, ALoopingDeviceRunsAgainWithItsFinishingPartGoingBack) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    TowerDevice lever = Post("lever", 40.0f);
    lever.isLoop = true;
    TowerDevicePart gate;
    gate.id = "gate";
    gate.kind = TowerPartKind::Move;
    gate.pivot = Vector3(3.0f, 2.0f, 42.0f);
    gate.target = Vector3(3.0f, 6.0f, 42.0f);
    gate.size = Vector3(1.5f, 4.0f, 0.5f);
    gate.timeRo = 0.5f;
    gate.material = "gate";
    lever.parts = {gate};
    lever.actionFinish = {Call("lever", TowerEventMember::FinishLoop), Call("gate", TowerEventMember::RunAudioPlay)};
    const TowerDeviceBuild b = Build(f, {lever});
    S_ItemController* l = b.Device("lever");
    const engine::Transform& pivot = b.FindPart("gate")->part->transform();
    const Vector3 start = pivot.position();
    f.world.Frames(2);

    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE(use);
        l->ActionInteract();
        EXPECT_TRUE(l->IsRun());
        f.world.Seconds(0.25f);
        l->ActionInteract();  // while it moves: ignored
        f.world.Seconds(0.4f);
        const Vector3 want = use % 2 == 0 ? start + Vector3(0.0f, 4.0f, 0.0f) : start;
        EXPECT_NEAR(glm::distance(pivot.position(), want), 0.0f, 0.01f);
        EXPECT_FALSE(l->IsRun()) << "its finished event readied it";
    }
}

TEST(Devices, ThePlayerWalkingIntoAPostBreaksTheWallBeforeItAndGoesThrough) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    TowerDevice breaker = Post("breaker", 3.0f);
    breaker.typeItem = typeItem::Attack;
    TowerDevicePart wall;
    wall.id = "wall";
    wall.kind = TowerPartKind::Smash;
    wall.pivot = Vector3(0.0f, 2.0f, 5.5f);
    wall.size = Vector3(8.0f, 4.0f, 0.5f);
    wall.material = "bricks";
    breaker.parts = {wall};
    const TowerDeviceBuild b = Build(f, {breaker});
    engine::Object* body = b.FindPart("wall")->body;
    ASSERT_TRUE(body && body->activeSelf());

    f.Stick({0, 1});
    ASSERT_TRUE(f.Until([&] { return b.Device("breaker")->IsRun(); }, 120)) << "walking up to it uses it";
    EXPECT_TRUE(f.Until([&] { return f.Feet().z > f.maps[0].start.z + 7.0f; }, 180)) << "through where the wall stood";
    f.ReleaseStick();
    EXPECT_FALSE(body->activeSelf());
    EXPECT_FALSE(body->GetComponent<engine::BoxCollider>()->enabled());
}
