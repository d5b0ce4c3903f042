#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/UserInput/S_CameraController.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollisionExtension.h"
#include "engine/camera/VirtualCamera.h"
#include "tests/game/player/input/TouchRig.h"

using namespace touchrig;
using engine::Vector2;
using engine::Vector3;

namespace {

// The touch interface, the hub, a camera pivot at the player and the player's model
// turned to `playerYaw`. The camera swings at rotateSpeed x rotateSpeedStart = 30 deg/s.
struct CameraRig : TouchRig {
    S_GameManager* hub = nullptr;
    S_CameraController* cam = nullptr;
    engine::Transform* pivot = nullptr;
    engine::Transform* model = nullptr;

    explicit CameraRig(float playerYaw = 90.0f) {
        auto& e = world.engine();
        e.BeginBatch();
        hub = world.Create("Hub").AddComponent<S_GameManager>();
        hub->SetPlayerAbleToMove(true);
        Object& body = world.Create("Player");
        model = &world.Create("Model", &body.transform()).transform();
        model->SetLocalEulerAngles({0.0f, playerYaw, 0.0f});
        pivot = &world.Create("CamPivot", &body.transform()).transform();
        cam = world.Create("CameraController").AddComponent<S_CameraController>();
        cam->camFollowTarget = pivot;
        cam->playerRotation = model;
        cam->rotateSpeed = 0.5f;
        cam->rotateSpeedStart = 60.0f;
        cam->minXAngle = -30.0f;
        cam->maxXAngle = 60.0f;
        cam->thresold = 0.05f;
        cam->isUseAutoMove = true;
        hub->playerThidPersonCamController = cam;
        e.EndBatch();
        Hold();  // the controller starts and installs its receivers
    }

    float PivotYaw() const { return engine::DeltaAngle(0.0f, pivot->localEulerAngles().y); }
    float PivotPitch() const { return engine::DeltaAngle(0.0f, pivot->localEulerAngles().x); }
    // Holds the movement pad pushed along `dir` for `frames` frames.
    void Steer(Vector2 dir, int frames) {
        Down(0, kPadCentre);
        Move(0, kPadCentre + dir * 60.0f);
        Hold(frames);
    }
};

}  // namespace

TEST(S_CameraController, CameraDragsTurnThePivotAndThePitchStaysInItsLimits) {
    CameraRig rig;
    rig.Down(1, kCameraSpot);
    rig.Move(1, kCameraSpot + Vector2(100, 0));
    EXPECT_FLOAT_EQ(rig.cam->targetAngle.y, 50.0f);
    rig.Hold(60);
    EXPECT_NEAR(rig.PivotYaw(), 50.0f, 0.2f);

    // Dragging up looks up, down to the lower limit and no further.
    rig.Move(1, kCameraSpot + Vector2(100, 40));
    EXPECT_FLOAT_EQ(rig.cam->targetAngle.x, -20.0f);
    rig.Move(1, kCameraSpot + Vector2(100, 400));
    EXPECT_FLOAT_EQ(rig.cam->targetAngle.x, -30.0f);
    rig.Hold(60);
    EXPECT_NEAR(rig.PivotPitch(), -30.0f, 0.2f);
    rig.Move(1, kCameraSpot + Vector2(100, -600));
    EXPECT_FLOAT_EQ(rig.cam->targetAngle.x, 60.0f);
    rig.Hold(60);
    EXPECT_NEAR(rig.PivotPitch(), 60.0f, 0.2f);
    rig.Move(1, kCameraSpot + Vector2(100, 400));
    EXPECT_FLOAT_EQ(rig.cam->targetAngle.x, -30.0f);

    // The yaw goes round as far as the player drags.
    for (int i = 0; i < 8; ++i) rig.Move(1, kCameraSpot + Vector2(100 + 100 * (i + 1), 400));
    EXPECT_FLOAT_EQ(rig.cam->targetAngle.y, 450.0f);
    rig.Up(1, kCameraSpot + Vector2(900, 400));
    rig.Hold(60);
    EXPECT_NEAR(rig.PivotYaw(), 90.0f, 0.3f);
    EXPECT_NEAR(rig.PivotPitch(), -30.0f, 0.3f);
}

// The automatic swing behind the player: only while running to the side. The player
// faces 90 degrees, the camera 0.
TEST(S_CameraController, TheAutomaticTurnOnlyInItsSectors) {
    struct Case {
        Vector2 stick;
        bool swings;
    };
    const Case cases[] = {
        {{0.0f, 1.0f}, false},                           // straight ahead
        {{0.35f, 1.0f}, false},                          // 19.3 degrees: still "ahead"
        {{-0.35f, 1.0f}, false}, {{0.38f, 1.0f}, true},  // 20.8 degrees
        {{1.0f, 0.0f}, true},    {{-1.0f, 0.0f}, true},  {{1.0f, -0.95f}, true},  // 133.5 degrees
        {{1.0f, -1.0f}, false},                           // 135: the backward sector begins
        {{-1.0f, -1.0f}, false}, {{0.0f, -1.0f}, false},  // straight back toward the camera
    };
    for (const Case& c : cases) {
        CameraRig rig;
        rig.Steer(c.stick, 30);
        const std::string what = std::to_string(rig.cam->agle);
        if (c.swings) {
            // About 30 deg/s toward the player's 90.
            EXPECT_GT(rig.PivotYaw(), 10.0f) << what;
            EXPECT_LT(rig.PivotYaw(), 20.0f) << what;
            EXPECT_NEAR(rig.cam->targetAngle.y, rig.PivotYaw(), 2.0f) << what;
        } else {
            EXPECT_NEAR(rig.PivotYaw(), 0.0f, 1e-3f) << what;
        }
    }
}

