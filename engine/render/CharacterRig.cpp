/*
 * Turns a state name, a time and a height into the ten mesh matrices of a posed body. Pose takes
 * the limb angle from Swing, builds a root matrix that tilts, lifts or bobs the whole figure, then
 * writes each part as root times its own placement. The shoes are worked out from the finished leg
 * matrices in the output array, so the legs must be written first. Nothing is kept between calls:
 * the same input gives the same pose.
 */
#include "engine/render/CharacterRig.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Proportions as shares of the height.
constexpr float kLegLength = 0.42f;
constexpr float kTorsoLength = 0.33f;
constexpr float kHeadSize = 0.2f;
constexpr float kLimbWidth = 0.1f;
constexpr float kArmLength = 0.32f;
constexpr float kShoulderWidth = 0.17f;
constexpr float kHipWidth = 0.07f;
// Swing amplitudes (degrees) and rates (radians a second).
constexpr float kRunSwing = 45.0f;
constexpr float kRunRate = 11.0f;
constexpr float kIdleSwing = 3.0f;
constexpr float kIdleRate = 2.0f;

// A case-sensitive substring test, so "RunFast" still counts as "Run". A name that holds two
// keywords takes whichever branch is tested first.
bool Is(std::string_view state, std::string_view name) { return state.find(name) != std::string_view::npos; }

// The mesh is scaled, dropped by half its length so its top meets the joint, then rolled and
// pitched about that joint. Moving the drop after the rotations would spin the limb about its
// middle.
Matrix4 Limb(Vector3 joint, float pitchDeg, float rollDeg, float length, float width) {
    Matrix4 m = glm::translate(Matrix4(1.0f), joint);
    m = glm::rotate(m, glm::radians(pitchDeg), vec3::right);
    m = glm::rotate(m, glm::radians(rollDeg), vec3::forward);
    // Hangs down from the joint.
    m = glm::translate(m, Vector3(0.0f, -length * 0.5f, 0.0f));
    // The capsule mesh is 2 tall but 1 across, so the length is halved and the width is not.
    return glm::scale(m, Vector3(width, length * 0.5f, width));
}

}  // namespace

float CharacterRig::Swing(std::string_view state, float seconds) {
    // At 11 radians a second one full swing, forward and back, takes about 0.57 s.
    if (Is(state, "Run") || Is(state, "Walk")) return kRunSwing * std::sin(seconds * kRunRate);
    // Pose sets its own angles for airborne limbs, so this value matters to direct callers of
    // Swing.
    if (Is(state, "Jump") || Is(state, "Fly") || Is(state, "Fall")) return 20.0f;
    if (Is(state, "Die") || Is(state, "Hit")) return 0.0f;
    return kIdleSwing * std::sin(seconds * kIdleRate);
}

void CharacterRig::Pose(std::string_view state, float seconds, float height, Parts& out) {
    const float h = height;
    const float swing = Swing(state, seconds);
    const bool airborne = Is(state, "Jump") || Is(state, "Fly") || Is(state, "Fall");
    const bool cheering = Is(state, "Win") || Is(state, "Dance");
    const bool sliding = Is(state, "Slide");
    // The hip height doubles as the leg length below, which puts straight legs exactly on y = 0.
    const float hip = kLegLength * h;
    const float shoulder = hip + kTorsoLength * h * 0.92f;
    const float lw = kLimbWidth * h;

    Matrix4 root(1.0f);
    if (Is(state, "Die")) {
        // The lift stands before the tilt in the product, so it acts along the untilted up axis.
        root = glm::translate(root, Vector3(0.0f, lw, 0.0f));
        root = glm::rotate(root, glm::radians(-90.0f), vec3::right);
    } else if (sliding) {
        root = glm::rotate(root, glm::radians(-60.0f), vec3::right);
    }
    const float bob = cheering ? 0.05f * h * std::fabs(std::sin(seconds * 6.0f)) : 0.0f;
    root = glm::translate(root, Vector3(0.0f, bob, 0.0f));

    auto part = [&](int i, MeshId mesh, Matrix4 local, RigPaint paint) {
        out[i] = {mesh, root * local, paint};
    };
    const float torsoHalf = kTorsoLength * h * 0.5f;
    part(0, MeshId::Capsule,
         glm::scale(glm::translate(Matrix4(1.0f), Vector3(0, hip + torsoHalf, 0)),
                    Vector3(0.32f * h, torsoHalf, 0.22f * h)),
         RigPaint::Costume);
    // With the hair on top the figure reaches about 0.97 of the height, not the full height.
    const Vector3 headCentre(0.0f, shoulder + kHeadSize * h * 0.62f, 0.0f);
    part(1, MeshId::Sphere, glm::scale(glm::translate(Matrix4(1.0f), headCentre), Vector3(kHeadSize * h)),
         RigPaint::Skin);
    part(2, MeshId::Hemisphere,
         glm::scale(glm::translate(Matrix4(1.0f), headCentre + Vector3(0, 0.01f * h, -0.01f * h)),
                    Vector3(kHeadSize * h * 1.08f)),
         RigPaint::Hair);

    const float armPitch = airborne ? -150.0f : cheering ? 180.0f : -swing;
    const float armRoll = airborne || cheering ? 15.0f : 8.0f;
    part(3, MeshId::Capsule,
         Limb({-kShoulderWidth * h, shoulder, 0}, armPitch, -armRoll, kArmLength * h, lw),
         RigPaint::Costume);
    part(4, MeshId::Capsule,
         Limb({kShoulderWidth * h, shoulder, 0}, airborne || cheering ? armPitch : swing, armRoll,
              kArmLength * h, lw),
         RigPaint::Costume);

    const float legPitch = airborne ? 30.0f : swing;
    part(5, MeshId::Capsule, Limb({-kHipWidth * h, hip, 0}, -legPitch, 0, hip, lw * 1.2f),
         RigPaint::Trousers);
    part(6, MeshId::Capsule, Limb({kHipWidth * h, hip, 0}, airborne ? -10.0f : legPitch, 0, hip, lw * 1.2f),
         RigPaint::Trousers);
    // Shoes ride at the feet of each leg.
    for (int side = 0; side < 2; ++side) {
        // This matrix already contains the root, so sending the shoe through part() would apply
        // the root twice.
        const Matrix4& leg = out[5 + side].local;
        // The capsule's lowest point is y = -1 in mesh space, which lands on the end of the leg.
        const Vector3 foot = Vector3(leg * glm::vec4(0.0f, -1.0f, 0.0f, 1.0f));
        // The lift of 0.3 limb widths is half the shoe's thickness, so its underside is level with
        // the foot.
        Matrix4 shoe = glm::translate(Matrix4(1.0f), foot + Vector3(0, lw * 0.3f, lw * 0.4f));
        out[7 + side] = {MeshId::Cube, glm::scale(shoe, Vector3(lw * 1.3f, lw * 0.6f, lw * 2.0f)),
                         RigPaint::Shoes};
    }
    // A nose, so the facing reads at a glance.
    part(9, MeshId::Sphere,
         glm::scale(glm::translate(Matrix4(1.0f), headCentre + Vector3(0, 0, kHeadSize * h * 0.5f)),
                    Vector3(kHeadSize * h * 0.22f)),
         RigPaint::Skin);
}

}  // namespace engine
