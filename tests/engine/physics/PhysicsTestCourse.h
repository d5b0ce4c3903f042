#pragma once
// A small obstacle course for the physics tests, laid out in lanes along +Z so each
// piece can be tried alone: ground, a low and a high step, a walkable and a steep
// slope, a wall, thin pieces, a ledge, a low bar, a moving platform and trigger
// volumes on several layers. Plus the little components the tests drive it with.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/TestWorld.h"

namespace physicstest {

using engine::Object;
using engine::Quaternion;
using engine::Vector3;

// Counts the contacts its object hears about, by the other object's name.
class Recorder : public engine::Component {
public:
    struct Event {
        std::string kind;
        std::string other;
    };
    std::vector<Event> events;

    void OnTriggerEnter(engine::Collider& other) override {
        events.push_back({"enter", other.gameObject().name});
    }
    void OnTriggerExit(engine::Collider& other) override {
        events.push_back({"exit", other.gameObject().name});
    }
    void OnCollisionEnter(const engine::Collision& c) override {
        events.push_back({"collision", c.gameObject().name});
        lastCollision = c;
    }
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override {
        events.push_back({"hit", hit.gameObject().name});
    }
    int Count(const std::string& kind, const std::string& other = {}) const {
        int n = 0;
        for (const Event& e : events)
            if (e.kind == kind && (other.empty() || e.other == other)) ++n;
        return n;
    }
    engine::Collision lastCollision;
};

// Walks its controller each physics step: a planar velocity plus its own gravity,
// the way the game's movers do.
class Walker : public engine::Component {
public:
    engine::CharacterController* controller = nullptr;
    Vector3 velocity{0.0f};
    float gravity = -20.0f;
    float verticalSpeed = 0.0f;
    bool active = true;

    void FixedUpdate() override {
        if (!active || !controller) return;
        const float dt = engine::Time::deltaTime();
        verticalSpeed = controller->isGrounded() ? -2.0f : verticalSpeed + gravity * dt;
        controller->Move(Vector3(velocity.x, verticalSpeed, velocity.z) * dt);
    }
};

constexpr int kTriggerLayerA = 8;
constexpr int kTriggerLayerB = 9;
constexpr int kTriggerLayerC = 10;
constexpr int kGroundLayer = 3;

inline Object& Box(engine::testing::TestWorld& w, const std::string& name, Vector3 center,
                   Vector3 size, Quaternion rotation = engine::IdentityRotation(),
                   int layer = kGroundLayer, bool trigger = false) {
    Object& o = w.Create(name);
    o.SetLayer(layer);
    o.transform().SetPositionAndRotation(center, rotation);
    auto* box = o.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
}

// A plank whose top face starts at (x, 0, zStart) and rises towards +Z.
inline Object& Ramp(engine::testing::TestWorld& w, const std::string& name, float x, float zStart,
                    float degrees, float length = 12.0f, float width = 4.0f) {
    const Quaternion tilt = engine::AngleAxis(-degrees, engine::vec3::right);
    const Vector3 along = tilt * engine::vec3::forward;
    const Vector3 up = tilt * engine::vec3::up;
    const float thickness = 0.5f;
    const Vector3 topCenter = Vector3(x, 0.0f, zStart) + along * (length * 0.5f);
    return Box(w, name, topCenter - up * (thickness * 0.5f), {width, thickness, length}, tilt);
}

struct Course {
    static constexpr float kLowStep = 0.2f;
    static constexpr float kHighStep = 0.6f;
    static constexpr float kStepZ = 5.0f;  // near face of the steps, the wall, the bar

    // Lanes (x of each lane's middle).
    static constexpr float kLowStepLane = 0.0f;
    static constexpr float kHighStepLane = 10.0f;
    static constexpr float kGentleLane = 20.0f;
    static constexpr float kSteepLane = 30.0f;
    static constexpr float kWallLane = 40.0f;
    static constexpr float kThinLane = 50.0f;
    static constexpr float kLedgeLane = 60.0f;
    static constexpr float kBarLane = 70.0f;
    static constexpr float kPlatformLane = 80.0f;
    static constexpr float kTriggerLane = 90.0f;
    static constexpr float kNearOffsetLane = 100.0f;  // a step just under the step offset
    static constexpr float kPastOffsetLane = 110.0f;  // a step just over it
    static constexpr float kNearOffsetStep = 0.28f;
    static constexpr float kPastOffsetStep = 0.4f;
    static constexpr float kBarBottom = 1.3f;

