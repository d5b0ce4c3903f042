// The swipe strip, the pad-mode buttons, the joystick wrapper and the nested scroll
// router, each driven by fingers on the interface.
#include <gtest/gtest.h>

#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Debug/P_JoyStickModeToggle.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/UserInput/JoyStickController.h"
#include "Scripts/Gameplay/UserInput/P_DragJumpSlide.h"
#include "Scripts/Gameplay/UserInput/PropogateDrag.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "tests/game/player/input/TouchRig.h"

using namespace touchrig;
using engine::Vector2;

namespace {

// Builds a UI element under the rig's canvas whose coordinates match the finger positions used in
// the tests. Leaving out the Image (hitTarget false) keeps the element from catching fingers
// itself, so a press lands on whatever lies beneath it or reaches it only through another
// component.
RectTransform* Widget(TouchRig& rig, const char* name, Vector2 centre, Vector2 size,
                      bool hitTarget = true) {
    Object& o = rig.world.Create(name, &rig.canvas->transform());
    auto* r = o.AddComponent<RectTransform>();
    // With both anchors on the canvas's lower left corner, anchoredPosition counts from that
    // corner and sizeDelta is the plain size.
    r->anchorMin = r->anchorMax = {0.0f, 0.0f};
    r->anchoredPosition = centre;
    r->sizeDelta = size;
    if (hitTarget) o.AddComponent<engine::Image>();
    return r;
}

// The strip over the lower right of the screen, steering a mover that stands on a floor.
struct SwipeRig : TouchRig {
    // Serves both as the centre of the strip and as the press point of each gesture.
    static constexpr Vector2 kStrip{1700.0f, 300.0f};
    P_DragJumpSlide* strip = nullptr;
    S_PlayerMoveController* mover = nullptr;
    SwipeRig() {
        auto& e = world.engine();
        e.BeginBatch();
        world.Create("Hub").AddComponent<S_GameManager>()->SetPlayerAbleToMove(true);
        Object& floor = world.Create("Floor");
        // A box one unit thick centred at -0.5 has its top at height 0, and the body starts 0.05
        // above it.
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
        Object& body = world.Create("Player");
        body.transform().SetPosition({0.0f, 0.05f, 0.0f});
        auto* controller = body.AddComponent<engine::CharacterController>();
        controller->SetCenter({0.0f, 1.0f, 0.0f});
        mover = body.AddComponent<S_PlayerMoveController>();
        mover->charController = controller;
        mover->layerGround = engine::Layers::Bit(engine::Layers::Default);
        mover->jumpForce = 8.0f;
        mover->gravityScale = 0.5f;
        // With the double jump a jump is allowed even while sliding, so a jump fired by the
        // same gesture as a slide would show.
        mover->SetDoubleJump(true);
        // The strip covers y from 100 to 500, so the largest offset swiped below, 200 up from the
        // centre, just reaches its upper edge.
        strip = Widget(*this, "SwipeStrip", kStrip, {200.0f, 400.0f})
                    ->gameObject()
                    .AddComponent<P_DragJumpSlide>();
        strip->player = mover;
        e.EndBatch();
        // These steps must run before the time scale drops to zero, because the test starts by
        // asserting that the controller is grounded.
        world.PhysicsSteps(10);  // settles on the floor
        // The body then holds still (no physics steps) while the fingers go on.
        engine::Time::SetTimeScale(0.0f);
    }
    // One gesture through the given vertical offsets from the press point.
    void Swipe(std::initializer_list<float> offsets) {
        Down(0, kStrip);
        float last = 0.0f;
        // Each offset counts from the press point, not from the previous one: {-15, 40} moves 15
        // down and then 55 up. The last offset is kept so that the finger lifts where it stopped
        // and the release adds no movement.
        for (float dy : offsets) Move(0, kStrip + Vector2(0.0f, last = dy));
        Up(0, kStrip + Vector2(0.0f, last));
    }
};

}  // namespace

TEST(P_DragJumpSlide, ASwipeFiresOnceAndExactlyTenPixelsFiresNothing) {
    SwipeRig rig;
    ASSERT_TRUE(rig.mover->charController->isGrounded());
    rig.Swipe({10.0f});
    rig.Swipe({-10.0f});
    EXPECT_FALSE(rig.mover->isJumping);
    EXPECT_FALSE(rig.mover->isSlide);
    // The total is back at zero after release, so two short swipes cannot add up to one action.
    EXPECT_EQ(rig.strip->y, 0.0f);

    // Down past ten pixels slides; going up in the same gesture jumps no more.
    rig.Swipe({-15.0f, 40.0f, 200.0f});
    EXPECT_TRUE(rig.mover->isSlide);
    EXPECT_FALSE(rig.mover->isJumping);
    // Cleared by the release; while it stayed set, the next gesture could not fire.
    EXPECT_FALSE(rig.strip->isAction);

    // The drag adds up over the gesture: 10, then one pixel more jumps.
    rig.Swipe({10.0f, 11.0f, 60.0f});
    EXPECT_TRUE(rig.mover->isJumping);
    EXPECT_EQ(rig.strip->y, 0.0f);
    // The strip keeps its fingers away from the camera area.
    EXPECT_TRUE(rig.turns.empty());
}

