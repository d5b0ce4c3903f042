// Camera-relative steering from the movement pad, the model's turn toward where it runs,
// and the hooks the jet pack uses, driven through the pad and the camera area.
#include <gtest/gtest.h>

#include "Scenes/PlayerTuning.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Gameplay/UserInput/S_CameraController.h"
#include "Scripts/Player/S_PlayerController.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "engine/core/Transform.h"
#include "scenario/player/PlayerCourse.h"

using namespace course;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return engine::Normalized(v);
}

// Direction run over half a second of holding the stick.
Vector3 RunDirection(PlayerCourse& c, Vector2 stick) {
    c.Stick(stick);
    c.world.Seconds(0.2f);
    const Vector3 from = c.Feet();
    c.world.Seconds(0.5f);
    return Flat(c.Feet() - from);
}

}  // namespace

TEST(PlayerSteering, TheStickSteersRelativeToTheCamera) {
    struct Case {
        Vector2 stick;
        Vector3 world;
    };
    const Case cases[] = {
        {{0, 1}, {0, 0, 1}}, {{1, 0}, {1, 0, 0}}, {{-1, 0}, {-1, 0, 0}}, {{0, -1}, {0, 0, -1}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.stick.x << "," << k.stick.y);
        PlayerCourse c(Station::Open);
        // Held still, so that sideways runs are measured against a fixed heading.
        c.player.cameraController->isUseAutoMove = false;
        const Vector3 d = RunDirection(c, k.stick);
        EXPECT_GT(glm::dot(d, k.world), 0.999f);
    }
}

TEST(PlayerSteering, RunningSidewaysSwingsTheCameraStraightAheadDoesNot) {
    // The camera hears the pad too: it installs its receiver after the steering's.
    for (const Vector2 stick : {Vector2(1, 0), Vector2(0, 1)}) {
        SCOPED_TRACE(stick.x);
        PlayerCourse c(Station::Open);
        c.Stick(stick);
        c.world.Seconds(1.0f);
        const float yaw = engine::YawOf(c.player.camFollowTarget->forward());
        if (stick.x != 0.0f)
            EXPECT_NEAR(yaw, PlayerTuning::cameraAutoTurnSpeed * PlayerTuning::cameraRotateSpeed,
                        5.0f);
        else
            EXPECT_NEAR(yaw, 0.0f, 0.01f);
    }
}

TEST(PlayerSteering, TurningTheCameraTurnsWhereForwardIs) {
    PlayerCourse c(Station::Open);
    // A quarter turn of drag: 0.2 degrees per unit of the camera area.
    c.DragCamera({450.0f, 0.0f}, 15);
    c.world.Seconds(1.0f);
    const Vector3 heading = Flat(c.player.camFollowTarget->forward());
    ASSERT_GT(glm::dot(heading, Vector3(1, 0, 0)), 0.999f);
    EXPECT_GT(glm::dot(RunDirection(c, {0, 1}), heading), 0.999f);
}

TEST(PlayerSteering, TheModelTurnsToWhereItRuns) {
    PlayerCourse c(Station::Open);
    c.player.cameraController->isUseAutoMove = false;
    c.Stick({1, 0});
    c.world.Seconds(0.4f);
    EXPECT_GT(glm::dot(Flat(c.player.model->forward()), Vector3(1, 0, 0)), 0.999f);
    c.Stick({0, -1});
    c.world.Seconds(0.4f);
    EXPECT_GT(glm::dot(Flat(c.player.model->forward()), Vector3(0, 0, -1)), 0.999f);
}

TEST(PlayerSteering, ReleasingThePadStops) {
    PlayerCourse c(Station::Open);
    c.Stick({0, 1});
    c.world.Seconds(0.5f);
    EXPECT_TRUE(c.player.playerController->IsMoving());
    EXPECT_TRUE(c.player.processing->isRun) << "the run processing hears it";
    c.ReleaseStick();
    c.world.Frames(2);
    const Vector3 at = c.Feet();
    c.world.Seconds(0.5f);
    EXPECT_NEAR(glm::length(c.Feet() - at), 0.0f, 1e-3f);
    EXPECT_FALSE(c.player.playerController->IsMoving());
    EXPECT_FALSE(c.player.processing->isRun);
}

TEST(PlayerSteering, TurningSteeringOffHoldsThePlayerButNotGravity) {
    PlayerCourse c(Station::Tower, 12.0f, 5.5f);
    c.player.playerController->SetMove(false);  // as the win sequence does
    c.Stick({0, 1});
    c.world.Seconds(0.5f);
    EXPECT_NEAR(c.Feet().z, 5.5f, 0.01f);
    c.player.playerController->SetMove(true);
    ASSERT_TRUE(c.Until([&] { return c.Feet().y < 1.0f; })) << "walks off and falls";
}

TEST(PlayerSteering, TheJetPackSteersAtFourTenthsOfTheSpeed) {
    PlayerCourse c(Station::Open);
    S_PlayerMoveController* mover = c.player.playerMove;
    // What the jet-pack booster does when it starts a flight.
    int started = 0, risen = 0;
    mover->RunBooster(
        true, false, [&] { ++risen; }, [&] { ++started; });
    c.player.playerController->OnUseSpeedBooster(true);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(mover->isRunBooster);
    EXPECT_FLOAT_EQ(c.player.playerController->moveSpeedBoost, 0.4f);
    c.world.Seconds(0.6f);
    EXPECT_EQ(risen, 1) << "the rise of the start is over";
    EXPECT_EQ(c.gra(), 0.0f);
    c.Stick({0, 1});
    c.world.Seconds(0.2f);
    const float z = c.Feet().z;
    c.world.Seconds(1.0f);
    // Flying: no gravity, the normalised push and the carried motion, both at 0.4.
    EXPECT_NEAR(c.Feet().z - z, 0.4f * (10.0f + PlayerTuning::moveSpeed), 0.3f);
    mover->RunBooster(false, false, nullptr, nullptr);
    c.player.playerController->OnUseSpeedBooster(false);
    EXPECT_EQ(c.gra(), -50.0f) << "fuel out: dropped";
    EXPECT_TRUE(mover->isJumpDown);
}
