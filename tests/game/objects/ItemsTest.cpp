// Puzzle devices and their parts, the key rules, and the booster and skin stands.
#include <gtest/gtest.h>

#include "Scripts/Gameplay/Items/CheckRunAudio.h"
#include "Scripts/Gameplay/Items/P_DataItemRotation.h"
#include "Scripts/Gameplay/Items/S_DataItemAttack.h"
#include "Scripts/Gameplay/Items/S_ItemBooster.h"
#include "Scripts/Gameplay/Items/S_ItemController.h"
#include "Scripts/Gameplay/S_MapFirst.h"
#include "Scripts/Manager/S_PoolManager.h"
#include "Scripts/Player/S_PlayReferences.h"
#include "Scripts/S_ConstName.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/TestWorld.h"
#include "tests/game/audio/AudioTestClips.h"

using engine::Vector3;

namespace {

// An inventory that holds whatever it is given: the keys the real one refuses.
class FixtureInventory : public S_PlayReferences {
public:
    // Filled either by a test directly or through SetDataPlayer. A key given twice is stored
    // twice, which changes nothing, because the lookup asks whether the key is present and not how
    // often.
    std::vector<typeKey> held;
    bool SetDataPlayer(typeKey k) override {
        held.push_back(k);
        return true;
    }
    bool GetDataPlayer(typeKey k) const override { return std::find(held.begin(), held.end(), k) != held.end(); }
};

// A world with one device user in it. The world must stay the first member: members are
// initialised in the order they are declared, and the player below is created inside it.
struct Devices {
    engine::testing::TestWorld world;
    S_PlayReferences* real = world.Create("Player").AddComponent<S_PlayReferences>();

    // Builds a device wired to the player's own inventory. A test that needs another inventory
    // replaces the pointer before the device is first used. With no key given the device asks for
    // none.
    S_ItemController* Device(typeItem kind, typeKey key = typeKey::none) {
        auto* d = world.Create("Device").AddComponent<S_ItemController>();
        d->typeItem = kind;
        d->typeKey = key;
        d->inventory = real;
        return d;
    }
    // Builds a part that slides. With the move type, localTargetRotation is read as a local
    // position in spite of its name: a target of {0, 0, 5} leaves the part at local z 5.
    P_DataItemRotation* Slider(Vector3 target) {
        auto* part = world.Create("Door").AddComponent<P_DataItemRotation>();
        part->enumTypeInteractive = EnumTypeInteractive::move;
        part->localTargetRotation = target;
        return part;
    }
};

}  // namespace

// Follows one looping device through both directions: start pose to target on the first run,
// target back to start pose on the second. The finish counter tells a real run from an ignored
// use, since the door alone would look the same after a run that was repeated.
TEST(ItemController, AUseRepeatedRunsOnceAndAfterFinishLoopALoopingDeviceMovesItsPartsBack) {
    Devices s;
    S_ItemController* lever = s.Device(typeItem::Rotation);
    lever->isLoop = true;
    P_DataItemRotation* door = s.Slider({0, 0, 5});
    lever->ItemCurrentFinish = {door};
    int finished = 0;
    lever->actionFinish.AddListener([&] { ++finished; });
    s.world.Frames(1);

    lever->ActionInteract();
    // Comes with no time passed since the first use, so the device has to be marked as running
    // from the moment it is used and not from the moment it finishes. Otherwise the counter would
    // reach 2.
    lever->ActionInteract();
    // Slightly more than the second the move may take, so the door has arrived and the finish
    // event has been raised.
    s.world.Seconds(1.1f);
    EXPECT_EQ(finished, 1) << "the second use is ignored";
    EXPECT_NEAR(door->transform().localPosition().z, 5.0f, 1e-3f);
    lever->ActionInteract();
    EXPECT_EQ(finished, 1) << "still run until FinishLoop";

    // Takes the run mark off again. Because isLoop is set, the next use runs the other way, and
    // the door goes from z 5 to 0 instead of staying at its target.
    lever->FinishLoop();
    lever->ActionInteract();
    s.world.Seconds(1.1f);
    EXPECT_EQ(finished, 2);
    EXPECT_NEAR(door->transform().localPosition().z, 0.0f, 1e-3f) << "back to its start pose";
}