TEST(P_JoyStickModeToggle, TheModeButtonsSwitchThePadAndTheFourWayOneClicks) {
    TouchRig rig;
    auto& audioObject = rig.world.Create("Audio");
    // The source sits on the audio manager's object, and its isPlaying tells the test whether a
    // click was played.
    auto* source = audioObject.AddComponent<engine::AudioSource>();
    auto* audio = audioObject.AddComponent<S_AudioManagerGame>();
    audio->commonAudio = {
        rig.world.engine().GetSubsystem<engine::Audio>().bank().Find("popupscreen")};

    auto* toggle = rig.world.Create("PadMode").AddComponent<P_JoyStickModeToggle>();
    toggle->_touchPad = rig.pad;
    Object& dpadButton = Widget(rig, "DPadMode", {1700, 900}, {120, 80})->gameObject();
    // The argument becomes the pad's zeroRadius, as the checks after each press show.
    dpadButton.AddComponent<engine::Button>()->AddListener([toggle] { toggle->ToggleDpad(30); });
    Object& freeButton = Widget(rig, "FreeMode", {1700, 780}, {120, 80})->gameObject();
    freeButton.AddComponent<engine::Button>()->AddListener([toggle] { toggle->ToggleNormal(5); });
    rig.Hold();

    // The silent button goes first: once the four-way button has started the clip, a check for
    // silence would prove nothing.
    rig.Down(0, {1700, 780});
    rig.Up(0, {1700, 780});
    EXPECT_EQ(rig.pad->type, TouchPadType::Normal);
    EXPECT_FLOAT_EQ(rig.pad->zeroRadius, 5.0f);
    EXPECT_FALSE(source->isPlaying());

    rig.Down(0, {1700, 900});
    rig.Up(0, {1700, 900});
    EXPECT_EQ(rig.pad->type, TouchPadType::DPad);
    EXPECT_FLOAT_EQ(rig.pad->zeroRadius, 30.0f);
    EXPECT_TRUE(source->isPlaying());

    // The new dead zone and the snapping are in play at once.
    rig.Down(1, kPadCentre);
    // The distance is about 28.3, inside the new radius of 30 but well outside the 5 set by the
    // other button.
    rig.Move(1, kPadCentre + Vector2(20, 20));
    EXPECT_EQ(rig.LastMove(), Vector2(0, 0));
    // About 98 pixels out and closer to up than to left, so the direction snaps to (0, 1).
    rig.Move(1, kPadCentre + Vector2(-40, 90));
    EXPECT_EQ(rig.LastMove(), Vector2(0, 1));
}

TEST(JoyStickController, TheJoystickFollowsTheFingerAndLetsGoWhenDisabledOrPaused) {
    TouchRig rig;
    auto& e = rig.world.engine();
    e.BeginBatch();
    RectTransform* area = Widget(rig, "JoystickArea", {300, 300}, {500, 500});
    // The ring starts away from the press point and has no Image, so the area takes the finger and
    // the ring has to be moved to it.
    RectTransform* ring = Widget(rig, "Joystick", {200, 200}, {200, 200}, /*hitTarget=*/false);
    auto* stick = ring->gameObject().AddComponent<engine::Joystick>();
    auto* wrapper = area->gameObject().AddComponent<JoyStickController>();
    wrapper->JoyStickMain = &ring->gameObject();
    e.EndBatch();
    // JoyStickMain was set inside the batch, and the wrapper must have found its joystick, rect
    // and canvas as soon as the batch ends, with no frame in between.
    ASSERT_EQ(wrapper->_mJoyStick, stick);
    ASSERT_EQ(wrapper->JoyStickRect, ring);
    EXPECT_EQ(wrapper->_mCanvas, rig.canvas->GetComponent<engine::Canvas>());
    EXPECT_TRUE(stick->onDrag);

    // Starts at a value the stick cannot produce, so the zero expected after the press must really
    // have been published.
    Vector2 published(-9.0f);
    JoyStickController::OnChangeMoveInput.Set(wrapper, [&](Vector2 v) { published = v; });
    rig.Down(0, {350, 320});
    EXPECT_TRUE(wrapper->isTouch);
    EXPECT_EQ(ring->screenRect().center(), Vector2(350, 320));
    EXPECT_EQ(published, Vector2(0, 0));
    // The finger is (60, 80) from the ring's new centre, a length of 100, which gives the
    // direction (0.6, 0.8).
    rig.Move(0, {410, 400});
    EXPECT_NEAR(published.x, 0.6f, 1e-4f);
    EXPECT_NEAR(published.y, 0.8f, 1e-4f);
    // The finger stays put, so the snapped value has to come out of the held frame. Each axis
    // snaps separately: 0.6 and 0.8 both become 1, and the result is not scaled back to unit
    // length.
    stick->snapX = stick->snapY = true;
    rig.Hold();
    EXPECT_EQ(published, Vector2(1, 1));

    // Disabled with the finger still down, so the direction must reset without waiting for the
    // release that follows.
    wrapper->SetEnabled(false);
    EXPECT_EQ(stick->direction(), Vector2(0, 0));
    rig.Up(0, {410, 400});

    wrapper->SetEnabled(true);
    rig.Down(0, {200, 200});
    rig.Move(0, {200, 300});
    EXPECT_EQ(published, Vector2(0, 1));
    // The finger is down here too; pausing has to end the touch by itself, as no release is sent.
    e.SetApplicationPaused(true);
    EXPECT_FALSE(wrapper->isTouch);
    EXPECT_EQ(stick->direction(), Vector2(0, 0));
    // The event is static and its callback refers to the local variable above, so it must be
    // cleared before the test returns.
    JoyStickController::OnChangeMoveInput.Clear();
}

