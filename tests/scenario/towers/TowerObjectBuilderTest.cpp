// The tower builder on a small tower holding one of each level object: every component
// comes out configured from its data, and the traps answer the real player.
#include <gtest/gtest.h>

#include <algorithm>

#include "Scenes/towers/TowerFile.h"
#include "Scripts/Enemy/ProcessBotPolice/S_SpoonAttack.h"
#include "Scripts/Gameplay/Items/S_ItemBooster.h"
#include "Scripts/Gameplay/S_ChangeColor.h"
#include "Scripts/Gameplay/S_MapFirst.h"
#include "Scripts/Gameplay/S_SleepEffect.h"
#include "Scripts/Gameplay/S_WorldObjectConstantSizeBrimvale.h"
#include "Scripts/Trap/S_TrapBall.h"
#include "Scripts/Trap/S_TrapController.h"
#include "Scripts/Trap/S_TrapFall.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/towers/TowerObjectFixture.h"
#include "scenario/towers/TowerWorld.h"

using engine::Vector3;

namespace {

// Goes through the real parser: the fixture JSON is dumped to text and parsed, so the tests start
// from what a tower file would yield. A failed parse records a test failure and hands back an
// empty tower rather than dereferencing an empty optional.
TowerData ObjectTower() {
    TowerIssues issues("objects");
    std::optional<TowerData> t = TowerFile::ParseTower(towerobjects::WithObjects().dump(), issues);
    EXPECT_TRUE(t.has_value());
    return t.value_or(TowerData{});
}

}  // namespace

// Checks the components right after TowerWorld's constructor, comparing each with the tower data
// it was built from. Each list's size is asserted before its elements are read, so a missing
// object ends the test instead of indexing past the end.
TEST(TowerObjectBuilder, EveryKindComesOutConfiguredFromItsData) {
    const TowerData t = ObjectTower();
    TowerWorld w(t);
    const TowerObjectBuild& b = w.build.objects;
    // Both b and o are references, b into the world and o into the tower data, so w and t must
    // outlive every check below.
    const TowerObjects& o = t.objects;

    ASSERT_EQ(b.traps.size(), 1u);
    const S_TrapController* trap = b.traps[0];
    // Positions in the tower data are local to the tower; WorldPoint turns them into the scene
    // coordinates that transforms use.
    EXPECT_EQ(trap->transform().position(), t.WorldPoint(o.traps[0].center));
    EXPECT_TRUE(trap->anim && trap->isTrapBear && !trap->useForBot);
    EXPECT_FLOAT_EQ(trap->timeOff, 1.0f);
    ASSERT_TRUE(trap->deathZone && trap->mainTrap);
    EXPECT_EQ(trap->deathZone->tag, S_ConstName::DeadZone);
    // The deadly part starts switched off. The trap turns it on only after it has been sprung,
    // which the next test waits for.
    EXPECT_FALSE(trap->deathZone->activeSelf());
    // deathCenter is an offset from the trap's own centre, so the two are added in tower
    // coordinates before the sum is converted.
    EXPECT_EQ(trap->deathZone->transform().position(), t.WorldPoint(o.traps[0].center + o.traps[0].deathCenter));
    EXPECT_TRUE(trap->gameObject().GetComponent<engine::BoxCollider>()->isTrigger());

    ASSERT_EQ(b.fallPlatforms.size(), 1u);
    const S_TrapFall* fall = b.fallPlatforms[0];
    EXPECT_EQ(fall->typeTrap, typeTrap::Rotation);
    EXPECT_FLOAT_EQ(fall->timeDelay, 1.5f);
    EXPECT_FALSE(fall->isReset);
    EXPECT_EQ(fall->agleRotation, Vector3(0, 0, 25));

    ASSERT_EQ(b.balls.size(), 1u);
    const S_TrapBall* ball = b.balls[0];
    // Already rolling down the world's z axis from its start.
    EXPECT_FLOAT_EQ(ball->transform().position().x, t.WorldPoint(o.balls[0].start).x);
    // TowerWorld has already run three frames, so the ball has left its start: z must be greater
    // than the start value, while x must still match it.
    EXPECT_GT(ball->transform().position().z, t.WorldPoint(o.balls[0].start).z);
    ASSERT_TRUE(ball->body);
    EXPECT_FALSE(ball->body->useGravity());
    EXPECT_FLOAT_EQ(ball->gameObject().GetComponent<engine::SphereCollider>()->radius(), 0.6f);
    EXPECT_FLOAT_EQ(ball->timeOut, 4.0f);

    ASSERT_EQ(b.boosterStands.size(), 2u);
    EXPECT_EQ(b.boosterStands[0]->gameObject().tag, "ItemBooster");
    EXPECT_EQ(b.boosterStands[0]->boosterType, BoosterType::Shield);
    // Only skin stands are the map's to dress.
    EXPECT_EQ(w.build.map->listItemBoosters, std::vector<S_ItemBooster*>{b.boosterStands[1]});
    EXPECT_TRUE(b.boosterStands[1]->specialSkin);
    // The spawn list is compared whole, so a wrong order or an extra entry fails as well as a
    // missing one.
    EXPECT_EQ(w.build.map->listSkinSpawn, (std::vector<int>{0, 2}));

    ASSERT_EQ(b.weaponZones.size(), 1u);
    const S_SpoonAttack* spoon = b.weaponZones[0];
    EXPECT_EQ(spoon->gameObject().tag, S_ConstName::DeadZone);
    EXPECT_TRUE(spoon->canAttack && spoon->col && spoon->col->isTrigger());
    EXPECT_FLOAT_EQ(spoon->Pow, 80.0f);
    EXPECT_EQ(spoon->dir, Vector3(-1, 0, 0));

    // Scenery is one list of mixed component types in a fixed order: the pulse, the sleep marks,
    // then the sign. Each dynamic_cast gives null when another type stands at that index, and the
    // assertion after it stops the test before the pointer is used.
    ASSERT_EQ(b.scenery.size(), 3u);
    const auto* pulse = dynamic_cast<const S_ChangeColor*>(b.scenery[0]);
    ASSERT_TRUE(pulse && pulse->mat);
    EXPECT_EQ(pulse->mat->name, "glow");
    const auto* sleep = dynamic_cast<const S_SleepEffect*>(b.scenery[1]);
    ASSERT_TRUE(sleep);
    EXPECT_EQ(sleep->listObjectZs.size(), 2u);
    const auto* sign = dynamic_cast<const S_WorldObjectConstantSizeBrimvale*>(b.scenery[2]);
    ASSERT_TRUE(sign);
    EXPECT_FLOAT_EQ(sign->FixedSize, 0.01f);
    EXPECT_FALSE(sign->isScale);

    // The scrolling material is the one the pieces draw with, not a copy.
    ASSERT_EQ(w.build.map->listMatChangeOffset.size(), 1u);
    // Kept as the shared pointer itself, because the search below compares identity: a separate
    // material with equal settings would not match.
    const engine::MaterialPtr scrolled = w.build.map->listMatChangeOffset[0];
    EXPECT_FLOAT_EQ(w.build.map->speed, 0.5f);
    const auto renderers = w.engine.FindObjectsOfType<engine::MeshRenderer>();
    EXPECT_TRUE(std::any_of(renderers.begin(), renderers.end(),
                            [&](const engine::MeshRenderer* r) { return r->sharedMaterial() == scrolled; }));
}

