// The goal line and the win, booster pickups and their offers, the disguise, and the
// small turning services of the run processing, on the game fixture.
#include <gtest/gtest.h>

#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/Items/S_ItemBooster.h"
#include "Scripts/Gameplay/UserInput/S_CameraController.h"
#include "Scripts/Player/S_MainCharactor.h"
#include "Scripts/Player/S_PlayerController.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_PathPlayerUi.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "scenario/player/RunProcessingSupport.h"

using engine::Vector3;
using game::GameFixture;
using game::GameFixtureOptions;
using namespace runsupport;

namespace {

int WinSliders(const GameFixture& f) {
    int n = 0;
    // An idOrder of -1 marks the sliders that belong to a win; each comparison adds 0 or 1.
    for (const auto& s : f.pathUi->sliders) n += s.idOrder == -1;
    return n;
}

// A booster stand whose volume the body stands in when its feet are at `feet`.
S_ItemBooster& Stand(GameFixture& f, Vector3 feet, BoosterType type, Vector3 size = {2.0f, 2.0f, 2.0f}) {
    // Raising the centre by 1 makes a stand 2 high reach from the feet to 2 above them. A taller
    // or lower one would be centred at the same height.
    auto* item = Volume(f, "Stand", "ItemBooster", feet + Vector3(0.0f, 1.0f, 0.0f), size).AddComponent<S_ItemBooster>();
    item->boosterType = type;
    return *item;
}

// Steps out of the volume at `feet` and back in.
void Reenter(GameFixture& f, Vector3 feet) {
    // A stand of the default size reaches 1 from its centre, so 4 back is clear of it and the
    // return counts as a new contact.
    Place(f, feet + Vector3(0.0f, 0.0f, -4.0f));
    Place(f, feet);
}

}  // namespace

// --- goal and win ---

TEST(PlayerGoal, TheGoalLineWinsOnceAndOpensTheWinScreenTwoSecondsLater) {
    // The saved checkpoint turns up again as the leading 4 in the level names reported below.
    GameFixture f({.savedCheckPoint = 4});
    ASSERT_TRUE(f.UntilHandOver());
    const Vector3 line = f.maps[0].lineGoal->transform().position();
    // The feet go 1 below the centre of the line, so that the body overlaps its volume.
    Place(f, line - Vector3(0.0f, 1.0f, 0.0f));

    EXPECT_FALSE(f.player.playerController->isPlaying) << "the run pauses";
    EXPECT_TRUE(f.player.cameraController->isPause);
    EXPECT_FALSE(f.uiMove->activeSelf()) << "the movement controls hide";
    EXPECT_EQ(WinSliders(f), 1);
    EXPECT_EQ(f.EventParameter("level_passed", "level"), "4_map1");
    EXPECT_EQ(f.EventParameter("level_passed", "map_id"), "1");
    EXPECT_EQ(f.EventParameter("level_finish", "level"), "4_map1");
    // The time played depends on how long the fixture ran, so it is only required to be present.
    EXPECT_FALSE(f.EventParameter("level_finish", "time_played").empty());
    // Comparing the total later catches any event sent by the second touch, whatever its name.
    const std::size_t events = f.EventNames().size();

    // Leaving and touching the line again while the win plays runs nothing more.
    Place(f, line + Vector3(0.0f, -1.0f, -4.0f));
    Place(f, line - Vector3(0.0f, 1.0f, 0.0f));
    // Together with the steps of both placements this stays under the 2 s delay; the 0.6 s further
    // down then carries the clock past it.
    f.world.Seconds(1.5f);
    EXPECT_FALSE(f.hub->winScreen->activeSelf()) << "not before 2 s";
    EXPECT_EQ(WinSliders(f), 1);
    EXPECT_EQ(f.EventNames().size(), events);

    f.world.Seconds(0.6f);
    EXPECT_TRUE(f.hub->winScreen->activeSelf());
    // The win screen also undoes the pause of the run and of the camera that the goal line had
    // set.
    EXPECT_TRUE(f.player.playerController->isPlaying);
    EXPECT_FALSE(f.player.cameraController->isPause);
}

TEST(PlayerGoal, AMiniGameWinOpensTheMiniGameWinScreen) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    const std::size_t events = f.EventNames().size();
    // The win is started directly with true, without touching the goal line, which leads to the
    // mini game screen and sends no events.
    f.player.processing->SetWin(true);
    f.world.Seconds(2.1f);
    EXPECT_TRUE(f.hub->winMiniGameScreen->activeSelf());
    EXPECT_EQ(f.EventNames().size(), events) << "only the goal line reports a finish";
}

// --- booster pickups ---

