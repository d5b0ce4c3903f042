/*
 * Builds a test course of separate stations along the x axis and drives a real player prefab
 * through it with simulated fingers. The constructor makes the course, hub and sound first, then
 * the player wired to them, and runs three frames so that a test starts with the body at rest. The
 * input methods advance the world themselves or hand over to the shared hands_, and the reading
 * methods return the player's state. Station heights and distances are fixed numbers that tests
 * depend on, so moving a box changes what they measure.
 */
#include "scenario/player/PlayerCourse.h"

#include "Scenes/GameLayers.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/Items/S_FlyPlayer.h"
#include "Scripts/Gameplay/UserInput/P_DragJumpSlide.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/S_ConstName.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

using engine::Vector2;
using engine::Vector3;

namespace course {

// Notes how often the item was used and in which physics steps, so a test can tell one use per
// step from several.
void CountingItem::ActionInteract() {
    ++uses;
    // Rounded, because the quotient of two floating-point times can land just under the whole
    // number: 2.9999 must count as step 3, and cutting it off would give 2.
    stepsUsed.push_back(static_cast<std::int64_t>(
        std::llround(engine().time().fixedTime / engine().time().fixedDeltaTime)));
}

// The order matters: the layers are defined before a box uses them, and the hub and the sound
// exist before the player is wired to them. It all happens in one batch, closed before the first
// frame.
PlayerCourse::PlayerCourse(float stationX, float y, float z) {
    GameLayers::Define();
    engine.BeginBatch();
    engine::Object& root = engine.CreateObject(S_ConstName::MainScene);
    BuildCourse(&root.transform());

    hub = S_GameManager::Instance();
    hub->SetPlayerAbleToMove(true);

    engine::Object& sound = engine.CreateObject("Audio");
    sound.AddComponent<engine::AudioSource>();
    audio = sound.AddComponent<S_AudioManagerGame>();
    audio->AudioSource = sound.AddComponent<engine::AudioSource>();
    for (const engine::AudioClip* clip : engine.GetSubsystem<engine::Audio>().bank().Clips())
        audio->commonAudio.push_back(clip);

    PlayerPrefabOptions options;
    options.position = Vector3(stationX, y, z);
    options.mainScene = &root.transform();
    player = PlayerPrefab::Build(engine, options);
    player.WireHub(*hub);
    player.WireAudio(*audio);
    engine.EndBatch();
    // Let everything start and the body settle on the ground.
    world.Frames(3);
}

// Makes a solid box from its middle and full size. The floor, centred at y -0.5 with a height of
// 1, thus has its top at 0. Callers that want a volume to walk into switch the collider to a
// trigger afterwards.
engine::Object& PlayerCourse::Box(const std::string& name, Vector3 center, Vector3 size, int layer,
                                  engine::Transform* parent) {
    engine::Object& o = engine.CreateObject(name, parent);
    o.transform().SetPosition(center);
    o.SetLayer(layer);
    o.AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
}

// Makes a trigger that pushes along the line from its Start child to its Finish child. Start stays
// at the box's middle and Finish is set off by direction, so direction also fixes their distance.
// The caller still has to set typeFly.
S_FlyPlayer& PlayerCourse::Launcher(const std::string& name, Vector3 center, Vector3 size,
                                    Vector3 direction, engine::Transform* parent) {
    engine::Object& o = Box(name, center, size, engine::Layers::Default, parent);
    auto* volume = o.GetComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    engine::Object& from = engine.CreateObject(name + "Start", &o.transform());
    engine::Object& to = engine.CreateObject(name + "Finish", &o.transform());
    to.transform().SetLocalPosition(direction);
    auto* fly = o.AddComponent<S_FlyPlayer>();
    fly->start = &from.transform();
    fly->Finish = &to.transform();
    fly->coll = volume;
    return *fly;
}

void PlayerCourse::BuildCourse(engine::Transform* root) {
    const int ground = GameLayers::Ground;
    // Covers x from -20 to 500 and z from -20 to 50; stations outside that range need a floor of
    // their own.
    Box("Floor", {240.0f, -0.5f, 15.0f}, {520.0f, 1.0f, 70.0f}, ground, root);
    Box("FloorEast", {Station::CyclingFan, -0.5f, 15.0f}, {30.0f, 1.0f, 70.0f}, ground, root);

    Box("Tower", {Station::Tower, 6.0f, 0.0f}, {10.0f, 12.0f, 12.0f}, ground, root);

    // The near block ends at z 6 and the far one begins at z 12, which leaves a gap of 6 between
    // two tops at y 2.
    Box("GapNear", {Station::Gap, 1.0f, 0.0f}, {10.0f, 2.0f, 12.0f}, ground, root);
    Box("GapFar", {Station::Gap, 1.0f, 18.0f}, {10.0f, 2.0f, 12.0f}, ground, root);

    // Stands on the floor with its top at 4.6 and its front face at z 4.
    Box("Ledge", {Station::Ledge, 2.3f, 9.0f}, {10.0f, 4.6f, 10.0f}, ground, root);

    Box("DeadLedge", {Station::DeadLedge, 2.3f, 9.0f}, {10.0f, 4.6f, 10.0f}, ground, root);
    // A thin layer from z 3.6 to 4, right against the ledge's front face and as high as the ledge,
    // so the player meets it before the wall.
    engine::Object& dead =
        Box("DeadZone", {Station::DeadLedge, 2.3f, 3.8f}, {10.0f, 4.6f, 0.4f}, ground, root);
    dead.tag = S_ConstName::DeadZone;
    dead.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);

