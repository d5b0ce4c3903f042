// The buttons the autopilot presses are the built screens' own: every popup's answers
// name a button on that popup's panel, and what is due follows what shows.
#include <gtest/gtest.h>

#include "Scenes/autopilot/AutopilotTaps.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/UI/S_PopupManager.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "scenario/ui/BuiltScreens.h"

// Walks every popup with the prompt on and off and with both answers, so a renamed or misplaced
// button is caught for each combination.
TEST(AutopilotTaps, EveryPopupsAnswersAreButtonsOnThatPopupsPanel) {
    BuiltScreens ui({});
    for (int p = 0; p < S_PopupManager::kPopupCount; ++p) {
        const auto popup = static_cast<PopupName>(p);
        for (bool prompt : {false, true}) {
            for (bool accept : {false, true}) {
                const std::string_view name = AutopilotTaps::ButtonFor(popup, prompt, accept);
                SCOPED_TRACE(std::string(S_PopupManager::NameOf(popup)) + " " + std::string(name));
                // An empty name means that there is no button to press for this combination, so
                // there is nothing to look up.
                if (name.empty()) continue;
                const engine::Button* b = ui.buttons.Find(std::string(name));
                ASSERT_NE(b, nullptr);
                // The prompt has its own panel, watchAds, whichever popup it stands in front of.
                // Without the prompt the button must be on the popup's own panel, found by using
                // the enum value as the list index.
                const PopupName panel = prompt ? PopupName::watchAds : popup;
                EXPECT_EQ(b->transform().parent(), &ui.f.popups->listPopups[static_cast<std::size_t>(panel)]->transform());
            }
        }
    }
}

// Plays one session in which each tap uses the button Due returns and the next check shows what
// that tap led to. The steps depend on each other: every popup must be closed before the following
// one is shown.
TEST(AutopilotTaps, TheDueButtonFollowsThePopupThePromptTheSlapTutorialAndTheWinScreen) {
    BuiltScreens ui({.savedCheckPoint = 2}, {.tutorial = true, .playerHud = true});
    ASSERT_TRUE(ui.f.UntilHandOver());
    ui.f.world.Frames(2);
    AutopilotTaps taps(ui.buttons);
    EXPECT_EQ(taps.Due(), nullptr) << "nothing waits";

    ASSERT_TRUE(ui.f.popups->ShowPopup(PopupName::jetPack, true, true));
    EXPECT_EQ(taps.Due(), ui.B("popup.jetPack.no"));
    ui.f.Tap(taps.Due());
    EXPECT_EQ(taps.Due(), nullptr);

    ASSERT_TRUE(ui.f.popups->ShowPopup(PopupName::hint, false, true));
    taps.acceptOffers = true;
    EXPECT_EQ(taps.Due(), ui.B("popup.hint.yes"));
    // With advertisements on and the prompt asked for, accepting the hint opens the prompt instead
    // of granting at once.
    ui.f.popups->isOffAds = false;
    ui.f.popups->isShowPopupWatch = true;
    ui.f.Tap(taps.Due());
    EXPECT_EQ(taps.Due(), ui.B("popup.watchAds.yes")) << "the prompt in front of the offer";
    // Declining now answers the prompt with its no, which brings the hint offer back. The next due
    // button is then the hint's close, and only after that tap is nothing due.
    taps.acceptOffers = false;
    ui.f.Tap(taps.Due());
    EXPECT_EQ(taps.Due(), ui.B("popup.hint.close")) << "back on the offer";
    ui.f.Tap(taps.Due());
    EXPECT_EQ(taps.Due(), nullptr);

    S_TuturialUi::Ins->ShowTutorialSlap(true);
    EXPECT_EQ(taps.Due(), ui.B("hud.slap"));
    ui.f.Tap(taps.Due());
    EXPECT_EQ(taps.Due(), nullptr);

    // A visible win screen is not enough by itself; pressNext must also be set before its button
    // is due.
    ui.f.hub->winScreen->SetActive(true);
    EXPECT_EQ(taps.Due(), nullptr) << "the next tower only when asked";
    taps.pressNext = true;
    EXPECT_EQ(taps.Due(), ui.B("win.next"));
}
