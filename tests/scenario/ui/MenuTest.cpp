/*
 * Exercises the menu side of the game on the plain fixture: the run clock, the shared pause,
 * camera zoom, the transform's timers, new game, tutorials, the older map panel and a late
 * advertisement answer. The tests call the components directly instead of tapping buttons, and let
 * game time pass with the fixture's world. Pausing shows up as a time scale of 0, so many checks
 * read that one value. Saved preferences steer several cases and are set just before the step that
 * reads them.
 */
#include <gtest/gtest.h>

#include "Scripts/ClockCounter/P_ClockCounter.h"
#include "Scripts/Menu/S_SelectMap.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_PopupManager.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/PointerEvents.h"
#include "support/GameAdvertisements.h"
#include "support/GameFixture.h"

using game::GameFixture;

// Checks the clock's text and also that switching the component off and on does not leave a second
// counting loop behind.
TEST(RunClock, ShowsMinutesAndSecondsAndOneLoopCountsAfterARestart) {
    GameFixture f;
    f.engine.BeginBatch();
    auto* clock = f.engine.CreateObject("Clock").AddComponent<P_ClockCounter>();
    f.engine.EndBatch();
    // The extra 0.05 seconds puts the reading safely past the 65th tick: 65 seconds is one minute
    // and five.
    f.world.Seconds(65.05f);
    EXPECT_EQ(clock->Shown(), "01:05");
    clock->Restart();
    clock->SetEnabled(false);
    clock->SetEnabled(true);
    clock->SetEnabled(false);
    clock->SetEnabled(true);
    // With two loops left running the clock would stand near 20 here instead of 10.
    f.world.Seconds(10.05f);
    EXPECT_EQ(clock->second, 10) << "one counting loop";
    // One more second makes 6060, which is 101 minutes and 0 seconds. The first two digits of 101
    // are 10, hence 10:00.
    clock->second = 100 * 60 + 59;
    f.world.Seconds(1.0f);
    EXPECT_EQ(clock->Shown(), "10:00") << "minutes from 100 on show their first two digits";
}

