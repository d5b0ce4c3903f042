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
#include "support/PlayerHands.h"
#include "engine/core/ContentPath.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Where PlayerHands puts the thumb down; steering moves it from there.
constexpr Vector2 kStickCentre{400.0f, 400.0f};
// Frames a step may take before the climb counts as stuck.
constexpr int kStepBudget = 60 * 15;
// A full push of the thumb, in pixels, and the distance under which it rests.
constexpr float kStickReach = 100.0f;
constexpr float kStickDeadZone = 0.05f;
// Game seconds between checkpoints on Gust Tower, steering without a fall (a person
// takes longer).
constexpr double kPaceLow = 9.0;
constexpr double kPaceHigh = 21.0;
// A jump has landed this near its goal; a ride ends this near its goal's height.
constexpr float kLanded = 1.0f;
constexpr float kNearHeight = 1.0f;
// How far below a climbable wall's top the jump over its edge is taken.
constexpr float kWallJumpBelowTop = 2.5f;

class RouteClimb {
public:
    explicit RouteClimb(const TowerData& tower) : t_(tower) {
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
        hands_.Stick(Vector2(0.0f));
    }

    // Steering at each step's goal through the camera's heading, as a thumb does, with
    // the controls used where the route says.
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
    double Seconds() const { return world_.time().time; }

private:
    bool Grounded() const { return player_.characterController->isGrounded(); }
    float Away(const Vector3& to) const { return std::hypot(to.x - Feet().x, to.z - Feet().z); }
    bool Reached(const Vector3& to) const { return Away(to) <= TowerReach::arrival; }
    bool Landed(const Vector3& to) const { return Away(to) <= kLanded && Grounded() && Feet().y > to.y - 0.2f; }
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
        Aim(to);
        hands_.Tap(player_.jumpButton);
        bool jumpedOff = false;
        return Until([&] {
            if (!jumpedOff && player_.playerMove->isClamb && Feet().y >= to.y - kWallJumpBelowTop) {
                hands_.Tap(player_.jumpButton);
                jumpedOff = true;
            }
            return Landed(to);
        });
    }

    // The second jump is tapped at the top of the first, once the body stops rising.
    bool DoubleJump(const Vector3& to) {
        Aim(to);
        hands_.Tap(player_.jumpButton);
        float last = Feet().y;
        const bool top = Until([&] {
            const float y = Feet().y;
            const bool falling = !Grounded() && y <= last;
            last = y;
            return falling;
        });
        if (!top) return false;
        hands_.Tap(player_.jumpButton);
        return Until([&] { return Landed(to); });
    }

    bool Step(const RouteStep& s) {
        const Vector3 to = t_.WorldPoint(s.to);
        switch (s.move) {
            case RouteMove::Run:
                Aim(to);
                return Until([&] { return Reached(to); });
            case RouteMove::Climb:
                return Climb(to);
            case RouteMove::Jump:
                Aim(to);
                hands_.Tap(player_.jumpButton);
                // A jump into a fan's stream is caught in the air.
                return Until([&] { return Landed(to) || (Reached(to) && InFan()); });
            case RouteMove::Slide:
                Aim(to);
                hands_.Tap(player_.slideButton);
                return Until([&] { return Reached(to); });
            case RouteMove::WaitPlatform: {
                Hold();
                const TowerPlatformMover* p = build_.Platform(s.platform);
                const Vector3 near = t_.WorldPoint(s.near);
                onPlatform_ = true;
                return Until([&] { return glm::distance(p->transform().position(), near) <= s.within; });
            }
            case RouteMove::Ride:
                if (onPlatform_) {
                    onPlatform_ = false;
                    Hold();
                    return Until([&] { return Reached(to); });
                }
                // Steering at it until near it and at about its height.
                Aim(to);
                return Until([&] { return Reached(to) && std::fabs(Feet().y - to.y) <= kNearHeight; });
            case RouteMove::Teleport:
                Aim(to);
                if (!Until([&] { return glm::distance(Feet(), to) <= 1.5f; })) return false;
                // The fade hides the touch pad, which drops the thumb on it: touch again
                // once the player may move.
                if (!Until([&] { return S_GameManager::Instance()->playerAbleToMove(); })) return false;
                Retouch();
                return true;
            case RouteMove::Wait:
                // Standing still: a trap's cycle runs out.
                Hold();
                world_.Seconds(s.seconds);
                return true;
            case RouteMove::DoubleJump:
                return DoubleJump(to);
        }
        return false;
    }

    template <class P>
    bool Until(P done) {
        return world_.FramesUntil(
            [&] {
                Steer();
                return done();
            },
            kStepBudget);
    }

    void Aim(const Vector3& to) {
        aiming_ = true;
        goal_ = to;
        Steer();
        world_.Frames(1);
    }

    void Hold() {
        aiming_ = false;
        Steer();
        world_.Frames(1);
    }

    // The thumb's push toward the goal, in the heading the steering reads.
    void Steer() {
        Vector2 stick(0.0f);
        Vector3 d = goal_ - Feet();
        d.y = 0.0f;
        if (aiming_ && glm::length(d) > kStickDeadZone) {
            const engine::Transform& heading = *player_.camFollowTarget;
            Vector3 forward = heading.forward(), right = heading.right();
            forward.y = right.y = 0.0f;
            stick = glm::normalize(Vector2(glm::dot(d, glm::normalize(right)), glm::dot(d, glm::normalize(forward))));
        }
        input_.Finger(0, engine::FingerAction::Move, kStickCentre + stick * kStickReach);
    }

    void Retouch() {
        hands_.ReleaseStick();
        hands_.Stick(Vector2(0.0f));
    }


    const TowerData& t_;
    engine::testing::TestWorld world_;
    engine::Engine& engine_ = world_.engine();
    engine::InputSystem& input_ = engine_.GetSubsystem<engine::InputSystem>();
    PlayerHands hands_{world_, input_};
    TowerBuild build_;
    PlayerPrefab player_;
    // The last platform waited for is the one ridden next.
    bool onPlatform_ = false;
    bool aiming_ = false;
    Vector3 goal_{0.0f};
};

}  // namespace