    Box("ClimbWall", {Station::Wall, 4.0f, 8.0f}, {10.0f, 8.0f, 10.0f}, GameLayers::Clamb, root);

    // Its underside is at y 1.9, which is the height left free above the floor.
    Box("LowBar", {Station::Bar, 2.45f, 7.0f}, {10.0f, 1.1f, 2.0f}, ground, root);

    platform = &Box("Platform", {Station::Platform, 0.5f, 0.0f}, {4.0f, 1.0f, 4.0f},
                    GameLayers::Obstacle, root);
    // Goes 8 units in 4 s and back again. The linear ease keeps the speed at 2 units a second, so
    // a test can work out where the platform is.
    engine::TweenService::Current()
        .MoveTo(platform->transform(), {Station::Platform + 8.0f, 0.5f, 0.0f}, 4.0f)
        .WithEase(engine::Ease::Linear)
        .WithLoops(engine::kInfiniteLoops, engine::LoopMode::Yoyo);

    fan = &Launcher("Fan", {Station::Fan, 5.0f, 6.0f}, {4.0f, 10.0f, 4.0f}, {0.0f, 10.0f, 0.0f},
                    root);
    fan->typeFly = typeFly::Fly;

    weakFan = &Launcher("WeakFan", {Station::WeakFan, 3.0f, 6.0f}, {8.0f, 6.0f, 8.0f},
                        {10.0f, 0.0f, 0.0f}, root);
    weakFan->typeFly = typeFly::Fly;
    weakFan->powMove = 0.6f;

    // The two fans push in opposite directions and overlap from z 6 to 7, so a player in that
    // strip is inside both.
    fanA = &Launcher("FanA", {Station::Fans, 3.0f, 4.0f}, {8.0f, 6.0f, 6.0f}, {10.0f, 0.0f, 0.0f},
                     root);
    fanA->typeFly = typeFly::Fly;
    fanB = &Launcher("FanB", {Station::Fans, 3.0f, 9.0f}, {8.0f, 6.0f, 6.0f}, {-10.0f, 0.0f, 0.0f},
                     root);
    fanB->typeFly = typeFly::Fly;

    jumpPad = &Launcher("JumpPad", {Station::Pad, 0.25f, 6.0f}, {4.0f, 0.5f, 4.0f},
                        {0.0f, 1.0f, 0.0f}, root);
    jumpPad->typeFly = typeFly::Jump;

