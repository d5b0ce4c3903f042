/*
 * Covers the popup manager's rules for advertisement offers: the question asked first, the notice
 * when no advertisement can be had, the grant after a watched one, and the gap between popups. Two
 * tables list the offers as functions to call with what each should lead to, and every row runs in
 * a fresh fixture so that no grant or event carries over. The tests open an unrelated rate popup
 * first, because whether it is still open afterwards tells a refused offer from a granted one. The
 * remaining tests follow single rules on the game clock, which stands still while a popup pauses
 * the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "API/Ads/Scripts/AdManager.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_PopupManager.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "platform/ads/AdStandInSetup.h"
#include "platform/ads/AdsConfig.h"
#include "support/GameAdvertisements.h"
#include "support/GameFixture.h"

using game::GameFixture;
using game::GameFixtureOptions;

namespace {

// One row for each offer: a label for failure messages, the call that enters it, and the text the
// prompt must use for it.
struct Offer {
    const char* label;
    std::function<void(S_PopupManager&)> enter;
    const char* text;
};

// The fixture has no advertisement manager: every advertisement is unavailable.
void Wire(GameFixture& f, engine::Text*& title, engine::Text*& noAds) {
    // Both labels are handed back through the reference parameters, so the test can read what the
    // popup manager writes to them.
    title = f.engine.CreateObject("Title").AddComponent<engine::Text>();
    noAds = f.engine.CreateObject("NoAds").AddComponent<engine::Text>();
    // Hidden at first, so that finding the notice active later means that the popup manager showed
    // it.
    noAds->gameObject().SetActive(false);
    f.popups->title = title;
    f.popups->NoAds = noAds;
    f.popupHand->answer = game::PopupHand::Answer::HoldOpen;
}

}  // namespace

// Every offer runs twice, with and without the prompt, and both ways must end at the same notice
// with nothing granted.
TEST(PopupOffers, EachOfferAsksWithItsOwnTextOrGoesStraightToTheAdvertisementWhoseAbsenceShowsTheNotice) {
    const Offer offers[] = {
        {"hint", [](S_PopupManager& p) { p.Rw_hint(); }, S_ConstName::AdsHint},
        {"shield", [](S_PopupManager& p) { p.Rw_Shield(false); }, S_ConstName::AdsShield},
        {"jet pack", [](S_PopupManager& p) { p.Rw_Booster(false); }, S_ConstName::AdsYet},
        {"low gravity", [](S_PopupManager& p) { p.Rw_LowGravity(false); }, S_ConstName::LowGravity},
        {"double jump", [](S_PopupManager& p) { p.Rw_DoubleJump(false); }, S_ConstName::DoubleJump},
        {"skip", [](S_PopupManager& p) { p.Revival(); }, S_ConstName::AdsRevival},
        {"continue", [](S_PopupManager& p) { p.Rw_Continue(); }, S_ConstName::Continue},
        {"capping skin", [](S_PopupManager& p) { p.Rw_Skin(false); }, S_ConstName::GetSkin},
        {"item skin", [](S_PopupManager& p) { p.Rw_SkinItem(false); }, S_ConstName::GetNewSkin},
        {"shop skin", [](S_PopupManager& p) { p.Rw_UnThisSkin(); }, S_ConstName::GetThisSkin},
    };
    for (bool prompts : {true, false}) {
        for (const Offer& offer : offers) {
            SCOPED_TRACE(std::string(offer.label) + (prompts ? " with the prompt" : " without"));
            GameFixture f;
            engine::Text* title = nullptr;
            engine::Text* noAds = nullptr;
            Wire(f, title, noAds);
            f.popups->isShowPopupWatch = prompts;
            // Advertisements must count as on; with them off the offers would be granted straight
            // away.
            f.popups->isOffAds = false;
            // Stands in for the popup the offer was made from. A grant would close it, so it must
            // still be open at the end.
            ASSERT_TRUE(f.popups->ShowPopup(PopupName::rate, false, true));
            // Counted after the rate popup has opened, so that only events from the offer itself
            // can change the number.
            const std::size_t events = f.EventNames().size();
            offer.enter(*f.popups);
            if (prompts) {
                EXPECT_EQ(f.popups->idAds, offer.text);
                EXPECT_EQ(title->text, std::string(S_ConstName::DoYouWant) + offer.text);
                // Answering yes brings the prompted case to the point where the other one already
                // is: asking for an advertisement.
                f.popups->Btn_YesShowRw();
            }
            EXPECT_TRUE(noAds->gameObject().activeSelf()) << "no advertisement: the notice";
            EXPECT_EQ(f.popups->popupName, PopupName::rate) << "the offer stays open";
            EXPECT_EQ(f.EventNames().size(), events) << "nothing granted, nothing logged";
        }
    }
}

// The checks fall at 1.5, 2.5 and 3.2 seconds after the first call: still solid, fading, and gone.
TEST(PopupOffers, TheNoAdvertisementNoticeHoldsTwoSecondsFadesOverOneAndIsNotRestartedWhileVisible) {
    GameFixture f;
    engine::Text* title = nullptr;
    engine::Text* noAds = nullptr;
    Wire(f, title, noAds);
    f.popups->ShowRwFail();
    f.world.Seconds(1.5f);
    // A second call while the notice is up must be ignored. If it started the two seconds again,
    // the notice would still be solid at 2.5 and visible at 3.2.
    f.popups->ShowRwFail();
    EXPECT_EQ(noAds->color.a, 1.0f);
    f.world.Seconds(1.0f);
    EXPECT_LT(noAds->color.a, 1.0f);
    EXPECT_TRUE(noAds->gameObject().activeSelf());
    f.world.Seconds(0.7f);
    EXPECT_FALSE(noAds->gameObject().activeSelf());
}

// The gap is measured on the game clock and shared by the jet pack and shield popups.
TEST(PopupRules, JetPackTwiceWithinTheGapShowsOnceAndPausedTimeDoesNotCount) {
    GameFixtureOptions options;
    options.savedCheckPoint = 2;
    GameFixture f(options);
    f.popupHand->answer = game::PopupHand::Answer::HoldOpen;
    ASSERT_TRUE(f.popups->ShowPopup(PopupName::jetPack, true, true));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Were real time counted, these 70 seconds would have used up the gap and the next jet pack
    // popup would open.
    f.world.Seconds(70.0f);  // paused: the game clock stands still
    f.popups->NoThanks_NotInter();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(f.popups->ShowPopup(PopupName::jetPack, true, true));
    EXPECT_FALSE(f.popups->ShowPopup(PopupName::shield, true, true)) << "one gap for both";
    // Now the clock runs, and 61 seconds of it are enough to let the next popup through.
    f.world.Seconds(61.0f);
    EXPECT_TRUE(f.popups->ShowPopup(PopupName::shield, true, true));
}

// A popup that cannot be filled must refuse to open, and one that is shown again must remember
// what it was about.
TEST(PopupRules, IndicesOutsideTheMapListAndNoSkinItemDoNotOpenAndARepeatKeepsItsArgument) {
    GameFixture f;
    f.popupHand->answer = game::PopupHand::Answer::HoldOpen;
    // Tries one index below the list, the first one past its five maps, and one well beyond.
    for (int bad : {-1, 5, 9}) EXPECT_FALSE(f.popups->ShowPopup(PopupName::unlockMap, false, true, {bad})) << bad;
    EXPECT_FALSE(f.popups->ShowPopup(PopupName::skinItem, true, false));
    ASSERT_TRUE(f.popups->ShowPopup(PopupName::unlockMap, false, true, {3}));
    f.popups->Btn_NoShowRw();  // the prompt's "no" shows the popup again, without an argument
    EXPECT_EQ(f.popups->popupName, PopupName::unlockMap);
    // The second showing brought no argument, so the 3 from the first must have been kept for the
    // unlock to reach the right map.
    EXPECT_EQ(f.popups->data, 3);
    f.popups->Btn_ClosePopup();
    EXPECT_EQ(f.popups->popupName, PopupName::none);
}

// Both ways of answering end with the stored count at 3: a rating sets it at once, and later adds
// one each time.
TEST(PopupRules, RatingStarsAndLater) {
    engine::Prefs::SetInt("NumShowRate", 0);
    GameFixture f;
    f.popupHand->answer = game::PopupHand::Answer::HoldOpen;
    auto* text = f.engine.CreateObject("RateText").AddComponent<engine::Text>();
    f.popups->rateText = text;
    ASSERT_TRUE(f.popups->ShowPopup(PopupName::rate, false, true));
    // The star index starts at 0, so 1 is the second star.
    f.popups->OnRateStarButtonClick(1);  // two stars
    EXPECT_EQ(text->text, "thanks you!!!");
    EXPECT_EQ(engine::Prefs::GetInt("NumShowRate", 0), 3);
    // A popup that opens before the delayed close is left alone.
    ASSERT_TRUE(f.popups->ShowPopup(PopupName::hint, false, true));
    // Long enough for the delayed close to come due while the hint is the open popup.
    f.world.Seconds(0.6f);
    EXPECT_EQ(f.popups->popupName, PopupName::hint);

    // Set back to 0, so that the three rounds below must bring it to 3 by themselves, one step
    // each.
    engine::Prefs::SetInt("NumShowRate", 0);
    for (int i = 0; i < 3; ++i) {
        f.popups->ShowPopup(PopupName::rate, false, true);
        f.popups->OnRateLaterButtonClick();
    }
    EXPECT_EQ(engine::Prefs::GetInt("NumShowRate", 0), 3);
}

namespace {

// One row for each grant: the call that enters it, and the two names it must leave behind in the
// reports.
struct Grant {
    const char* label;
    std::function<void(S_PopupManager&)> enter;
    const char* placement;  // as the advertisement report carries it
    const char* event;      // as analytics receives it
};

}  // namespace

// Runs every row by both routes to a grant: watching the advertisement to its end, and having
// advertisements turned off.
TEST(PopupOffers, AWatchedAdvertisementOrAdvertisementsOffGrantClosePlayTheirPlacementAndLogTheEvent) {
    // The 2 in each placement comes from the saved checkpoint the fixture is given below, so
    // changing that value means changing these strings too.
    const Grant grants[] = {
        {"hint", [](S_PopupManager& p) { p.Rw_hint(); }, "use_hint_lv2_map1", "hint"},
        {"shield", [](S_PopupManager& p) { p.Rw_Shield(false); }, "use_shield_lv2_map1", "booster"},
        {"jet pack", [](S_PopupManager& p) { p.Rw_Booster(false); }, "use_jetPack_lv2_map1", "booster"},
        {"low gravity", [](S_PopupManager& p) { p.Rw_LowGravity(false); }, "use_low_gravity2_map1", "booster"},
        {"double jump", [](S_PopupManager& p) { p.Rw_DoubleJump(false); }, "use_doubleJump2_map1", "booster"},
        {"skip", [](S_PopupManager& p) { p.Revival(); }, "Skip_2_map1", "skip"},
        {"continue", [](S_PopupManager& p) { p.Rw_Continue(); }, "continue_lastSave_lv2_map1", "continue_lastsave"},
        {"capping skin", [](S_PopupManager& p) { p.Rw_Skin(false); }, "get_skin_lv2_map1_0", "skin_popup_cappingtime"},
        {"shop skin", [](S_PopupManager& p) { p.Rw_UnThisSkin(); }, "get_skin_lv_2_map1_0", "shop_skin"},
    };
    for (bool off : {false, true}) {
        for (const Grant& g : grants) {
            SCOPED_TRACE(std::string(g.label) + (off ? ", advertisements off" : ", advertisement watched"));
            GameFixture f({.savedCheckPoint = 2});
            f.popupHand->answer = game::PopupHand::Answer::HoldOpen;
            AdManager* ads = game::AddAdvertisements(f, off);
            // With advertisements on, one must be loaded before the offer is entered, or the offer
            // would end in the notice instead.
            if (!off) ASSERT_TRUE(ads->IsRewardVideoAvailable());
            // Without the prompt the call goes straight to the advertisement, so no yes has to be
            // pressed.
            f.popups->isShowPopupWatch = false;
            ASSERT_TRUE(f.popups->ShowPopup(PopupName::rate, false, true));
            engine::Text* title = nullptr;
            engine::Text* noAds = nullptr;
            Wire(f, title, noAds);
            ASSERT_TRUE(f.shop->LoadShippedCatalogue());  // skin 0 is an older skin, called by its number
            f.shop->GetDataSkin();
            g.enter(*f.popups);
            // The rate popup closing is the sign that the grant went through. The limit of 60 * 30
            // frames leaves room for an advertisement to play to its end.
            const bool closed = f.Until([&] { return f.popups->popupName == PopupName::none; }, 60 * 30);
            ASSERT_TRUE(closed);
            EXPECT_FALSE(noAds->gameObject().activeSelf());
            const auto names = f.EventNames();
            EXPECT_NE(std::find(names.begin(), names.end(), g.event), names.end());
            // The placement is looked at only when an advertisement was played.
            if (!off) EXPECT_EQ(f.EventParameter("show_rewarded_ads", "placement"), g.placement);
            // The offer's text is cleared and the game runs again, so nothing of this offer is
            // left for the next one.
            EXPECT_EQ(f.popups->idAds, "");
            EXPECT_EQ(engine::Time::timeScale(), 1.0f);
            if (std::string(g.label) == "shield") EXPECT_TRUE(f.player.booster->isTurnShield);
        }
    }
}

// The counterpart of the test above: the advertisement does open, but it is closed too early to
// earn anything.
TEST(PopupOffers, AnAdvertisementClosedBeforeItsRewardGrantsNothingShowsTheNoticeAndKeepsTheOffer) {
    // The placement is left empty because this test does not read it; only the event name matters,
    // and it must not appear.
    for (const Grant& g : {Grant{"shield", [](S_PopupManager& p) { p.Rw_Shield(false); }, "", "booster"},
                           Grant{"skip", [](S_PopupManager& p) { p.Revival(); }, "", "skip"}}) {
        SCOPED_TRACE(g.label);
        GameFixture f({.savedCheckPoint = 2});
        engine::Text* title = nullptr;
        engine::Text* noAds = nullptr;
        Wire(f, title, noAds);
        // The last argument makes the advertisement close before its reward.
        game::AddAdvertisements(f, false, true);
        f.popups->isShowPopupWatch = false;
        ASSERT_TRUE(f.popups->ShowPopup(PopupName::rate, false, true));
        g.enter(*f.popups);
        // Waits for the notice first, as the checks below mean something only once the
        // advertisement has been answered.
        ASSERT_TRUE(f.Until([&] { return noAds->gameObject().activeSelf(); }, 60 * 30));
        EXPECT_EQ(f.popups->popupName, PopupName::rate);
        const auto names = f.EventNames();
        EXPECT_EQ(std::find(names.begin(), names.end(), g.event), names.end());
        EXPECT_FALSE(f.player.booster->isTurnShield);
        // The skip offer would have moved the player on, so the saved level must still be the 2 it
        // started with.
        EXPECT_EQ(S_SavePref::GetIdOrder(), 2);
    }
}