// Each row uses one device once and checks whether it ran. The rows pair up: giving a shovel fails
// with empty hands and works when it is carried, and the same holds for a turning device that has
// isUseKey set. The key and the box are refused whatever the player carries.
TEST(ItemController, OnlyTheShovelCanBeTakenOrRequired) {
    struct Case {
        typeItem kind;
        typeKey key;
        bool isUseKey;
        bool carryShovel;
        bool runs;
    } cases[] = {
        {typeItem::GetKey, typeKey::Shovel, false, false, true},
        {typeItem::GetKey, typeKey::key, false, false, false},
        {typeItem::setKey, typeKey::Shovel, false, false, false},
        {typeItem::setKey, typeKey::Shovel, false, true, true},
        {typeItem::Rotation, typeKey::Shovel, true, false, false},
        {typeItem::Rotation, typeKey::Shovel, true, true, true},
        {typeItem::setKey, typeKey::box, false, true, false},
    };
    // The trace packs the row into one number: kind times 100, key times 10, plus 1 when the
    // shovel is carried. Kind 2 with key 1 and a shovel would read 211.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 100 + static_cast<int>(c.key) * 10 + c.carryShovel);
        // A new world for each row, so a shovel picked up in one row is not still carried in the
        // next.
        Devices s;
        s.real->isHaveShovel = c.carryShovel;
        S_ItemController* d = s.Device(c.kind, c.key);
        d->isUseKey = c.isUseKey;
        s.world.Frames(1);
        d->ActionInteract();
        EXPECT_EQ(d->IsRun(), c.runs);
        // The row that takes the shovel starts with isHaveShovel false, so a true here can only
        // have come from the device.
        if (c.kind == typeItem::GetKey && c.runs) EXPECT_TRUE(s.real->isHaveShovel);
    }
}

// The real inventory never holds a box, so this puzzle is only reachable with a richer one.
TEST(ItemController, TheFirstBoxPlaceWaitsAndItsPartnerFinishesThePuzzle) {
    // Two places point at each other through itemControllerNext. The one used first counts as run
    // but holds back its finish event, and the one used second finds its partner already run and
    // raises its own.
    Devices s;
    auto* inventory = s.world.Create("Bag").AddComponent<FixtureInventory>();
    inventory->held = {typeKey::box};
    S_ItemController* first = s.Device(typeItem::setKey, typeKey::box);
    S_ItemController* second = s.Device(typeItem::setKey, typeKey::box);
    // Replaces the inventory that Device() wired in. The player's own would refuse the box, and
    // neither place would run.
    first->inventory = second->inventory = inventory;
    first->itemControllerNext = second;
    second->itemControllerNext = first;
    int firstDone = 0, secondDone = 0;
    first->actionFinish.AddListener([&] { ++firstDone; });
    second->actionFinish.AddListener([&] { ++secondDone; });
    s.world.Frames(1);

    first->ActionInteract();
    // Being run and being finished are separate states here: the place has accepted its box
    // although no finish event has been raised.
    EXPECT_TRUE(first->IsRun());
    EXPECT_EQ(firstDone, 0) << "waits for its partner";
    second->ActionInteract();
    EXPECT_EQ(secondDone, 1);
}

// The kind stays Rotation; it is typeMainItem that makes the device act as a lamp. The test sets
// neither colour itself, so both expected values are the device's own defaults.
TEST(ItemController, ALampTurnsFromItsStartColourToItsTargetColour) {
    Devices s;
    S_ItemController* lamp = s.Device(typeItem::Rotation);
    lamp->typeMainItem = typeMainItem::turnLight;
    auto* bulb = s.world.Create("Bulb").AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cube);
    bulb->SetSharedMaterial(std::make_shared<engine::Material>());
    lamp->renderLight = bulb;
    // The start colour has to be on the bulb before anybody uses the lamp, so it is checked after
    // these frames and ahead of ActionInteract.
    s.world.Frames(2);
    EXPECT_EQ(bulb->material()->GetColor("_EmissionColor"), lamp->colorStart);
    lamp->ActionInteract();
    EXPECT_EQ(bulb->material()->GetColor("_Color"), lamp->colorTarget);
}

// The clock is read at three points after the use. At 0.25 s there is no explosion yet, at 0.35 s
// there is one while the wall still stands, and at 0.55 s the wall and its collider are off. That
// brackets the two moments at 0.3 s and 0.5 s.
TEST(DataItemAttack, TheSmashedPartExplodesAtThreeTenthsAndIsGoneAtHalfASecond) {
    Devices s;
    S_PoolManager* pool = S_PoolManager::Instance();
    // The pool builds its explosions from this template. A bare object is enough, as the test
    // looks only at how many there are and where they stand.
    pool->effectExpTemplate = {"Boom", [](engine::Engine& e, engine::Transform* parent) -> engine::Object& {
                                   return e.CreateObject("Boom", parent);
                               }};
    engine::Object& wall = s.world.Create("Wall");
    // The wall is placed away from the holder that carries the part. The z of 7 found later
    // therefore shows that the explosion was put at the wall and not at the part.
    wall.transform().SetPosition({3, 1, 7});
    wall.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cube);
    auto* box = wall.AddComponent<engine::BoxCollider>();
    engine::Object& holder = s.world.Create("Smash");
    auto* part = holder.AddComponent<S_DataItemAttack>();
    // The part smashes an object other than the one it sits on, so both the wall and its collider
    // have to be named explicitly.
    part->thisItem = &wall;
    part->collider = box;
    S_ItemController* d = s.Device(typeItem::Rotation);
    d->ItemCurrentFinish = {part};
    int finished = 0;
    d->actionFinish.AddListener([&] { ++finished; });
    s.world.Frames(1);

    d->ActionInteract();
    s.world.Seconds(0.25f);
    EXPECT_TRUE(pool->listEffectExps.empty());
    s.world.Seconds(0.1f);
    ASSERT_EQ(pool->listEffectExps.size(), 1u);
    EXPECT_NEAR(pool->listEffectExps[0]->transform().position().z, 7.0f, 1e-3f) << "at the wall's centre";
    EXPECT_TRUE(wall.activeSelf());
    s.world.Seconds(0.2f);
    EXPECT_FALSE(wall.activeSelf());
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(finished, 1);
}

