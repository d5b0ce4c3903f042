// Map pieces in the game scene: the teleport behind the fade, the texture scroll, the
// new-skin switch, and the stand-in popups answering as a player who declines.
#include <gtest/gtest.h>

#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/S_ActionGame.h"
#include "Scripts/Gameplay/S_MapFirst.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_PathPlayerUi.h"
#include "Scripts/UI/S_PlayerTeleUi.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Object.h"
#include "engine/graphics/Material.h"
#include "support/GameFixture.h"

using engine::Vector3;
using game::GameFixture;
using game::GameFixtureOptions;

// Drives the first map of a GameFixture through its public calls and lets world time pass in
// frames, seconds or physics steps between them. The teleport runs in two calls: RunActionMap
// hands the map an action, then Tele acts on it, locking the player and hiding the game UI until
// the fades are over. The popup test relies on the fixture's popup hand, which answers during
// later frames, so a popup's state is checked once right after ShowPopup and again after frames
// have run. Saved progress and mission are read back through S_SavePref's static calls.
TEST(MapPieces, RunningIntoTheActionMapThenTeleportingBehindTheFade) {
    GameFixture game;
    auto& map = game.maps[0];
    game.Stick(engine::Vector2(0.0f, 1.0f));
    ASSERT_TRUE(game.Until([&] { return game.player.processing->idAction != nullptr; }, 60 * 20));
    game.ReleaseStick();
    EXPECT_EQ(game.player.processing->idAction, map.action);

    map.first->RunActionMap(game.player.processing->idAction);
    map.first->Tele();
    EXPECT_FALSE(game.player.gameUI->activeSelf());
    EXPECT_FALSE(game.hub->playerAbleToMove());
    map.first->Tele();
    EXPECT_EQ(game.teleUi->starts, 1) << "a second teleport during the fade is ignored";

    game.world.Seconds(S_PlayerTeleUi::kFadeSeconds + 0.05f);
    EXPECT_NEAR(game.Feet().z, GameFixture::kTeleTargetZ, 0.3f);
    EXPECT_NEAR(game.player.processing->playerRotation->transform().eulerAngles().y, 90.0f, 0.5f);
    EXPECT_FALSE(game.hub->playerAbleToMove());
    game.world.Seconds(S_PlayerTeleUi::kHoldSeconds + S_PlayerTeleUi::kFadeSeconds + 0.05f);
    EXPECT_TRUE(game.player.gameUI->activeSelf());
    EXPECT_TRUE(game.hub->playerAbleToMove());
}

TEST(MapPieces, ATeleportWithoutADestinationDoesNothing) {
    GameFixture game;
    auto& map = game.maps[0];
    // Set before RunActionMap, so the whole request works with 5, a value this map has no
    // destination for. The refusal comes ahead of the fade and the lock, so starts stays 0 and the
    // player can still move.
    map.action->Data = 5;
    map.first->RunActionMap(map.action);
    map.first->Tele();
    EXPECT_TRUE(game.world.Logged("a teleport without a destination"));
    EXPECT_TRUE(game.hub->playerAbleToMove());
    EXPECT_EQ(game.teleUi->starts, 0);
}

TEST(MapPieces, TheMapScrollsItsTexturesEveryPhysicsStep) {
    GameFixture game;
    auto material = std::make_shared<engine::Material>();
    S_MapFirst* first = game.maps[0].first;
    first->listMatChangeOffset.push_back(material);
    first->speed = 2.0f;
    game.world.PhysicsSteps(10);
    // Ten steps of 0.02 s at speed 2 move the offset by 10 * 0.02 * 2 = 0.4, along y only.
    EXPECT_NEAR(material->mainTextureOffset().y, 10 * 0.02f * 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(material->mainTextureOffset().x, 0.0f);
    EXPECT_TRUE(first->isUseNewSkin) << "the shipped switch";
}

TEST(MapPieces, ADeclinedRevivalRespawnsAtTheSavedCheckPointAndAnUnnamedPopupNeverShows) {
    GameFixtureOptions options;
    options.savedCheckPoint = 2;
    GameFixture game(options);
    const Vector3 saved = game.RespawnPoint(0, 2);
    // Seven units past the checkpoint is far outside the 0.6 tolerance used below, so the z check
    // can only pass if the player was really moved back.
    game.player.processing->transform().SetPosition(saved + Vector3(0.0f, 0.0f, 7.0f));

    EXPECT_TRUE(game.popups->ShowPopup(PopupName::revival, false, true));
    EXPECT_EQ(game.popups->popupName, PopupName::revival);
    game.world.Frames(2);
    EXPECT_EQ(game.popups->popupName, PopupName::none);
    EXPECT_NEAR(game.Feet().z, saved.z, 0.6f) << "declining the revival respawns at the saved checkpoint";
    EXPECT_EQ(S_SavePref::GetIdOrder(), 2);

    EXPECT_FALSE(game.popups->ShowPopup(PopupName::none, false, true)) << "no popup by that name";
    EXPECT_EQ(game.popups->popupName, PopupName::none);

    game.popupHand->answer = game::PopupHand::Answer::HoldOpen;
    EXPECT_TRUE(game.popups->ShowPopup(PopupName::rate, false, true));
    game.world.Frames(5);
    EXPECT_EQ(game.popups->popupName, PopupName::rate);
    game.popups->NoThanks_NotInter();
    EXPECT_EQ(game.popups->popupName, PopupName::none);
    EXPECT_EQ(game.popups->CountShown(PopupName::rate), 1);
    // Raised counts requests and shown counts popups that opened, so the refused request for none
    // adds to the first and not to the second.
    EXPECT_EQ(game.popups->CountRaised(PopupName::none), 1);
    EXPECT_EQ(game.popups->CountShown(PopupName::none), 0);
}

TEST(MapPieces, TheMissionCaptionShowsSavesAndClears) {
    GameFixture game;
    game.world.Frames(1);
    EXPECT_EQ(game.pathUi->caption, "Find a way out") << "the saved mission after the hand-over";
    game.pathUi->UpdateSlider(2, "");
    EXPECT_EQ(game.pathUi->caption, "Find a way out") << "an empty mission is ignored";
    game.pathUi->UpdateSlider(3, "Find the Key");
    EXPECT_EQ(S_SavePref::GetMission(), "Find the Key");
    // Caption and save part here: the caption reports completion, while the saved mission goes
    // back from "Find the Key" to the default one.
    game.pathUi->UpdateSliderWin();
    EXPECT_EQ(game.pathUi->caption, S_PathPlayerUi::kMissionCompleted);
    EXPECT_EQ(S_SavePref::GetMission(), "Find a way out");
    EXPECT_EQ(game.pathUi->sliders.size(), 3u);
}
