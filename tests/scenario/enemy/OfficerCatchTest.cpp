// An officer on Gust tower's first patrolled stretch, its hand made a dead zone that
// strikes the player's hit points, catches the player who has wandered into its half: it
// sees the player, chases, swings on arrival, and the swing takes the last hit point. Back at the checkpoint, the autopilot takes over and drives on
// to the next one, past the officer.
#include <gtest/gtest.h>

#include <memory>

#include "Scenes/autopilot/Autopilot.h"
#include "Scenes/game/GameContent.h"
#include "Scenes/game/GameSceneRefs.h"
#include "Scenes/prefabs/PolicePrefab.h"
#include "Scripts/Enemy/ProcessBotPolice/S_FieldOfView.h"
#include "Scripts/Enemy/ProcessBotPolice/S_Movement.h"
#include "Scripts/Enemy/ProcessBotPolice/S_SpoonAttack.h"
#include "engine/core/Object.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Player/S_PlayReferences.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Engine.h"
#include "support/GameSceneRun.h"

namespace {

constexpr int kPatrolledCheckpoint = 10;  // the stretch after it is the first patrolled one
constexpr int kBudgetFrames = 60 * 90;
// A hunter that outruns the player (8.5 a second) and sees it down the whole stretch, so
// the chase ends in a catch; afterwards it is the shipped officer again, and is outrun.
constexpr float kHunterRun = 14.0f;
constexpr float kHunterLook = 14.0f;
constexpr float kHunterAngle = 360.0f;
// Where the player stands when the run begins, from the officer.
constexpr engine::Vector3 kWandered{0.0f, 0.0f, 5.0f};
constexpr float kHunterTimeOut = 30.0f;

std::shared_ptr<const GameContent> HuntedContent() {
    auto content = std::make_shared<GameContent>(*GameContent::Load());
    for (TowerPolice& p : content->towers.front().police) {
        if (p.kind != TowerPoliceKind::Officer) continue;
        p.data.speedRun = kHunterRun;
        p.data.radiusLook = kHunterLook;
        p.data.timeOut = kHunterTimeOut;
    }
    return content;
}

struct CaughtRun {
    std::shared_ptr<const GameContent> content = HuntedContent();
    game::GameSceneRun game{content, [] {
                                S_SavePref::SetIdMap(0);
                                S_SavePref::SetIdOrder(kPatrolledCheckpoint);
                            }};
    engine::Engine* engine = game.engine.get();
    GameSceneRefs* refs = game.refs;
    std::unique_ptr<Autopilot> pilot;  // gone before the scenes

    void Drive() {
        pilot = std::make_unique<Autopilot>(*engine, AutopilotRig::FromPlayer(refs->player, S_GameManager::Instance()),
                                            Autopilot::LegsOf(content->towers.front()));
        pilot->Begin(kPatrolledCheckpoint);
    }
    bool Driving() const { return !pilot || pilot->status() == Autopilot::Status::Driving; }
};

}  // namespace

TEST(OfficerCatch, ACaughtPlayerDiesAndTheAutopilotStillReachesTheNextCheckpoint) {
    CaughtRun run;
    ASSERT_NE(run.refs, nullptr);
    ASSERT_FALSE(run.refs->towers.front().police.parts.empty());
    // Down to one hit point: the first swing that lands is the last.
    S_PlayReferences::Instance()->countHp = 1;
    S_PlayReferences::Instance()->hpCurrent = 1;
    const PoliceParts* officer = nullptr;
    for (const PoliceParts& p : run.refs->towers.front().police.parts)
        if (p.sight && !officer) officer = &p;
    ASSERT_NE(officer, nullptr);
    officer->sight->angle = kHunterAngle;
    officer->hand->gameObject().tag = S_ConstName::DeadZone;
    run.refs->player.body->transform().SetPosition(officer->root->transform().position() + kWandered);
    const S_PlayerProcessing* player = run.refs->player.processing;
    S_Movement* mover = officer->movement;
    bool chased = false, swung = false, caught = false;
    // Frames, not game time: an offer pauses the game clock.
    for (int frame = 0; frame < kBudgetFrames && S_SavePref::GetIdOrder() <= kPatrolledCheckpoint && run.Driving();
         ++frame) {
        run.engine->Tick();
        chased |= mover->isRunTarget;
        swung |= mover->isAttack;
        if (player->isDie && !caught) {
            caught = player->attacker != nullptr;
            // Back to the shipped officer: from the checkpoint on the player outruns it.
            const S_DataBotPolice& shipped = PolicePrefab::OfficerData();
            mover->SetData(shipped.speedWalk, shipped.speedRun, shipped.timeOut, mover->range, false);
            officer->sight->angle = shipped.AngleLook;
        }
        // The autopilot takes over at the first offer (the shield, then the revival), which
        // it declines, or at the death.
        const bool offer = S_PopupManager::Ins && S_PopupManager::Ins->popupName != PopupName::none;
        if ((offer || player->isDie) && !run.pilot) run.Drive();
    }
    EXPECT_TRUE(chased) << "the officer saw the player and gave chase";
    EXPECT_TRUE(swung) << "the chase ended in a swing";
    EXPECT_TRUE(caught) << "the swing took the last hit point";
    ASSERT_NE(run.pilot, nullptr) << "the player came back";
    EXPECT_GT(S_SavePref::GetIdOrder(), kPatrolledCheckpoint) << "the autopilot went on to the next checkpoint";
    EXPECT_NE(run.pilot->status(), Autopilot::Status::Stuck);
}