// --- stands ---

namespace {

// The clips are declared ahead of the world on purpose. Members are destroyed in reverse order, so
// the world and its audio sources are gone before the clips they point to.
struct Stands {
    AudioTestClips clips;
    engine::testing::TestWorld world;

    // Makes a skin stand whose models are numbered from 0 in the order they are added. A special
    // stand looks its models up in listSkins, an ordinary one in listSkinOld, so the models go
    // into the list that matches the flag.
    S_ItemBooster* Stand(bool special, int skins) {
        engine::Object& o = world.Create("Stand");
        auto* stand = o.AddComponent<S_ItemBooster>();
        stand->boosterType = BoosterType::Skin;
        stand->specialSkin = special;
        for (int i = 0; i < skins; ++i) {
            engine::Object& model = world.Create("Skin" + std::to_string(i), &o.transform());
            // Models start hidden, so one that is visible later was shown by dressing the stand.
            model.SetActive(false);
            (special ? stand->listSkins : stand->listSkinOld).push_back(&model);
        }
        return stand;
    }
};

}  // namespace

// The first half dresses one stand several times in a row and then uses it up. The second half
// takes a new stand for each id that has no model.
TEST(ItemBooster, DressingShowsOneSkinKeepsTheSameOneAndHidesTheStandForMinusOneOrAnUnknownSkin) {
    Stands s;
    S_ItemBooster* stand = s.Stand(false, 3);
    s.world.Frames(1);
    EXPECT_TRUE(stand->SetDataSkin(1));
    EXPECT_TRUE(stand->listSkinOld[1]->activeSelf());
    // Repeating the id guards against hiding the old model after showing the new one, which would
    // leave nothing visible when both are the same.
    stand->SetDataSkin(1);
    EXPECT_TRUE(stand->listSkinOld[1]->activeSelf()) << "the same skin stays visible";
    stand->SetDataSkin(2);
    EXPECT_FALSE(stand->listSkinOld[1]->activeSelf());
    EXPECT_TRUE(stand->listSkinOld[2]->activeSelf());
    stand->UseItem();
    EXPECT_FALSE(stand->SetDataSkin(0)) << "used up";

    // With three models the valid ids are 0 to 2. So -1 is the value for no skin, 3 is the first
    // id past the end and 7 lies well beyond it.
    for (int id : {-1, 3, 7}) {
        SCOPED_TRACE(id);
        S_ItemBooster* other = s.Stand(true, 3);
        other->SetDataSkin(id);
        EXPECT_FALSE(other->gameObject().activeSelf());
    }
}

// First checks which line belongs to which skin, then the gap between two lines. Skin 2 is put on
// last because the voice needs a skin that has a line.
TEST(ItemBooster, ASpecialStandSpeaksItsOwnLineAtMostOnceInSevenSeconds) {
    Stands s;
    S_ItemBooster* stand = s.Stand(true, 5);
    stand->aus = stand->gameObject().AddComponent<engine::AudioSource>();
    stand->listAudios = {s.clips.Make("voice_2", 0.5f), s.clips.Make("voice_4", 0.5f)};
    engine::Object& zone = s.world.Create("VoiceZone");
    zone.AddComponent<CheckRunAudio>()->itemSkin = stand;
    engine::Object& player = s.world.Create("Player");
    // The voice zone is meant for the player, so the object that enters it carries the player's
    // tag.
    player.tag = S_ConstName::Player;
    auto* body = player.AddComponent<engine::BoxCollider>();
    s.world.Frames(2);

    stand->SetDataSkin(4);
    EXPECT_EQ(stand->clip, stand->listAudios[1]) << "skin 4 speaks the second line";
    stand->SetDataSkin(3);
    EXPECT_EQ(stand->clip, nullptr) << "skin 3 has no line";
    stand->SetDataSkin(2);
    // Calls the trigger handler directly, so no physics overlap is needed. The result is the
    // stand's isRun mark, which also stays true during the gap. A true therefore proves a new line
    // only when the mark was false before the call.
    auto voice = [&] {
        zone.GetComponent<CheckRunAudio>()->OnTriggerEnter(*body);
        return stand->isRun;
    };
    EXPECT_TRUE(voice());
    s.world.Seconds(3.0f);
    voice();  // within the gap: no second line, and the gap is not restarted
    // Adds up to 7.1 s since the line began, but only 4.1 s since the second entry. If that entry
    // had restarted the gap, isRun would still be set here.
    s.world.Seconds(4.1f);
    EXPECT_FALSE(stand->isRun) << "7 s after the only line, the stand may speak again";
    EXPECT_TRUE(voice());
}