TEST(PropogateDrag, TheFirstMovementDecidesWhichScrollViewTakesTheGesture) {
    // Counts the drags passed on to the snapping component, which should get those of horizontal
    // gestures only.
    struct Pager : engine::PointerEventReceiver {
        int drags = 0;
        void OnDrag(engine::PointerEventData&) override { ++drags; }
    };
    TouchRig rig;
    RectTransform* page = Widget(rig, "Page", {1400, 500}, {600, 600});
    auto* router = page->gameObject().AddComponent<PropogateDrag>();
    // The view scrolls its own object, which starts at (0, 0), so anchoredPosition reads directly
    // as the distance dragged. Having no Image, it gets its drags only through the router on the
    // page.
    auto makeView = [&](const char* name, bool horizontal) {
        RectTransform* content = Widget(rig, name, {0, 0}, {10, 10}, false);
        auto* view = content->gameObject().AddComponent<engine::ScrollRect>();
        view->content = content;
        view->horizontal = horizontal;
        view->vertical = !horizontal;
        return view;
    };
    engine::ScrollRect* across = makeView("Across", true);
    engine::ScrollRect* down = makeView("Down", false);
    auto* pager = rig.world.Create("Snap").AddComponent<Pager>();
    router->horizontalScrollView = across;
    router->verticalScrollView = down;
    router->scrollSnapRect = pager;
    rig.Hold();

    rig.Down(0, {1400, 500});
    // The first step is (30, 5), mostly sideways, and picks the horizontal view. The second, (20,
    // 25), is steeper but does not change the choice. The view ends at 50, so the deciding step
    // counts as well, and the vertical part is dropped.
    rig.Move(0, {1430, 505});
    rig.Move(0, {1450, 530});
    rig.Up(0, {1450, 530});
    EXPECT_TRUE(router->isDragHorizontal);
    EXPECT_EQ(across->content->anchoredPosition, Vector2(50, 0));
    EXPECT_EQ(down->content->anchoredPosition, Vector2(0, 0));
    EXPECT_EQ(pager->drags, 2);

    rig.Down(0, {1400, 500});
    // The mirror case: (5, 30) picks the vertical view, and the flatter (40, 30) after it stays
    // there, giving 30 + 30 = 60. The horizontal view and the pager keep their earlier values.
    rig.Move(0, {1405, 530});
    rig.Move(0, {1445, 560});
    rig.Up(0, {1445, 560});
    EXPECT_FALSE(router->isDragHorizontal);
    EXPECT_EQ(across->content->anchoredPosition, Vector2(50, 0));
    EXPECT_EQ(down->content->anchoredPosition, Vector2(0, 60));
    EXPECT_EQ(pager->drags, 2);

    // Another list can take the vertical gestures.
    engine::ScrollRect* other = makeView("Other", false);
    // The replacement takes over completely: the new list moves by 40 while the former one stays
    // at 60.
    router->SetVerticalScroll(other);
    rig.Down(0, {1400, 500});
    rig.Move(0, {1400, 540});
    rig.Up(0, {1400, 540});
    EXPECT_EQ(other->content->anchoredPosition, Vector2(0, 40));
    EXPECT_EQ(down->content->anchoredPosition, Vector2(0, 60));
}
