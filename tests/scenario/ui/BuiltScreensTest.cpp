/*
 * Drives the built screens the way a player would, by tapping named buttons, and checks what the
 * game does in response. Each test makes its own BuiltScreens, finds buttons through B, and reads
 * the result from the popup manager, the menu, the shop or the stored preferences. Tests that need
 * a run in progress first wait for the hand-over, then step a few frames so that visibility can
 * follow the state.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scenes/ui/InterfaceButtons.h"
#include "Scenes/ui/MenuScreens.h"
#include "Scenes/ui/PopupScreens.h"
#include "Scripts/ClockCounter/P_ClockCounter.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Menu/S_MapSelection.h"
#include "Scripts/Menu/SelectMap.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/MiniGameWinUi.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_PlayerSettings.h"
#include "Scripts/UI/S_PopupManager.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "scenario/ui/BuiltScreens.h"
#include "support/GameFixture.h"

using game::GameFixture;

using Built = BuiltScreens;

// Showing the offer stops the game and puts up the popup background; the no button has to undo
// both as well as clear the current popup name.
TEST(BuiltScreens, TheJetPackOfferIsDeclinedByTappingItsButtonAndTheGameRunsAgain) {
    Built ui({.savedCheckPoint = 2});
    ASSERT_TRUE(ui.f.popups->ShowPopup(PopupName::jetPack, true, true));
    EXPECT_TRUE(ui.f.popups->listPopups[static_cast<std::size_t>(PopupName::jetPack)]->activeSelf());
    ui.f.Tap(ui.B("popup.jetPack.no"));
    EXPECT_EQ(ui.f.popups->popupName, PopupName::none);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ui.f.popups->bgImg->activeSelf());
}

TEST(BuiltScreens, ThePromptAsksAndItsNoShowsTheOfferAgainAndTheRateStarsAreTapped) {
    // Cleared before the screens are built, since the count is a stored preference and the check
    // at the end needs a known start.
    engine::Prefs::SetInt("NumShowRate", 0);
    Built ui({});
    ASSERT_TRUE(ui.f.popups->ShowPopup(PopupName::hint, false, true));
    ui.f.Tap(ui.B("popup.hint.yes"));
    // The prompt's title is the common question followed by the text of the offer it stands for,
    // here the hint.
    EXPECT_EQ(ui.f.popups->title->text, std::string(S_ConstName::DoYouWant) + S_ConstName::AdsHint);
    // Declining the prompt is not declining the offer: the hint panel comes back and needs its own
    // close button.
    ui.f.Tap(ui.B("popup.watchAds.no"));
    EXPECT_TRUE(ui.f.popups->listPopups[static_cast<std::size_t>(PopupName::hint)]->activeSelf());
    ui.f.Tap(ui.B("popup.hint.close"));
    EXPECT_EQ(ui.f.popups->popupName, PopupName::none) << "closed without the offer";

    ASSERT_TRUE(ui.f.popups->ShowPopup(PopupName::rate, false, true));
    ui.f.Tap(ui.B("popup.rate.star2"));
    EXPECT_EQ(ui.f.popups->rateText->text, "thanks you!!!");
    // Rating goes straight to 3, the same count that putting it off three times reaches.
    EXPECT_EQ(engine::Prefs::GetInt("NumShowRate", 0), 3);
}

// Follows one session through the home screen, the map list and the settings, so each part starts
// from the state the one before left.
TEST(BuiltScreens, HomePlaysTheMapListShowsFiveTowersAndTheSettingsStoreTheirValues) {
    Built ui({});
    ui.f.Tap(ui.B("home.play"));
    EXPECT_EQ(engine::Prefs::GetInt(S_ConstName::CheckPoint, 0), -1) << "no saved checkpoint: a new game at once";

    ui.f.hub->SetCameraPlayer(true);  // back in the menu state, where the home screen is
    ui.f.world.Frames(2);
    ui.f.Tap(ui.B("home.maps"));
    ASSERT_TRUE(ui.f.menu->mapSelectUi->activeSelf());
    // Asserted before listMap[4] is read, the fifth and last tower.
    ASSERT_EQ(ui.mapList->listOrder.size(), 5u);
    EXPECT_EQ(ui.mapList->listMap[4]->nameMap->text, "Copper Tower");
    EXPECT_NE(ui.mapList->closingEntry, nullptr);
    ui.f.Tap(ui.B("maps.close"));
    EXPECT_FALSE(ui.f.menu->mapSelectUi->activeSelf());

    ui.f.menu->ActivateMenu(ui.f.menu->settingUi);
    ui.f.Tap(ui.B("settings.deadZone.more"));
    ui.f.Tap(ui.B("settings.leftHanded"));
    ui.f.Tap(ui.B("settings.highContrast"));
    // One tap on the more button has taken the stored dead zone to 0.05. The settings are read
    // back through the static getters, so this checks the stored values and not just the screen.
    EXPECT_FLOAT_EQ(S_PlayerSettings::DeadZone(), 0.05f);
    EXPECT_TRUE(S_PlayerSettings::LeftHanded());
    EXPECT_TRUE(S_PlayerSettings::HighContrast());
}

// Visibility is read with activeInHierarchy, so a button also counts as hidden when only a screen
// above it is switched off.
TEST(BuiltScreens, TheHomeScreenShowsInTheMenuStateAndNeverOverARun) {
    Built ui({});
    ASSERT_TRUE(ui.f.UntilHandOver());
    ui.f.world.Frames(2);
    // Held by reference, so the same button object is checked during the run and again in the menu
    // state.
    const engine::Object& play = ui.B("home.play")->gameObject();
    EXPECT_FALSE(play.activeInHierarchy()) << "a run is on";
    EXPECT_FALSE(ui.B("home.shop")->gameObject().activeInHierarchy());
    ui.f.hub->SetCameraPlayer(true);  // the menu state hides the in-game interface
    ui.f.world.Frames(2);
    EXPECT_TRUE(play.activeInHierarchy());
    EXPECT_TRUE(ui.B("home.shop")->gameObject().activeInHierarchy());
}

// The arena's win panel offers the next skin to win for an advertisement; once every skin
// is owned it shows a trophy and only the way back, which closes it.
TEST(BuiltScreens, TheArenaWinPanelOffersTheNextSkinToWinAndOnceAllAreOwnedOnlyTheWayBack) {
    // The panel is opened twice, with a skin left to win and then with none. Exactly one of its
    // two buttons shows each time.
    Built ui({});
    ASSERT_TRUE(ui.f.UntilHandOver());
    engine::Object* panel = ui.f.hub->winMiniGameScreen;
    ASSERT_NE(panel, nullptr);
    auto* win = panel->GetComponent<MiniGameWinUi>();
    ASSERT_NE(win, nullptr);
    const engine::Object& claim = ui.B("miniWin.claim")->gameObject();
    const engine::Object& back = ui.B("miniWin.next")->gameObject();

    ui.f.menu->ActivateMenu(panel);
    ui.f.world.Frames(1);
    // Remembered here so that the later ownership checks are about this skin, even if the shop
    // moves on to another one.
    const int offered = ui.f.shop->idSkinReward;
    ASSERT_FALSE(ui.f.shop->IsOwned(offered));
    EXPECT_TRUE(claim.activeInHierarchy());
    EXPECT_FALSE(back.activeInHierarchy());
    EXPECT_EQ(win->avatarWin->sprite, ui.f.shop->GetUiSkin(offered));

    ui.B("miniWin.claim")->Click();
    // Gives the claim time to finish and the panel time to close.
    ui.f.world.Seconds(1.0f);
    EXPECT_TRUE(ui.f.shop->IsOwned(offered)) << "claimed, with or without the advertisement";
    EXPECT_FALSE(panel->activeSelf());

    // Writes the ownership list directly, one entry of 1 for each skin in the catalogue, so that
    // nothing is left to offer when the panel opens again.
    ui.f.shop->listData.assign(static_cast<std::size_t>(ui.f.shop->CatalogueSize()), 1);  // every skin owned
    ui.f.menu->ActivateMenu(panel);
    ui.f.world.Frames(1);
    EXPECT_FALSE(claim.activeInHierarchy());
    EXPECT_TRUE(back.activeInHierarchy());
    EXPECT_EQ(win->avatarWin->sprite, win->uiWin);
    ui.B("miniWin.next")->Click();
    ui.f.world.Frames(1);
    EXPECT_FALSE(panel->activeSelf());
}