    explicit Course(engine::testing::TestWorld& w) {
        ground = &Box(w, "Ground", {45, -0.5f, 20}, {200, 1, 100});
        Box(w, "LowStep", {kLowStepLane, kLowStep * 0.5f, kStepZ + 2}, {4, kLowStep, 4});
        Box(w, "HighStep", {kHighStepLane, kHighStep * 0.5f, kStepZ + 2}, {4, kHighStep, 4});
        Box(w, "NearStep", {kNearOffsetLane, kNearOffsetStep * 0.5f, kStepZ + 2},
            {4, kNearOffsetStep, 4});
        Box(w, "PastStep", {kPastOffsetLane, kPastOffsetStep * 0.5f, kStepZ + 2},
            {4, kPastOffsetStep, 4});
        Ramp(w, "GentleSlope", kGentleLane, kStepZ, 30.0f);
        Ramp(w, "SteepSlope", kSteepLane, kStepZ, 60.0f);
        wall = &Box(w, "Wall", {kWallLane, 1.5f, kStepZ + 0.25f}, {10, 3, 0.5f});
        thinWall = &Box(w, "ThinWall", {kThinLane, 1.5f, kStepZ + 0.05f}, {10, 3, 0.1f});
        thinFloor = &Box(w, "ThinFloor", {kThinLane, 10.0f, -10.0f}, {10, 0.1f, 10});
        Box(w, "Ledge", {kLedgeLane, 0.75f, kStepZ + 5}, {4, 1.5f, 10});
        bar = &Box(w, "LowBar", {kBarLane, kBarBottom + 0.25f, kStepZ + 0.5f}, {4, 0.5f, 1});

        platform = &Box(w, "Platform", {kPlatformLane, 0.75f, 0}, {4, 0.5f, 4});
        platformBody = platform->AddComponent<engine::Rigidbody>();
        platformBody->SetIsKinematic(true);

        triggerA = &Box(w, "TriggerA", {kTriggerLane, 1.5f, 5}, {4, 3, 1},
                        engine::IdentityRotation(), kTriggerLayerA, true);
        triggerB = &Box(w, "TriggerB", {kTriggerLane, 1.5f, 10}, {4, 3, 1},
                        engine::IdentityRotation(), kTriggerLayerB, true);
        triggerC = &Box(w, "TriggerC", {kTriggerLane, 1.5f, 15}, {4, 3, 1},
                        engine::IdentityRotation(), kTriggerLayerC, true);
        for (Object* t : {triggerA, triggerB, triggerC}) t->AddComponent<Recorder>();
    }

    Object* ground = nullptr;
    Object* wall = nullptr;
    Object* thinWall = nullptr;
    Object* thinFloor = nullptr;
    Object* bar = nullptr;
    Object* platform = nullptr;
    engine::Rigidbody* platformBody = nullptr;
    Object* triggerA = nullptr;
    Object* triggerB = nullptr;
    Object* triggerC = nullptr;
};

// A standing character: a controller of height 2 and radius 0.5 whose feet are at
// the object's origin, with a walker and a recorder.
struct Character {
    Character(engine::testing::TestWorld& w, Vector3 feet, const std::string& name = "Player") {
        object = &w.Create(name);
        object->transform().SetPosition(feet);
        controller = object->AddComponent<engine::CharacterController>();
        controller->SetCenter({0, 1, 0});
        walker = object->AddComponent<Walker>();
        walker->controller = controller;
        recorder = object->AddComponent<Recorder>();
    }
    Vector3 feet() const { return object->transform().position(); }

    Object* object = nullptr;
    engine::CharacterController* controller = nullptr;
    Walker* walker = nullptr;
    Recorder* recorder = nullptr;
};

}  // namespace physicstest