// The small fixture holds one of every obstacle; the five towers spiral up their cores,
// Gust Tower through forty checkpoints, the others through thirty-six.
TEST(TowerClimb, EveryRouteTakesThePlayerThroughEachCheckpointToTheGoal) {
    const std::string files[] = {TowerFixture("valid_small.json"), engine::ContentPath("towers/tower1.json"),
                                 engine::ContentPath("towers/tower2.json"), engine::ContentPath("towers/tower3.json"),
                                 engine::ContentPath("towers/tower4.json"), engine::ContentPath("towers/tower5.json")};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        TowerIssues issues(file);
        const auto tower = TowerFile::LoadTower(file, issues);
        ASSERT_TRUE(tower);
        RouteClimb climb(*tower);
        double reached = climb.Seconds();
        for (const TowerCheckpoint& c : tower->checkpoints) {
            SCOPED_TRACE(c.id);
            ASSERT_TRUE(climb.Follow(c.route)) << "stuck at " << climb.Feet().x << ", " << climb.Feet().y << ", "
                                               << climb.Feet().z;
            EXPECT_TRUE(climb.InsideVolume(c.volume));
            // Every shipped tower is paced at a checkpoint every 10 to 20 seconds of steady play.
            if (file != files[0]) {
                EXPECT_GE(climb.Seconds() - reached, kPaceLow);
                EXPECT_LE(climb.Seconds() - reached, kPaceHigh);
            }
            reached = climb.Seconds();
        }
        ASSERT_TRUE(climb.Follow(tower->goal.route));
        EXPECT_TRUE(climb.InsideVolume(tower->goal.lineGoal));
    }
}
