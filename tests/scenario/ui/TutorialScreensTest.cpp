// The tutorials as built in the scene: the movement tutorial over the controls at the
// first start, the slap tutorial opened by an enemy coming near and closed by the first
// slap, the arrow, and a returning player who sees none of them.
#include <gtest/gtest.h>

#include "Scripts/Gameplay/Items/typeKey.h"
#include "Scripts/Player/S_PlayReferences.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/CheckShowTutSlap.h"
#include "Scripts/UI/S_ArrowTutorial.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/PointerEvents.h"
#include "scenario/ui/BuiltScreens.h"

namespace {

// Options for the second argument of BuiltScreens: the tutorial and the player's HUD are both
// built. With done left false the run counts as a first start; true gives a player who has the
// tutorials behind them.
BuiltScreensOptions WithTutorial(bool done = false) {
    return {.tutorial = true, .playerHud = true, .tutorialsDone = done};
}

// Places a one-unit cube tagged as an enemy. Its body is kinematic, so gravity and pushes leave it
// where it was put while the frames run.
engine::Object& Enemy(game::GameFixture& f, engine::Vector3 at) {
    engine::Object& enemy = f.engine.CreateObject("Racer");
    enemy.tag = S_ConstName::Enemy;
    enemy.transform().SetPosition(at);
    enemy.AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1.0f));
    enemy.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return enemy;
}

}  // namespace

TEST(TutorialScreens, TheFirstStartShowsTheMoveTutorialOverHiddenControlsUntilAThumbLeavesThePadAndRemembersIt) {
    BuiltScreens ui({}, WithTutorial());
    ASSERT_TRUE(ui.f.UntilHandOver());
    // The extra 0.1 s carries the run just past the delay, so the check does not depend on the
    // exact frame on which the tutorial opens.
    ui.f.world.Seconds(S_TuturialUi::kMoveTutorialDelay + 0.1f);
    S_TuturialUi* tutorial = ui.tutorial;
    ASSERT_TRUE(tutorial->isShow);
    EXPECT_TRUE(tutorial->tutorialUi->activeInHierarchy());
    EXPECT_FALSE(tutorial->ObjTutorials[S_TuturialUi::kTransformHint]->activeSelf()) << "the police come later";
    EXPECT_FALSE(ui.B("hud.zoom")->gameObject().activeSelf()) << "the regular controls wait";

    // The dims let the thumb through to the pad, which is what the tutorial teaches.
    ui.f.hands.Stick({0.0f, 1.0f});
    // The dims go as soon as the stick is pushed, but the tutorial itself ends later: its end
    // delay is waited out after the thumb has left the pad.
    EXPECT_FALSE(tutorial->uiBackGroup->activeSelf());
    ui.f.hands.ReleaseStick();
    ui.f.world.Seconds(S_TuturialUi::kMoveTutorialEndDelay + 0.1f);
    EXPECT_FALSE(tutorial->isShow);
    EXPECT_FALSE(tutorial->tutorialUi->activeSelf());
    EXPECT_TRUE(ui.B("hud.zoom")->gameObject().activeSelf());
    EXPECT_TRUE(S_SavePref::GetTutorial());
}

TEST(TutorialScreens, AnEnemyComingNearStopsTheGameForTheSlapTutorialAndTheFirstSlapClosesItForGood) {
    BuiltScreens ui({}, WithTutorial());
    ASSERT_TRUE(ui.f.UntilHandOver());
    engine::Button* slap = ui.B("hud.slap");
    ui.f.world.Frames(2);
    EXPECT_FALSE(slap->gameObject().activeSelf()) << "no slap before it was taught";
    // One unit ahead and one up, so the cube spans 0.5 to 1.5 above the player's feet.
    Enemy(ui.f, ui.f.Feet() + engine::Vector3(0.0f, 1.0f, 1.0f));
    ui.f.world.Frames(3);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(ui.tutorial->tutorialSlap->activeSelf());
    ASSERT_TRUE(slap->gameObject().activeInHierarchy());

    ui.f.Tap(slap);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ui.tutorial->tutorialSlap->activeSelf());
    EXPECT_TRUE(S_SavePref::ShowTutorialSlap());
    // The trigger is expected to be switched off by now, so the search has to include inactive
    // objects; otherwise a missing trigger and a closed one would look the same.
    auto* trigger = ui.f.engine.FindObjectOfType<CheckShowTutSlap>(true);
    ASSERT_NE(trigger, nullptr);
    EXPECT_FALSE(trigger->gameObject().activeSelf()) << "it opens once";
}

TEST(TutorialScreens, AReturningPlayerSeesNoTutorialKeepsTheControlsAndTheSlapAndTheSlapTriggerIsGone) {
    BuiltScreens ui({.savedCheckPoint = 2}, WithTutorial(true));
    ASSERT_TRUE(ui.f.UntilHandOver());
    // A full second beyond the delay, so a tutorial that still opened for this player would be on
    // screen by the checks.
    ui.f.world.Seconds(S_TuturialUi::kMoveTutorialDelay + 1.0f);
    EXPECT_FALSE(ui.tutorial->isShow);
    EXPECT_FALSE(ui.tutorial->tutorialUi->activeSelf());
    EXPECT_TRUE(ui.B("hud.zoom")->gameObject().activeSelf());
    EXPECT_TRUE(ui.B("hud.slap")->gameObject().activeSelf());
    auto* trigger = ui.f.engine.FindObjectOfType<CheckShowTutSlap>(true);
    ASSERT_NE(trigger, nullptr);
    EXPECT_FALSE(trigger->gameObject().activeSelf());
    // The same spot that stops the game in the slap test, so a time scale still at 1 shows that
    // the enemy's approach no longer opens anything.
    Enemy(ui.f, ui.f.Feet() + engine::Vector3(0.0f, 1.0f, 1.0f));
    ui.f.world.Frames(3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(TutorialScreens, TheArrowPointsLevelAtItsTargetAndTheShovelTakesItAway) {
    BuiltScreens ui({}, WithTutorial(true));
    ASSERT_TRUE(ui.f.UntilHandOver());
    S_ArrowTutorial* arrow = S_ArrowTutorial::FindInstance();
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->arrow->gameObject().activeSelf()) << "hidden until asked";
    engine::Object& shovel = ui.f.engine.CreateObject("Shovel");
    // The target is 10 units along x and 6 higher. A straight line to it would give a forward of
    // about (0.86, 0.51, 0); with the height dropped it is (1, 0, 0), which the checks below
    // expect.
    shovel.transform().SetPosition(arrow->arrow->position() + engine::Vector3(10.0f, 6.0f, 0.0f));
    arrow->SetTutorial(true, &shovel.transform());
    ui.f.world.Frames(3);
    ASSERT_TRUE(arrow->arrow->gameObject().activeSelf());
    const engine::Vector3 forward = arrow->arrow->forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f) << "level, whatever the target's height";

    // No frame runs between this call and the checks, so picking up the shovel has to clear both
    // the flag and the arrow object at once.
    S_PlayReferences::Instance()->SetDataPlayer(typeKey::Shovel);
    EXPECT_FALSE(arrow->isShow);
    EXPECT_FALSE(arrow->arrow->gameObject().activeSelf());
}