TEST(PlayerPickup, EachBoosterTypeOffersItsPopupPausedWithoutBackdrop) {
    const std::pair<BoosterType, PopupName> rows[] = {
        {BoosterType::Shield, PopupName::shieldItem},
        {BoosterType::Jetpack, PopupName::jetpackItem},
        {BoosterType::Skin, PopupName::skinItem},
    };
    for (auto [type, popup] : rows) {
        SCOPED_TRACE(static_cast<int>(popup));
        // A new fixture for each row keeps the popup history to a single entry and clears the
        // pause left by the row before.
        GameFixture f;
        ASSERT_TRUE(f.UntilHandOver());
        // The offer stays open, so its settings and the paused game can be examined before
        // anything answers it.
        f.popupHand->answer = game::PopupHand::Answer::HoldOpen;
        const Vector3 at = f.Feet() + Vector3(0.0f, 0.0f, 6.0f);
        S_ItemBooster* item = &Stand(f, at, type);
        engine::Object& stand = item->gameObject();
        Place(f, at);
        // The entry at index 0 is read right below, so an empty history has to stop the test here.
        ASSERT_EQ(f.popups->history.size(), 1u);
        EXPECT_EQ(f.popups->history[0].name, popup);
        EXPECT_TRUE(f.popups->history[0].isPauseGame);
        EXPECT_FALSE(f.popups->history[0].isShowBG);
        if (popup == PopupName::skinItem) {
            // The stand does not yet hand its skin to the offer, and a skin offer without
            // its skin does not open.
            EXPECT_FALSE(f.popups->history[0].shown);
            EXPECT_FALSE(f.player.processing->itemBoosterCur);
            continue;
        }
        EXPECT_EQ(f.player.processing->itemBoosterCur.get(), item);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the offer pauses the game";

        // Called directly while the offer is still open: the stand is used up, switched off and no
        // longer held as the current item.
        f.player.processing->UseBooster();
        EXPECT_TRUE(item->isUse);
        EXPECT_FALSE(stand.activeSelf());
        EXPECT_FALSE(f.player.processing->itemBoosterCur);
    }
}

TEST(PlayerPickup, OneOfferAtATimeLeavingAnyStandWithdrawsItAndALockoutFollows) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    S_PlayerProcessing* processing = f.player.processing;
    f.popupHand->answer = game::PopupHand::Answer::HoldOpen;
    const Vector3 a = f.Feet() + Vector3(0.0f, 0.0f, 6.0f);
    // The first spans a - 1 to a + 1 along z, the second a + 0.5 to a + 6.5.
    S_ItemBooster* first = &Stand(f, a, BoosterType::Shield);
    Stand(f, a + Vector3(0.0f, 0.0f, 3.5f), BoosterType::Jetpack, {2.0f, 2.0f, 6.0f});

    // At 0.75 the body's centre is within both ranges, -1 to 1 and 0.5 to 6.5.
    Place(f, a + Vector3(0.0f, 0.0f, 0.75f));  // inside both
    EXPECT_EQ(f.popups->CountRaised(PopupName::shieldItem), 1);
    EXPECT_EQ(f.popups->CountRaised(PopupName::jetpackItem), 0) << "the second stand offers nothing";
    EXPECT_EQ(processing->itemBoosterCur.get(), first);
    // The offer pauses the game; let it run so the player can walk off the stand.
    f.menu->SetPause(false);

    // At 4 the player is out of the first stand but has stayed in the second, so the offer must
    // end on the exit alone, even though another stand is still being touched.
    Place(f, a + Vector3(0.0f, 0.0f, 4.0f));  // leaves the first only
    EXPECT_FALSE(processing->itemBoosterCur);
    EXPECT_EQ(f.popups->popupName, PopupName::none) << "the offer is withdrawn";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "and the game runs again";

    // Back into the first within the lockout: no new offer; after it, one.
    Place(f, a);
    // The count is still 1, so this contact came too early and raised nothing.
    EXPECT_EQ(f.popups->CountRaised(PopupName::shieldItem), 1);
    f.world.Seconds(2.1f);
    // The player already stands in the first volume, and waiting there brings no new offer. Only
    // stepping out and in again gives the contact that may raise one.
    Reenter(f, a);
    // The second offer has paused the game again, so it is released here too.
    f.menu->SetPause(false);
    EXPECT_EQ(f.popups->CountRaised(PopupName::shieldItem), 2);
}