// Older skins: flags {1, 1, 0, 0} leave 2 and 3 unowned, and three stands take them in turn as 2,
// 3, 2. Newer skins: slots {2, 0} are indices into {0, 1, 2} and wrap the same way to 2, 0, 2. A
// stand hides when nothing is unowned, when there are no slots, or when the slot lies past the
// list, such as 5.
TEST(MapFirst, SkinStandsGetUnownedOlderSkinsAndNewerSkinsBySlotOrHideWithoutSlots) {
    struct Case {
        std::vector<int> owned;  // ownership flags of the older skins
        std::vector<int> slots;
        std::vector<int> newer;
        bool special;
        std::vector<int> shown;  // what the three stands show (-1 hidden)
    } cases[] = {
        {{1, 1, 0, 0}, {}, {}, false, {2, 3, 2}},
        {{1, 1, 1, 1}, {}, {}, false, {-1, -1, -1}},
        {{}, {2, 0}, {0, 1, 2}, true, {2, 0, 2}},
        {{}, {}, {0, 1, 2}, true, {-1, -1, -1}},
        {{}, {5}, {0, 1, 2}, true, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.shown));
        Stands s;
        auto* map = s.world.Create("Map").AddComponent<S_MapFirst>();
        map->listSkinSpawn = c.slots;
        // All three stands of a row are of the same kind, so the row exercises either the older or
        // the newer skins.
        for (int i = 0; i < 3; ++i) map->listItemBoosters.push_back(s.Stand(c.special, 4));
        s.world.Frames(1);
        map->InitSkin(c.newer, c.owned, static_cast<int>(c.owned.size()));
        for (int i = 0; i < 3; ++i) {
            S_ItemBooster* stand = map->listItemBoosters[i];
            // A hidden stand may still hold an id from before, so its visibility is asked first
            // and hidden is reported as -1.
            EXPECT_EQ(stand->gameObject().activeSelf() ? stand->IdSkin() : -1, c.shown[i]) << "stand " << i;
        }
    }
}

// Two ordinary stands and one special stand share a map. Each unlock should change just the stand
// that showed the unlocked skin.
TEST(MapFirst, AnUnlockReDressesOnlyTheStandsThatOfferedTheSkinNowOwned) {
    Stands s;
    auto* map = s.world.Create("Map").AddComponent<S_MapFirst>();
    for (int i = 0; i < 2; ++i) map->listItemBoosters.push_back(s.Stand(false, 4));
    map->listItemBoosters.push_back(s.Stand(true, 4));
    map->listSkinSpawn = {1};
    s.world.Frames(1);
    // With older skin 0 owned, 1, 2 and 3 are left, and the two ordinary stands take 1 and 2. The
    // special stand's slot is 1, and entry 1 of {0, 3} is skin 3.
    map->InitSkin({0, 3}, {1, 0, 0, 0}, 4);
    ASSERT_EQ(map->listItemBoosters[0]->IdSkin(), 1);
    ASSERT_EQ(map->listItemBoosters[1]->IdSkin(), 2);
    ASSERT_EQ(map->listItemBoosters[2]->IdSkin(), 3);

    // Skin 1 is now owned, so the stand showing it needs another. Skin 2 is unowned as well but
    // already stands on the second stand, and the first one moves on to 3.
    map->UpdateSkinItem(1, {0, 3}, {1, 1, 0, 0});
    EXPECT_EQ(map->listItemBoosters[0]->IdSkin(), 3) << "the next older skin not owned";
    EXPECT_EQ(map->listItemBoosters[1]->IdSkin(), 2) << "untouched";
    // Newer skins are numbered after the four older ones, so newer skin 3 arrives as 4 + 3 = 7.
    // Its place in the newer list now holds -1, which the special stand's slot 1 reads as nothing
    // to show.
    map->UpdateSkinItem(7, {0, -1}, {1, 1, 0, 0});  // newer skin 3 won: 7 mod 4
    EXPECT_FALSE(map->listItemBoosters[2]->gameObject().activeSelf()) << "its slot now names an owned skin";
}