TEST(S_CameraController, NoAutomaticTurnWhileTheCameraIsDraggedOrSwitchedOff) {
    CameraRig rig(/*playerYaw=*/-90.0f);
    rig.Steer({-1.0f, 0.0f}, 30);
    const float swung = rig.PivotYaw();
    EXPECT_LT(swung, -10.0f);

    // A drag turning the other way: the swing stops as long as the drag moves.
    rig.Down(1, kCameraSpot);
    for (int i = 1; i <= 30; ++i) rig.Move(1, kCameraSpot + Vector2(2.0f * i, 0.0f));
    EXPECT_GT(rig.PivotYaw(), swung + 25.0f);
    const float dragged = rig.PivotYaw();
    // Held still, the drag publishes zero and the swing takes over again.
    rig.Hold(30);
    EXPECT_LT(rig.PivotYaw(), dragged - 5.0f);
    rig.Up(1, kCameraSpot + Vector2(60.0f, 0.0f));

    // Switched off in the controller, the camera does not swing.
    CameraRig off;
    off.cam->isUseAutoMove = false;
    off.Steer({1.0f, 0.0f}, 30);
    EXPECT_NEAR(off.PivotYaw(), 0.0f, 1e-3f);
}

TEST(S_CameraController, ThePivotStaysWhilePausedOrNotTracking) {
    for (int which = 0; which < 2; ++which) {
        CameraRig rig;
        rig.Hold();
        if (which == 0)
            rig.cam->SetPauseGame(true);
        else
            rig.hub->playerCamAbleToTrack = false;
        rig.Down(1, kCameraSpot);
        rig.Move(1, kCameraSpot + Vector2(100, 0));
        rig.Steer({1.0f, 0.0f}, 30);
        EXPECT_NEAR(rig.PivotYaw(), 0.0f, 1e-3f) << which;
        // Released, it goes to where the drag asked for.
        if (which == 0)
            rig.cam->SetPauseGame(false);
        else
            rig.hub->playerCamAbleToTrack = true;
        rig.Up(0, kPadCentre);
        rig.Up(1, kCameraSpot + Vector2(100, 0));
        rig.Hold(60);
        EXPECT_NEAR(rig.PivotYaw(), 50.0f, 0.2f) << which;
    }
}

TEST(S_CameraController, OrdersFromTheRunProcessingTakeEffectAtOnce) {
    CameraRig rig;
    rig.cam->SetCurrentCamera({10.0f, 135.0f, 0.0f});
    EXPECT_NEAR(rig.PivotYaw(), 135.0f, 1e-3f);
    EXPECT_NEAR(rig.PivotPitch(), 10.0f, 1e-3f);
    rig.Hold(30);
    EXPECT_NEAR(rig.PivotYaw(), 135.0f, 1e-3f);
    rig.cam->ResetAngle();
    EXPECT_EQ(rig.cam->targetAngle, Vector3(0.0f));
    EXPECT_NEAR(rig.PivotYaw(), 0.0f, 1e-3f);

    auto& win = rig.world.Create("WinCamera");
    win.SetActive(false);
    rig.cam->winCamera = &win;
    rig.cam->SetWinGame();
    EXPECT_TRUE(win.activeSelf());
}

// The timed camera move of the menu: tracking and movement stop, the camera glides to
// its mark, then the follow camera takes over again.
TEST(S_CameraController, TheCameraMoveGivesControlBackAfterItsTime) {
    for (bool gameUiShown : {true, false}) {
        CameraRig rig;
        auto& e = rig.world.engine();
        e.BeginBatch();
        Object& cameraObject = rig.world.Create("MainCamera");
        cameraObject.transform().SetPosition({0.0f, 5.0f, -10.0f});
        cameraObject.AddComponent<engine::Camera>();
        auto* brain = cameraObject.AddComponent<engine::CameraBrain>();
        Object& rigObject = rig.world.Create("FollowCamera");
        auto* vcam = rigObject.AddComponent<engine::VirtualCamera>();
        vcam->follow = rig.pivot;
        auto* collision = rigObject.AddComponent<engine::CameraCollisionExtension>();
        collision->obstacleQuery = [](const engine::Ray&, float, float, engine::LayerMask, float&) {
            return false;
        };
        Object& mark = rig.world.Create("CamMark");
        mark.transform().SetPosition({4.0f, 2.0f, 0.0f});
        Object& gameUi = rig.world.Create("GameUI");
        gameUi.SetActive(gameUiShown);
        e.EndBatch();
        brain->SetEnabled(false);
        collision->SetEnabled(false);
        rig.hub->gameUI = &gameUi;
        rig.cam->cineBrain = brain;
        rig.cam->_cineCol = collision;
        rig.cam->_camera = &cameraObject;
        rig.cam->_target = &mark.transform();
        rig.cam->_camMoveSpeed = 1.0f;

        rig.cam->SetCamPos();
        EXPECT_FALSE(rig.hub->playerCamAbleToTrack);
        EXPECT_FALSE(rig.hub->playerAbleToMove());
        rig.world.Seconds(1.05f);
        EXPECT_NEAR(engine::Distance(cameraObject.transform().position(), {4.0f, 2.0f, 0.0f}), 0.0f,
                    1e-3f);
        EXPECT_FALSE(rig.hub->playerCamAbleToTrack);
        EXPECT_FALSE(brain->enabled());
        rig.world.Seconds(0.2f);
        EXPECT_TRUE(rig.hub->playerCamAbleToTrack);
        EXPECT_EQ(rig.hub->playerAbleToMove(), gameUiShown);
        EXPECT_TRUE(brain->enabled());
        EXPECT_TRUE(collision->enabled());
    }
}