    // Hangs with its underside at y 2, above the floor.
    engine::Object& thing =
        Box("Item", {Station::Item, 2.5f, 4.5f}, {2.0f, 1.0f, 1.0f}, GameLayers::Item, root);
    thing.tag = S_ConstName::Item;
    item = thing.AddComponent<CountingItem>();
    engine::Object& button = Box("ClickItem", {Station::Item + 2.0f, 1.5f, 5.0f},
                                 {1.0f, 1.0f, 1.0f}, GameLayers::Item, root);
    button.tag = S_ConstName::ItemClick;
    clickItem = button.AddComponent<CountingItem>();

    // Blowing down, so the player it pushes stays inside it.
    cyclingFan = &Launcher("CyclingFan", {Station::CyclingFan, 3.0f, 0.0f}, {8.0f, 6.0f, 8.0f},
                           {0.0f, -10.0f, 0.0f}, root);
    cyclingFan->typeFly = typeFly::Fly;
    cyclingFan->isDelay = true;

    // The pit's floor is at y -4.6 and the ledge standing on it rises 4.6, so the ledge's top is
    // exactly at y 0.
    Box("PitFloor", {Station::ZeroLedge, -5.1f, 0.0f}, {10.0f, 1.0f, 30.0f}, ground, root);
    Box("ZeroLedge", {Station::ZeroLedge, -2.3f, 9.0f}, {10.0f, 4.6f, 10.0f}, ground, root);
}

// --- hands ---

void PlayerCourse::Stick(Vector2 direction) {
    hands_.Stick(direction);
}

void PlayerCourse::ReleaseStick() {
    hands_.ReleaseStick();
}

// Spreads the drag evenly over the given frames and takes two more for touching down and lifting.
// It has its own finger number, apart from those of TapWorld and Swipe. With 0 frames the loop is
// skipped, so nothing is divided and nothing moves.
void PlayerCourse::DragCamera(Vector2 pixels, int frames) {
    Vector2 at(1300.0f, 600.0f);
    input.Finger(1, engine::FingerAction::Down, at);
    world.Frames(1);
    for (int i = 0; i < frames; ++i) {
        at += pixels / static_cast<float>(frames);
        input.Finger(1, engine::FingerAction::Move, at);
        world.Frames(1);
    }
    input.Finger(1, engine::FingerAction::Up, at);
    world.Frames(1);
}

void PlayerCourse::Tap(const engine::Button* control) {
    hands_.Tap(control);
}

void PlayerCourse::TapWorld(Vector3 point) {
    // The point is turned into pixels once, with the camera as it stands now, and the finger lifts
    // at that same pixel even if the view moves in the frame between.
    const engine::Vector3 at = player.camera->WorldToScreenPoint(point);
    input.Finger(0, engine::FingerAction::Down, Vector2(at.x, at.y));
    world.Frames(1);
    input.Finger(0, engine::FingerAction::Up, Vector2(at.x, at.y));
    world.Frames(1);
}

void PlayerCourse::Swipe(float pixels) {
    const auto* rect = player.swipeStrip->GetComponent<engine::RectTransform>();
    Vector2 at = rect->screenRect().center();
    input.Finger(3, engine::FingerAction::Down, at);
    world.Frames(1);
    const int steps = 6;
    for (int i = 0; i < steps; ++i) {
        // A sixth of the way each frame: a swipe of 300 moves 50 a frame, and a negative length
        // goes the other way.
        at.y += pixels / steps;
        input.Finger(3, engine::FingerAction::Move, at);
        world.Frames(1);
    }
    input.Finger(3, engine::FingerAction::Up, at);
    world.Frames(1);
}

// --- reading ---

Vector3 PlayerCourse::Feet() const {
    return player.body->transform().position();
}

float PlayerCourse::gra() const {
    return player.data->gra;
}

bool PlayerCourse::UntilLanded(int budget) {
    S_PlayerMoveController* mover = player.playerMove;
    const engine::CharacterController* cc = player.characterController;
    // First off the ground, then on it again with the jump over.
    if (!Until([&] { return !cc->isGrounded(); }, budget)) return false;
    // The budget counts for each wait separately, so the call can take up to twice as many frames.
    // Without the first wait, a call made just before take-off would return at once.
    return Until([&] { return cc->isGrounded() && !mover->isJumping; }, budget);
}

}  // namespace course
