/*
 * Checks which child objects two costume components leave active once a skin is chosen. The tests
 * wire hairs, bases, newer models and item anchors by hand inside a batch, call SetHair after the
 * batch has ended, and then read the active flags and the tool's parent. The first test also steps
 * the current costume id through its wrap-around and its fallback to zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Scripts/Player/DataItemSkin.h"
#include "Scripts/Player/S_ChangeShaderSkin.h"
#include "Scripts/Player/S_ChangeSkinPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

namespace {

// Reads each object's own flag and not its state in the hierarchy, so a hair counts as shown even
// under the inactive Walker of the second test.
std::vector<bool> Shown(const std::vector<engine::Object*>& objects) {
    std::vector<bool> shown;
    for (const engine::Object* o : objects) shown.push_back(o->activeSelf());
    return shown;
}

}  // namespace

TEST(Costume, OlderSkinsShowTheirBaseAndHairNewerOnesTheirModelAndItemsFollowTheAnchors) {
    engine::testing::TestWorld world;
    auto& e = world.engine();
    e.BeginBatch();
    engine::Object& model = world.Create("Model");
    auto* costume = model.AddComponent<S_ChangeSkinPlayer>();
    for (int i = 0; i < 3; ++i) costume->listHairs.push_back(&world.Create("Hair", &model.transform()));
    for (int i = 0; i < 2; ++i) costume->skinNews.push_back(&world.Create("New", &model.transform()));
    for (int i = 0; i < 2; ++i) costume->lsitBase.push_back(&world.Create("Base", &model.transform()));
    // Skin 1 on the girl base is expected to use anchor set 1 and newer skin 1 to use set 3, which
    // fits two sets for the bases followed by one for each newer model.
    for (int set = 0; set < 4; ++set) {
        auto* anchors = world.Create("Anchors", &model.transform()).AddComponent<DataItemSkin>();
        anchors->PosSkins.push_back(&world.Create("Hand", &anchors->transform()).transform());
        costume->DataItemSkins.push_back(anchors);
    }
    engine::Transform* tool = &world.Create("Tool", &model.transform()).transform();
    costume->listItems.push_back(tool);
    e.EndBatch();

    costume->SetHair(1, true, "body1");
    EXPECT_EQ(Shown(costume->listHairs), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Shown(costume->lsitBase), (std::vector<bool>{false, true})) << "the girl base";
    EXPECT_EQ(costume->matMain, "body1");
    EXPECT_EQ(tool->parent(), costume->DataItemSkins[1]->PosSkins[0]);

    // Three hairs take the ids 0 to 2, so id 4 means newer model 4 - 3 = 1. Both bases go dark
    // because that model replaces them.
    costume->SetHair(4, false, "unused");  // newer skin 1
    EXPECT_EQ(Shown(costume->skinNews), (std::vector<bool>{false, true}));
    EXPECT_EQ(Shown(costume->lsitBase), (std::vector<bool>{false, false}));
    EXPECT_EQ(tool->parent(), costume->DataItemSkins[3]->PosSkins[0]);

    costume->costumeCount = 3;
    // An int argument sets the id, while a bool steps it: with three costumes, false goes from 0
    // to 2 and true from 2 back to 0.
    costume->ChangeSkin(0);
    EXPECT_EQ(costume->ChangeSkin(false), 2) << "wraps below zero";
    EXPECT_EQ(costume->ChangeSkin(true), 0) << "and past the end";
    // A negative id ends as costume 0 and does not wrap.
    costume->ChangeSkin(-4);
    EXPECT_EQ(costume->idCurrent, 0);
}

TEST(Costume, ABackgroundCharacterShowsOneHairTakenModuloItsCount) {
    engine::testing::TestWorld world;
    auto& e = world.engine();
    e.BeginBatch();
    engine::Object& o = world.Create("Walker");
    o.SetActive(false);
    auto* skin = o.AddComponent<S_ChangeShaderSkin>();
    for (int i = 0; i < 3; ++i) skin->listHairs.push_back(&world.Create("Hair", &o.transform()));
    e.EndBatch();
    // There are three hairs, so 7 modulo 3 selects index 1.
    skin->SetHair(7);
    EXPECT_EQ(Shown(skin->listHairs), (std::vector<bool>{false, true, false}));
}