// Moves the real player's body by hand and lets the simulation do the rest, so the traps react
// through their own triggers. Both are first seen at rest, which shows that the later changes come
// from the player's new position.
TEST(TowerObjectBuilder, ThePlayerSpringsTheTrapAndStepsOntoTheTreacherousPlatform) {
    const TowerData t = ObjectTower();
    TowerWorld w(t);
    S_TrapController* trap = w.build.objects.traps[0];
    S_TrapFall* fall = w.build.objects.fallPlatforms[0];
    EXPECT_FALSE(trap->isRun);
    EXPECT_FALSE(fall->isFall);

    // In the trap's trigger, short of its deadly box.
    w.player.body->transform().SetPosition(t.WorldPoint(Vector3(0, 0.2f, 1)));
    // Two waits in order: first the trap must notice the player, within 30 frames, and then its
    // deadly box must come on, within 120. The first can pass while the box is still off.
    ASSERT_TRUE(w.world.FramesUntil([&] { return trap->isRun; }, 30));
    ASSERT_TRUE(w.world.FramesUntil([&] { return trap->deathZone->activeSelf(); }, 120));

    // The same tower-local coordinates as before, now further along z, where the falling platform
    // is.
    w.player.body->transform().SetPosition(t.WorldPoint(Vector3(0, 0.2f, 12.5f)));
    EXPECT_TRUE(w.world.FramesUntil([&] { return fall->isFall; }, 30));

    // The sleep marks come on one by one, every half second.
    const auto* sleep = dynamic_cast<const S_SleepEffect*>(w.build.objects.scenery[1]);
    // Counts afresh on each call, so the wait below sees the marks as they change.
    const auto shown = [&] {
        return std::count_if(sleep->listObjectZs.begin(), sleep->listObjectZs.end(),
                             [](const engine::Object* z) { return z->activeSelf(); });
    };
    // Two marks at half a second each need about one second of game time; 120 frames is the limit
    // for both to be on.
    EXPECT_TRUE(w.world.FramesUntil([&] { return shown() == 2; }, 120));
}
