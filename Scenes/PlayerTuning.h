#pragma once
// Every configured value of the player prefab, in one place, so that the feel of the
// player can be tuned without reading the assembly. Lengths are world units (the body's
// origin is at its feet), speeds units per second, angles degrees, interface sizes canvas
// units of a 1920 x 1080 reference screen.
//
// What level design can rely on with these values (50 physics steps a second, measured
// on the prefab by the course tests):
//   ground speed             8.5 units/s at full stick
//   jump height              3.0 units
//   jump length at full speed  6.4 units, flat ground to flat ground
//   double-jump height       6.3 units above the take-off, the second jump taken at the
//                            top of the first
//   highest ledge climbed    a ledge top 5 units above the take-off ground (5.2 is not)
//   slide length             13 units (15 units/s until the slide clip ends)
//   fan push at powMove 1    5 units/s along the fan's direction, gravity held off; a
//                            grounded player is not lifted by an updraft, one who jumps
//                            into it is carried to its top
//   jump pad at power 3      28 units (jump heights grow with the square of the power)
// The figures are pinned by tests/scenario/player/PlayerTuningFiguresTest.cpp.
#include "engine/math/Math.h"

struct PlayerTuning {
    // --- body ---
    // Tall enough that the ledge probe (one unit below the head) sits above the waist.
    static constexpr float bodyHeight = 3.0f;
    static constexpr float bodyRadius = 0.6f;
    static constexpr float stepOffset = 0.4f;
    static constexpr float slopeLimit = 45.0f;
    static constexpr float skinWidth = 0.08f;

    // --- locomotion ---
    // Vertical velocity a jump starts with, and what gravity takes from it every step.
    static constexpr float jumpForce = 16.0f;
    static constexpr float gravityScale = 0.8f;
    // Planar speed of the steering (the air speed; on the ground the mover adds its
    // normalised push, which gives the ground speed above).
    static constexpr float moveSpeed = 8.0f;
    // How fast the model turns toward where it runs.
    static constexpr float rotateSpeed = 720.0f;
    // Ledge climb rise, in seconds.
    static constexpr float clamb = 0.7f;
    // Forward ledge and item rays: a little beyond the capsule's side.
    static constexpr float radius = 1.2f;
    // Ground probe sphere at the feet: below the capsule's radius, so walls do not count.
    static constexpr float rangerGround = 0.35f;
    static constexpr float gravityFall = -4.0f;
    // The climbable-wall probe starts behind the model's centre at chest height and
    // reaches 0.4 beyond the capsule's front.
    static constexpr engine::Vector3 posCheckClamb{0.0f, 1.5f, -0.5f};
    // The camera pivot the steering reads its heading from.
    static constexpr engine::Vector3 camFollowTarget{0.0f, 3.4f, 0.0f};

    // --- camera ---
    static constexpr float cameraDistance = 7.0f;
    static constexpr engine::Vector3 cameraDamping{0.1f, 0.25f, 0.1f};
    static constexpr float cameraRadius = 0.25f;
    static constexpr float cameraRotateSpeed = 0.2f;
    // The automatic swing behind a player running sideways: its goal moves this many
    // degrees a second and the pivot blends toward it by cameraRotateSpeed a frame, so
    // the camera swings at about 150 x 0.2 = 30 degrees a second.
    static constexpr float cameraAutoTurnSpeed = 150.0f;
    static constexpr float minXAngle = -30.0f;
    static constexpr float maxXAngle = 60.0f;
    static constexpr float cameraThreshold = 0.1f;
    static constexpr float agleMove = 90.0f;
    static constexpr float camMoveSpeed = 1.0f;
    static constexpr float fieldOfView = 60.0f;

    // --- touch interface ---
    static constexpr engine::Vector2 referenceResolution{1920.0f, 1080.0f};
    // The pad ring's width: the knob travels half of it.
    static constexpr float padSize = 300.0f;
    static constexpr float thumbSize = 120.0f;
    // Pad dead zone, in the movement area's units.
    static constexpr float padDeadZone = 20.0f;
    // Controls at the bottom right: centre offsets from that corner, and sizes.
    static constexpr engine::Vector2 jumpButtonOffset{-220.0f, 220.0f};
    static constexpr float jumpButtonSize = 240.0f;
    static constexpr engine::Vector2 slideButtonOffset{-480.0f, 150.0f};
    static constexpr float slideButtonSize = 170.0f;
    static constexpr engine::Vector2 attackButtonOffset{-220.0f, 500.0f};
    static constexpr float attackButtonSize = 170.0f;
    // The swipe strip runs up the right edge above the attack control.
    static constexpr float swipeStripWidth = 150.0f;
    static constexpr float swipeStripBottom = 640.0f;

    // --- level-object parts ---
    // The "Charactor" collider traps and slaps detect: a little inside the body's capsule.
    static constexpr float charactorHeight = 2.8f;
    static constexpr float charactorRadius = 0.5f;
    // Where rockets leave from: chest height, in front.
    static constexpr engine::Vector3 rocketStart{0.0f, 1.8f, 0.8f};
    static constexpr int ragdollParts = 6;
    static constexpr float ragdollPartSize = 0.4f;
    static constexpr float ragdollPartMass = 1.0f;
    static constexpr int disguiseCount = 3;
    static constexpr int itemIconCount = 10;
    static constexpr int fuelGaugeCount = 2;

    // --- booster and inventory HUD (top left offers, flight controls above the jump) ---
    static constexpr engine::Vector2 shieldOfferOffset{120.0f, -300.0f};
    static constexpr engine::Vector2 jetpackOfferOffset{120.0f, -460.0f};
    static constexpr engine::Vector2 x2JumpOfferOffset{120.0f, -620.0f};
    static constexpr engine::Vector2 lowGravityOfferOffset{120.0f, -780.0f};
    static constexpr float offerSize = 140.0f;
    static constexpr engine::Vector2 flyUpOffset{-480.0f, 420.0f};
    static constexpr engine::Vector2 flyDownOffset{-480.0f, 260.0f};
    static constexpr float flyControlSize = 150.0f;
    static constexpr engine::Vector2 slapButtonOffset{-480.0f, 580.0f};
    static constexpr float slapButtonSize = 150.0f;
    static constexpr engine::Vector2 healthBarSize{400.0f, 40.0f};
    // Under the run's caption, clear of the clock's digits at the top.
    static constexpr engine::Vector2 healthBarOffset{0.0f, -320.0f};
    static constexpr float itemIconSize = 90.0f;
    // The carried items' row: below the top buttons, right of the offers column.
    static constexpr engine::Vector2 itemIconsOffset{250.0f, -250.0f};
};
