#pragma once
// A test course around the real player prefab: flat ground, a tall block to walk off,
// a gap, ledges (one with a dead zone on its face, one whose top is at world height 0),
// a climbable wall, a low bar to slide under, a moving platform, fans, a jump pad and an
// interactable item, each at its own station along X so that tests start the player where
// they need it. The player is driven as a person drives it: fingers on the movement pad
// and the camera area, taps on the controls, all through the engine's input.
#include <string>

#include "Scenes/PlayerPrefab.h"
#include "Scripts/Gameplay/Items/S_Iinteractive.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestWorld.h"
#include "support/PlayerHands.h"

namespace engine {
class Button;
}
class S_FlyPlayer;
class S_GameManager;
class S_AudioManagerGame;

namespace course {

// Where each station's start stands (the player's feet).
struct Station {
    static constexpr float Open = 0.0f;         // flat ground, nothing ahead
    static constexpr float Tower = 40.0f;       // on a block 12 high; its edge 6 ahead
    static constexpr float Gap = 80.0f;         // on a block 2 high; a 6 wide gap 6 ahead
    static constexpr float Ledge = 120.0f;      // a ledge 4.6 high, its face 4 ahead
    static constexpr float DeadLedge = 160.0f;  // the same ledge with a dead zone on its face
    static constexpr float Wall = 200.0f;       // a climbable wall, its face 3 ahead
    static constexpr float Bar = 240.0f;        // a bar 1.9 above the ground, 6 ahead
    static constexpr float Platform = 280.0f;   // standing on a platform sliding along X
    static constexpr float Fan = 320.0f;        // a fan blowing up, its volume 4 ahead
    static constexpr float WeakFan = 360.0f;    // a fan of strength 0.6 blowing along +X
    static constexpr float Fans = 400.0f;       // two overlapping fans blowing along +X
    static constexpr float Pad = 440.0f;        // a jump pad 4 ahead
    // An item at head height 4 ahead, and one to tap ahead on the right.
    static constexpr float Item = 480.0f;
    // A pit whose ledge top lies exactly at world height 0; the pit floor is 4.6 lower.
    static constexpr float ZeroLedge = 520.0f;
    // A fan blowing down that runs 5 s and rests 2 s; the start stands inside it.
    static constexpr float CyclingFan = 560.0f;
};

// Counts its uses: the player's interaction probe calls it.
class CountingItem : public engine::Component, public S_Iinteractive {
public:
    int uses = 0;
    std::vector<std::int64_t> stepsUsed;
    void ActionInteract() override;
};

class PlayerCourse {
public:
    // The course, then the player standing at (stationX, y, z) facing +Z.
    explicit PlayerCourse(float stationX, float y = 0.0f, float z = 0.0f);

    engine::testing::TestWorld world;
    engine::Engine& engine = world.engine();
    engine::InputSystem& input = engine.GetSubsystem<engine::InputSystem>();
    S_GameManager* hub = nullptr;
    S_AudioManagerGame* audio = nullptr;
    PlayerPrefab player;

    engine::Object* platform = nullptr;
    S_FlyPlayer* fan = nullptr;
    S_FlyPlayer* weakFan = nullptr;
    S_FlyPlayer* fanA = nullptr;
    S_FlyPlayer* fanB = nullptr;
    S_FlyPlayer* jumpPad = nullptr;
    S_FlyPlayer* cyclingFan = nullptr;
    CountingItem* item = nullptr;
    CountingItem* clickItem = nullptr;

    // --- the player's hands ---
    // Thumb down on the movement pad, then pushed toward (x, y) (a unit direction of the
    // pad: (0, 1) runs away from the camera). Held until released.
    void Stick(engine::Vector2 direction);
    void ReleaseStick();
    // A second finger drags on the camera area by `pixels` over `frames` frames, then lifts.
    void DragCamera(engine::Vector2 pixels, int frames);
    // Taps a control: finger down on it, lifted the next frame.
    void Tap(const engine::Button* control);
    // Taps the screen where a point of the world is seen, with the first finger.
    void TapWorld(engine::Vector3 point);
    // A vertical swipe on the swipe strip of `pixels` (positive up).
    void Swipe(float pixels);

    // --- reading the world ---
    engine::Vector3 Feet() const;
    float gra() const;
    // Frames until the predicate holds, at most `budget`.
    template <class P>
    bool Until(P predicate, int budget = 600) {
        return world.FramesUntil(predicate, budget);
    }
    // Frames until the body stands on something again after leaving it.
    bool UntilLanded(int budget = 600);

    // A solid box; tests add their own pieces with it (physics takes them in at the next step).
    engine::Object& Box(const std::string& name, engine::Vector3 center, engine::Vector3 size,
                        int layer, engine::Transform* parent = nullptr);

private:
    void BuildCourse(engine::Transform* mainScene);
    S_FlyPlayer& Launcher(const std::string& name, engine::Vector3 center, engine::Vector3 size,
                          engine::Vector3 direction, engine::Transform* parent);

    PlayerHands hands_{world, input};
};

}  // namespace course