TEST(PlayerPickup, ARefusedOfferLeavesNoStateSoTheNextContactTriesAgain) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    f.popupHand->answer = game::PopupHand::Answer::Refuse;
    const Vector3 at = f.Feet() + Vector3(0.0f, 0.0f, 6.0f);
    f.player.booster->TurnShield();  // a shield offer cannot open while the shield is on
    Stand(f, at, BoosterType::Shield);
    Place(f, at);
    // Unlike a withdrawn offer, one that did not open starts no lockout: no item is held and
    // canShowBooter stays true.
    EXPECT_FALSE(f.player.processing->itemBoosterCur);
    EXPECT_TRUE(f.player.processing->canShowBooter);
    Reenter(f, at);
    // Refused attempts are counted as raised as well. The second one follows without any wait,
    // where the test above had to let 2.1 s pass.
    EXPECT_EQ(f.popups->CountRaised(PopupName::shieldItem), 2);
}

// --- disguise ---

TEST(PlayerDisguise, TurningIntoAnObjectShowsOneDisguiseHidesTheCharacterAndTellsReceivers) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    S_PlayerProcessing* p = f.player.processing;
    for (const char* name : {"Barrel", "Crate", "Cone"}) {
        engine::Object& o = f.engine.CreateObject(name, &f.player.body->transform());
        // The objects start hidden, so whichever is active after the change was shown by
        // SetTransform.
        o.SetActive(false);
        p->objectTransforms.push_back(&o);
    }
    engine::Object& mesh = f.engine.CreateObject("Mesh", &f.player.body->transform());
    // The list is replaced by this one mesh, which stands for the character's visible parts in the
    // checks below.
    p->listCharactorMains = {&mesh};
    std::vector<bool> told;
    // The id is kept because it is the handle for removing the receiver. The lambda refers to the
    // local list, so that list must outlive the registration.
    const int id = p->AddActionTransform([&told](bool on) { told.push_back(on); });

    p->SetTransform(true);
    int shown = 0;
    for (engine::Object* o : p->objectTransforms) shown += o->activeSelf();
    // Which disguise is picked is left open: the test asks for exactly one and then that idObject
    // points to it.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(p->objectTransforms[p->idObject]->activeSelf());
    EXPECT_FALSE(mesh.activeSelf());
    EXPECT_TRUE(f.player.playerMove->isTransform);
    EXPECT_FALSE(f.player.mainCharactor->isMainPlayer);

    p->SetTransform(false);
    for (engine::Object* o : p->objectTransforms) EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(mesh.activeSelf());
    EXPECT_FALSE(f.player.playerMove->isTransform);
    EXPECT_TRUE(f.player.mainCharactor->isMainPlayer);
    // The receiver hears once per change and gets the new state: true on turning into an object,
    // false on turning back.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));

    p->RemoveActionTransform(id);
    p->SetTransform(true);
    // The third change would have made it three entries if the receiver were still registered.
    EXPECT_EQ(told.size(), 2u) << "a removed receiver hears nothing";
}

// --- turning services ---

TEST(PlayerTurning, LockAtTargetTurnsTheCharacterTowardADirectionThenCallsBack) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    S_PlayerProcessing* p = f.player.processing;
    engine::Object& node = f.engine.CreateObject("CharactorPl", &f.player.body->transform());
    // The turn acts on charactorPl, so the test supplies a plain child of the body whose rotation
    // it can read.
    p->charactorPl = &node;
    int finished = 0;
    p->LockAtTarget(Vector3(1.0f, 0.0f, 0.0f), [&finished] { ++finished; });
    // The callback must not come during the turn: nothing at 0.1 s, exactly one call by 0.25 s.
    f.world.Seconds(0.1f);
    EXPECT_EQ(finished, 0);
    f.world.Seconds(0.15f);
    EXPECT_EQ(finished, 1);
    // Forward is +Z, so facing +X means a turn of 90 degrees about the vertical axis.
    EXPECT_NEAR(node.transform().eulerAngles().y, 90.0f, 0.5f);

    // A zero vector has no direction to face, so it stands for the rest pose. The empty callback
    // shows that a turn may be started without one.
    p->LockAtTarget(Vector3(0.0f), {});
    f.world.Seconds(0.25f);
    // A rotation whose w is 1 is the identity, which means no turn relative to the body.
    EXPECT_NEAR(node.transform().localRotation().w, 1.0f, 1e-3f) << "zero turns back to rest";
}

TEST(PlayerTurning, ATeleportTargetGivesThePlayerAndTheCameraItsFacing) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    engine::Object& target = f.engine.CreateObject("Target");
    target.transform().SetEulerAngles({0.0f, 135.0f, 0.0f});
    f.player.processing->RotationPlayer(target.transform());
    EXPECT_NEAR(f.player.model->eulerAngles().y, 135.0f, 0.01f);
    // The camera's target angle must follow as well, or the view would keep the old heading after
    // a teleport.
    EXPECT_NEAR(f.player.cameraController->targetAngle.y, 135.0f, 0.01f);
}
