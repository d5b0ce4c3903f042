// Small pieces of the game flow, each on a bare engine: the zone table, the level
// object's naming, the lighting tweens and random skin texture, the debug wipe, the
// racers' names.
#include <gtest/gtest.h>

#include <set>

#include "Scripts/Data/S_BotDatabaseBabyN.h"
#include "Scripts/Debug/S_DebugGame.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/P_LevelBehaviour.h"
#include "Scripts/Game/S_GameController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/core/Object.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "support/TempDirectory.h"

TEST(FlowPieces, TheZoneTableByCheckpoint) {
    // Entry id - 1 holds the zone of checkpoint id: checkpoint 1 gives 10, checkpoint 16 gives 9
    // and checkpoint 29 gives 15.
    const int table[] = {10, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 6, 6, 9, 7, 8, 9, 9, 9, 12, 12, 13, 13, 14, 14, 14, 15};
    for (int id = 1; id <= 29; ++id) EXPECT_EQ(S_MapController::GetIDPointInit(id), table[id - 1]) << id;
    // Ids on either side of 1 to 29 fall back to 9. Checkpoints 16 and 19 to 21 have that zone
    // too, so a 9 does not tell a caller that the id was out of range.
    for (int id : {-1, 0, 30, 1000}) EXPECT_EQ(S_MapController::GetIDPointInit(id), 9) << id;
}

TEST(FlowPieces, TheLevelObjectRecordsItselfAndNamesItsCheckpoints) {
    engine::testing::TestWorld world;
    auto& e = world.engine();
    e.BeginBatch();
    engine::Object& level = world.Create("Level");
    auto* behaviour = level.AddComponent<P_LevelBehaviour>();
    // The checkpoints are listed before the batch ends, so the level object finds them when it
    // names them.
    for (const char* name : {"a", "b", "c"}) behaviour->checkpoint.push_back(&world.Create(name));
    e.EndBatch();
    EXPECT_EQ(S_GameManager::Instance()->currentMap, &level);
    // Numbers count from 0 and stop before the last entry, so three checkpoints give CHECKPOINT 0
    // and CHECKPOINT 1.
    EXPECT_EQ(behaviour->checkpoint[0]->name, "CHECKPOINT 0");
    EXPECT_EQ(behaviour->checkpoint[1]->name, "CHECKPOINT 1");
    EXPECT_EQ(behaviour->checkpoint[2]->name, "c") << "the last keeps its name";
    // The component switches itself off once this work is done.
    EXPECT_FALSE(behaviour->enabled());
}

TEST(FlowPieces, RandomSkinTextureNeverDrawsTheLastOfSeveral) {
    engine::testing::TestWorld world;
    auto& e = world.engine();
    e.BeginBatch();
    auto* shop = world.Create("Shop").AddComponent<S_ShopProcess>();
    S_GameController* controller = S_GameController::Instance();
    controller->shopSkin = shop;
    e.EndBatch();
    struct Case {
        std::vector<std::string> skins;
        // A list of one is the exception to leaving out the last: index 0 is then the only choice.
        // With three skins only 0 and 1 may come up.
        std::set<int> allowed;
    } cases[] = {{{"only"}, {0}}, {{"a", "b", "c"}, {0, 1}}};
    for (const Case& c : cases) {
        shop->listSkins = c.skins;
        std::set<int> seen;
        // The set must match exactly, so both allowed indices have to turn up. With two equally
        // likely indices, 60 draws miss one of them about once in 2^59 runs.
        for (int i = 0; i < 60; ++i) {
            std::string text;
            int id = -1;
            controller->getRandomText(text, id);
            seen.insert(id);
            // The text and the id must come from the same draw, since callers get both.
            EXPECT_EQ(text, c.skins[static_cast<std::size_t>(id)]);
        }
        EXPECT_EQ(seen, c.allowed);
    }
}

TEST(FlowPieces, TheLightsTweenToFullAndTheSkyToWhiteWhateverTheFlag) {
    for (bool status : {true, false}) {
        engine::testing::TestWorld world;
        auto& e = world.engine();
        e.BeginBatch();
        S_GameController* controller = S_GameController::Instance();
        controller->LightMain = world.Create("Light").AddComponent<engine::Light>();
        controller->LightMain->intensity = 0.3f;
        e.EndBatch();
        engine::RenderSettings::Get().ambientLight = engine::Color{0.2f, 0.2f, 0.2f, 1.0f};
        // The sky goes from grey to white for true and for false alike, so the flag does not
        // choose a direction.
        controller->TurnLightSky(status);
        world.Seconds(S_GameController::kLightSkySeconds + 0.05f);
        EXPECT_EQ(engine::RenderSettings::Get().ambientLight, engine::Color::White()) << status;

        // Back to black, so that the white checked below can only come from TurnLightMain, which
        // brings up the sky as well as the light.
        engine::RenderSettings::Get().ambientLight = engine::Color::Black();
        controller->TurnLightMain();
        world.Frames(1);
        // The light was given 0.3 earlier, so a value under 0.1 one frame in shows that the tween
        // starts over from 0 and not from where the light stood.
        EXPECT_LT(controller->LightMain->intensity, 0.1f) << "from 0";
        // Waits for both lengths added together, which is enough even when the two tweens run one
        // after the other.
        world.Seconds(S_GameController::kLightMainSeconds + S_GameController::kLightSkySeconds + 0.1f);
        EXPECT_FLOAT_EQ(controller->LightMain->intensity, 1.0f);
        EXPECT_EQ(engine::RenderSettings::Get().ambientLight, engine::Color::White());
    }
}

TEST(FlowPieces, TheDebugSwitchWipesTheStoreOnlyWhenToldTo) {
    for (bool told : {false, true}) {
        engine::testing::TestWorld world;
        // The key is stored before the component exists, so a wipe at its start-up has something
        // to remove.
        engine::Prefs::SetInt("idMap", 3);
        world.engine().BeginBatch();
        world.Create("Debug").AddComponent<S_DebugGame>()->isDeleteAllKeys = told;
        world.engine().EndBatch();
        world.Frames(1);
        EXPECT_EQ(engine::Prefs::HasKey("idMap"), !told);
    }
}

TEST(FlowPieces, RacerNamesComeFromTheShippedListOrADamagedFileGivesNone) {
    engine::testing::TestWorld world;
    const S_BotDatabaseBabyN shipped = S_BotDatabaseBabyN::LoadShipped();
    ASSERT_GE(shipped.Data.size(), 5u);
    EXPECT_FALSE(shipped.GetNameRandom().empty());

    TempDirectory dir;
    struct Case {
        // An entry that is not a string is skipped and its neighbours are kept, so the 7 leaves
        // two names. A document that is not an array, or not JSON at all, gives an empty list and
        // no exception.
        const char* text;
        std::size_t names;
    } cases[] = {{R"(["Ada", 7, "Bo"])", 2}, {R"({"names": "Ada"})", 0}, {"[not json", 0}};
    for (const Case& c : cases) {
        const S_BotDatabaseBabyN db = S_BotDatabaseBabyN::Load(dir.Write("names.json", c.text));
        EXPECT_EQ(db.Data.size(), c.names) << c.text;
    }
    // With no names to draw from, a fixed name is returned, so a racer is not left nameless after
    // a failed load.
    EXPECT_EQ(S_BotDatabaseBabyN{}.GetNameRandom(), "bot");
    EXPECT_TRUE(S_BotDatabaseBabyN::Load(dir.File("missing.json")).Data.empty());
}
