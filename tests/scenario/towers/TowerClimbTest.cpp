// A straight tower climbed by the real player with its controls alone, following the
// route hints the validator passed: a check that the reach figures hold on the body.
#include <gtest/gtest.h>

#include "Scenes/PlayerPrefab.h"
#include "Scenes/towers/TowerBuilder.h"
#include "Scenes/towers/TowerFile.h"
#include "Scenes/towers/TowerGeometry.h"
#include "Scenes/towers/TowerReach.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/UI/S_PlayerTeleUi.h"
#include "Scenes/towers/TowerPlatformMover.h"
#include "game/towers/TowerFixtures.h"
#include "engine/core/ContentPath.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector2 kStickCentre{400.0f, 400.0f};
// Frames a step may take before the climb counts as stuck.
constexpr int kStepBudget = 60 * 6;
// How far below a climbable wall's top the jump over its edge is taken.
constexpr float kWallJumpBelowTop = 2.5f;

class StraightClimb {
public:
    explicit StraightClimb(const TowerData& tower) : t_(tower) {
        engine_.BeginBatch();
        engine::Object& root = engine_.CreateObject(S_ConstName::MainScene);
        TowerIssues issues;
        build_ = *TowerBuilder::Build(engine_, tower, issues, &root.transform());
        S_GameManager::Instance()->SetPlayerAbleToMove(true);
        PlayerPrefabOptions options;
        options.position = build_.levelData.startPos;
        options.mainScene = &root.transform();
        player_ = PlayerPrefab::Build(engine_, options);
        player_.WireHub(*S_GameManager::Instance());
        S_GameManager::Instance()->teleUi = root.AddComponent<S_PlayerTeleUi>();
        engine_.EndBatch();
        world_.Frames(3);
        input_.Finger(0, engine::FingerAction::Down, kStickCentre);
        world_.Frames(1);
    }

    // Forward along +Z at full stick, the controls used where the route says.
    bool Follow(const std::vector<RouteStep>& steps) {
        for (const RouteStep& s : steps) {
            if (!Step(s)) return false;
        }
        return true;
    }

    bool InsideVolume(const TowerBox& local) const {
        TowerBox box = local;
        box.center = t_.WorldPoint(box.center);
        return TowerGeometry::ContainsXZ(box, Feet()) && Feet().y >= TowerGeometry::Bottom(box) - 0.1f;
    }

    Vector3 Feet() const { return player_.body->transform().position(); }

private:
    bool Grounded() const { return player_.characterController->isGrounded(); }
    bool Reached(const Vector3& to) const { return Feet().z >= to.z - TowerReach::arrival; }
    bool Landed(const Vector3& to) const { return Reached(to) && Grounded() && Feet().y > to.y - 0.2f; }
    bool InFan() const {
        for (const TowerLauncher& l : t_.launchers) {
            TowerBox box = l.volume;
            box.center = t_.WorldPoint(box.center);
            if (l.kind == TowerLauncherKind::Fan && TowerGeometry::Contains(box, Feet())) return true;
        }
        return false;
    }

    // A ledge is caught at the top of a jump. A climbable wall is climbed pushing into
    // it, and left with a jump taken on the wall near its top (the ledge climb then
    // catches the edge): at the very top the chest-high wall probe loses the wall and the
    // climb stalls with no jump allowed.
    bool Climb(const Vector3& to) {
        Push(true);
        Tap(player_.jumpButton);
        bool jumpedOff = false;
        return Until([&] {
            if (!jumpedOff && player_.playerMove->isClamb && Feet().y >= to.y - kWallJumpBelowTop) {
                Tap(player_.jumpButton);
                jumpedOff = true;
            }
            return Landed(to);
        });
    }