// Each holder keeps its own claim on the pause, so letting go of one must not restart the game
// while another still holds.
TEST(Pause, TheGameRunsAgainOnlyWhenTheLastHolderLetsGoInAnyOrder) {
    GameFixture f;
    S_MenuUiGame& menu = *f.menu;
    using H = S_MenuUiGame::PauseHolder;
    menu.SetPause(true);
    menu.HoldPause(H::Tutorial, true);
    // SetPause gives up its own claim only; the tutorial's claim was added separately and remains.
    menu.SetPause(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the tutorial still holds";
    menu.HoldPause(H::Menu, true);
    // The tutorial lets go first this time, the other way round from before, and the menu's claim
    // keeps the game stopped.
    menu.HoldPause(H::Tutorial, false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    menu.HoldPause(H::Menu, false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Two features with timers of their own, run one after the other on a started game.
TEST(Menu, ZoomStepsOutThenBackAndTheTransformRunsItsCountdownAndCooldown) {
    GameFixture f;
    S_MenuUiGame& menu = *f.menu;
    ASSERT_NE(f.hub->virtualCamera, nullptr);
    menu.StartGame();
    ASSERT_TRUE(f.Until([&] { return menu.isStarted; }, 60));
    const float d = f.hub->virtualCamera->cameraDistance;
    // Each press moves the camera two units further out, and the fourth returns to the start: from
    // 10 the distances would be 12, 14, 16 and 10.
    for (float expected : {d + 2.0f, d + 4.0f, d + 6.0f, d}) {
        menu.ChangeCamFOV();
        // lerpSpeed acts as a duration here: the zoom has arrived once that many seconds have
        // passed, with a small margin added.
        f.world.Seconds(menu.lerpSpeed + 0.05f);
        EXPECT_NEAR(f.hub->virtualCamera->cameraDistance, expected, 1e-3f);
    }

    menu.UseTransform();
    // isPlayer is false while the transformed form is on, and true again once the player is back.
    EXPECT_FALSE(menu.isPlayer);
    f.world.Seconds(5.0f);
    menu.UseTransform();  // back early: the cooldown starts
    EXPECT_TRUE(menu.isPlayer);
    EXPECT_TRUE(menu.isReloading);
    menu.UseTransform();
    EXPECT_TRUE(menu.isPlayer) << "ignored during the cooldown";
    // timeWait is the length of the cooldown; once it is over the transform can be used again.
    f.world.Seconds(menu.timeWait + 0.1f);
    EXPECT_FALSE(menu.isReloading);
    menu.UseTransform();
    // timeReload is how long the transformed form lasts when nobody ends it early. When it runs
    // out the player returns and the cooldown starts, just as after an early return.
    f.world.Seconds(menu.timeReload + 0.1f);
    EXPECT_TRUE(menu.isPlayer) << "the transformed form lasts its time";
    EXPECT_TRUE(menu.isReloading);
}

// The same call takes two paths depending on the stored checkpoint: with 2 it only shows the
// confirmation, with 0 it starts at once.
TEST(Menu, NewGameAsksFirstWhenACheckPointIsSavedAndStartsWithTheFirstLevelsEvent) {
    GameFixture f({.savedCheckPoint = 2});
    engine::Object& confirm = f.engine.CreateObject("Confirm");
    confirm.SetActive(false);
    engine::Prefs::SetInt(S_ConstName::CheckPoint, 2);
    f.menu->NewGame(&confirm);
    EXPECT_TRUE(confirm.activeSelf());
    // While the question is open the saved level must stay as it was, so that backing out loses
    // nothing.
    EXPECT_EQ(S_SavePref::GetIdOrder(), 2);

    engine::Prefs::SetInt(S_ConstName::CheckPoint, 0);
    f.menu->NewGame(&confirm);
    EXPECT_EQ(S_SavePref::GetIdOrder(), 0);
    // Starting a new game stores -1 as the checkpoint, which is not the same as the 0 it held
    // before.
    EXPECT_EQ(engine::Prefs::GetInt(S_ConstName::CheckPoint, 0), -1);
    EXPECT_EQ(f.EventParameter("level_start", "level"), "0_map1");
    EXPECT_EQ(f.EventParameter("level_start", "map_id"), "1");
}

// Covers both values of the transform flag, and then shows that the tutorial's pause is separate
// from a popup's.
TEST(Tutorial, ATransformTutorialWhoseFlagIsSetDoesNothingAndAnOpenOneStopsTheGameUntilClosed) {
    GameFixture f;
    S_SavePref::SetTutorial(1);
    f.engine.BeginBatch();
    auto* tutorial = f.engine.CreateObject("Tutorial").AddComponent<S_TuturialUi>();
    f.engine.EndBatch();
    S_SavePref::SetTutorialTransform(1);
    tutorial->TurnOnTransformTutorial();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    S_SavePref::SetTutorialTransform(0);
    tutorial->TurnOnTransformTutorial();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The popup takes a pause of its own on top of the tutorial's. Closing it gives back only that
    // one, so the time scale stays 0 until the tutorial is turned off.
    f.popups->ShowPopup(PopupName::rate, true, true);
    f.popups->OnRateLaterButtonClick();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "closing a popup leaves the tutorial's pause";
    tutorial->TurnOffTransformTutorial();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// First lets three seconds pass with the move tutorial marked as done, then clears the mark to see
// the same component show it.
TEST(Tutorial, AReturningPlayerSeesNoneAndADisabledTutorialIgnoresTouches) {
    GameFixture f;
    S_SavePref::SetTutorial(1);
    f.engine.BeginBatch();
    engine::Object& o = f.engine.CreateObject("Tutorial");
    auto* tutorial = o.AddComponent<S_TuturialUi>();
    tutorial->tutorialUi = &f.engine.CreateObject("TutorialPanel");
    tutorial->tutorialUi->SetActive(false);
    f.engine.EndBatch();
    f.world.Seconds(3.0f);
    EXPECT_FALSE(tutorial->tutorialUi->activeSelf());

    S_SavePref::SetTutorial(0);
    // Switching the object off and on makes the tutorial read the cleared flag again; it then
    // shows after about two seconds, hence the wait of 2.1.
    o.SetActive(false);
    o.SetActive(true);
    f.world.Seconds(2.1f);
    EXPECT_TRUE(tutorial->isShow);
    tutorial->TurnOffUiMove();  // no move hint showing: the step stays open
    EXPECT_FALSE(tutorial->isTurnOffMove);
    tutorial->SetEnabled(false);
    tutorial->TurnOffBG(false);
    EXPECT_TRUE(tutorial->isShowBG) << "switched off, it ignores touches";
}

// Checks which badges mark maps as locked, and that choosing a locked map carries its number into
// the unlock offer.
TEST(OlderMapPanel, NothingStoredListsMapZeroAndALockedChoiceReachesTheUnlockOfferAsChosen) {
    GameFixture f;
    f.popupHand->answer = game::PopupHand::Answer::HoldOpen;
    // Leaves 0 behind as the popup's argument, so the later check for 1 can pass only if the new
    // choice really replaced it.
    ASSERT_TRUE(f.popups->ShowPopup(PopupName::unlockMap, false, true, {0}));  // an older offer
    f.popups->Btn_ClosePopup();
    f.engine.BeginBatch();
    engine::Object& o = f.engine.CreateObject("SelectMap");
    // Kept inactive while the badges are added, because the panel sets their visibility when it
    // becomes active.
    o.SetActive(false);
    auto* panel = o.AddComponent<S_SelectMap>();
    for (int i = 0; i < 3; ++i) panel->iconAds.push_back(&f.engine.CreateObject("Badge"));
    f.engine.EndBatch();
    o.SetActive(true);
    EXPECT_EQ(panel->listMap, std::vector<int>{0});
    // Only map 0 is listed as owned, so its badge is hidden and the other two show.
    EXPECT_FALSE(panel->iconAds[0]->activeSelf());
    EXPECT_TRUE(panel->iconAds[1]->activeSelf());
    EXPECT_TRUE(panel->iconAds[2]->activeSelf());

    panel->Btn_SelectMap(1);
    EXPECT_EQ(panel->idMapUnlock, 1);
    EXPECT_EQ(f.popups->data, 1) << "the offer unlocks the chosen map";
    EXPECT_EQ(f.popups->idAds, S_ConstName::UnlockMap);
}

// Destroys the menu between the request for an advertisement and its answer. There is no value to
// compare at the end: the test passes if the answer arrives without touching the destroyed object.
TEST(Menu, AnInterstitialAnsweredAfterTheMenuIsGoneCallsNothingBack) {
    GameFixture f;
    game::AddAdvertisements(f, false);
    f.world.Seconds(3.0f);  // the first interstitial loads
    f.menu->SetLvUp();  // its answer would switch maps through the menu
    engine::Object::Destroy(&f.menu->gameObject());
    // The hub's pointer to the menu is cleared as well, so nothing that goes through the hub can
    // reach the destroyed menu.
    f.hub->menuManager = nullptr;
    f.world.Seconds(8.0f);  // the advertisement plays and closes; its answer finds no menu
    SUCCEED();
}