    bool Step(const RouteStep& s) {
        const Vector3 to = t_.WorldPoint(s.to);
        switch (s.move) {
            case RouteMove::Run:
                Push(true);
                return Until([&] { return Reached(to); });
            case RouteMove::Climb:
                return Climb(to);
            case RouteMove::Jump:
                Push(true);
                Tap(player_.jumpButton);
                // A jump into a fan's stream is caught in the air.
                return Until([&] { return Landed(to) || (Reached(to) && InFan()); });
            case RouteMove::Slide:
                Push(true);
                Tap(player_.slideButton);
                return Until([&] { return Reached(to); });
            case RouteMove::WaitPlatform: {
                Push(false);
                const TowerPlatformMover* p = build_.Platform(s.platform);
                const Vector3 near = t_.WorldPoint(s.near);
                onPlatform_ = true;
                return Until([&] { return glm::distance(p->transform().position(), near) <= s.within; });
            }
            case RouteMove::Ride:
                if (onPlatform_) {
                    onPlatform_ = false;
                    Push(false);
                    return Until([&] { return Reached(to); });
                }
                // Straight up a stream: hold still until near its top; else steer on.
                if (std::hypot(to.x - Feet().x, to.z - Feet().z) <= TowerReach::arrival) {
                    Push(false);
                    return Until([&] { return Feet().y >= to.y - 1.0f; });
                }
                Push(true);
                return Until([&] { return Landed(to); });
            case RouteMove::Teleport:
                Push(true);
                if (!Until([&] { return glm::distance(Feet(), to) <= 1.5f; })) return false;
                // The fade hides the touch pad, which drops the thumb on it: touch again
                // once the player may move.
                if (!Until([&] { return S_GameManager::Instance()->playerAbleToMove(); })) return false;
                Retouch();
                return true;
            case RouteMove::Wait:
            case RouteMove::DoubleJump:
                return false;
        }
        return false;
    }

    template <class P>
    bool Until(P done) {
        return world_.FramesUntil(done, kStepBudget);
    }

    void Retouch() {
        input_.Finger(0, engine::FingerAction::Up, kStickCentre);
        world_.Frames(1);
        input_.Finger(0, engine::FingerAction::Down, kStickCentre);
        world_.Frames(1);
    }

    void Push(bool on) {
        input_.Finger(0, engine::FingerAction::Move, kStickCentre + Vector2(0.0f, on ? 100.0f : 0.0f));
        world_.Frames(1);
    }

    void Tap(const engine::Button* control) {
        const Vector2 at = control->GetComponent<engine::RectTransform>()->screenRect().center();
        input_.Finger(2, engine::FingerAction::Down, at);
        world_.Frames(1);
        input_.Finger(2, engine::FingerAction::Up, at);
        world_.Frames(1);
    }

    const TowerData& t_;
    engine::testing::TestWorld world_;
    engine::Engine& engine_ = world_.engine();
    engine::InputSystem& input_ = engine_.GetSubsystem<engine::InputSystem>();
    TowerBuild build_;
    PlayerPrefab player_;
    // The last platform waited for is the one ridden next.
    bool onPlatform_ = false;
};

}  // namespace

// The straight towers: the small fixture holds one of every obstacle; the skeletons'
// ledges rise from 2.5 to 4.0; Gust Tower's first stretch runs straight too.
TEST(TowerClimb, StraightRoutesTakeThePlayerThroughEveryCheckpointToTheGoal) {
    const std::string files[] = {TowerFixture("valid_small.json"), engine::ContentPath("towers/tower2.json"),
                                 engine::ContentPath("towers/tower3.json"), engine::ContentPath("towers/tower4.json"),
                                 engine::ContentPath("towers/tower5.json")};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        TowerIssues issues(file);
        const auto tower = TowerFile::LoadTower(file, issues);
        ASSERT_TRUE(tower);
        StraightClimb climb(*tower);
        for (const TowerCheckpoint& c : tower->checkpoints) {
            SCOPED_TRACE(c.id);
            ASSERT_TRUE(climb.Follow(c.route)) << "stuck at " << climb.Feet().x << ", " << climb.Feet().y << ", "
                                               << climb.Feet().z;
            EXPECT_TRUE(climb.InsideVolume(c.volume));
        }
        ASSERT_TRUE(climb.Follow(tower->goal.route));
        EXPECT_TRUE(climb.InsideVolume(tower->goal.lineGoal));
    }
}

TEST(TowerClimb, GustTowersFirstStretchIsClimbedWithTheControls) {
    TowerIssues issues;
    const auto tower = TowerFile::LoadTower(engine::ContentPath("towers/tower1.json"), issues);
    ASSERT_TRUE(tower);
    StraightClimb climb(*tower);
    const TowerCheckpoint& first = tower->checkpoints.front();
    ASSERT_TRUE(climb.Follow(first.route)) << climb.Feet().y << ", " << climb.Feet().z;
    EXPECT_TRUE(climb.InsideVolume(first.volume));
}
