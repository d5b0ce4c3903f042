/*
 * Checks S_ButtonScale with simulated finger input: the button shrinks while held, grows back
 * after release, still reports clicks and plays the kit's click sound. Press() and Release() queue
 * a finger event and run one frame, so input, scaling and sound have all reacted when they return.
 * The sound is observed through the idle count of the KitAudioScene pool.
 */
#include <gtest/gtest.h>

#include "API/Sound/Script/S_ButtonScale.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/audio/KitAudioScene.h"

namespace {

// A press-scaling button at (200, 200) on a canvas at its reference size, beside the
// kit audio manager.
struct ButtonScene : KitAudioScene {
    engine::InputSystem* input = nullptr;
    S_ButtonScale* button = nullptr;
    int clicks = 0;

    void BuildButton(float zoomSpeed = 0.5f) {
        // A single player makes the idle count a plain yes or no: 0 while a click sounds, 1
        // otherwise.
        Build([](S_AudioManager& m) { m.defaultAudioItemAmout = 1; });
        input = &world.engine().GetSubsystem<engine::InputSystem>();
        world.engine().GetSubsystem<engine::EventSystem>();
        engine::Object& canvas = world.Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        engine::Object& b = world.Create("ButtonPlay", &canvas.transform());
        auto* rect = b.AddComponent<engine::RectTransform>();
        // Both anchors sit at the canvas corner, so the position is measured from there and the
        // finger at (200, 200) lands on the button.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = {200, 200};
        rect->sizeDelta = {160, 80};
        b.AddComponent<engine::Image>();
        button = b.AddComponent<S_ButtonScale>();
        button->zoomSpeed = zoomSpeed;
        button->AddListener([this] { ++clicks; });
    }
    void Press() {
        input->Finger(0, engine::FingerAction::Down, {200, 200});
        world.Frames(1);
    }
    void Release() {
        input->Finger(0, engine::FingerAction::Up, {200, 200});
        world.Frames(1);
    }
    float Scale() const { return button->transform().localScale().x; }
};

}  // namespace

TEST(S_ButtonScale, ShrinksTowardsNinetyPercentWhilePressedAndGrowsBackOnRelease) {
    ButtonScene s;
    s.BuildButton();
    s.Press();
    EXPECT_TRUE(s.button->isPressed);
    // Each frame covers the zoomSpeed share of the distance left to the target. With 0.5 and a
    // target of 0.9 the scale goes 1, 0.95, 0.925 and so on, closing in without overshooting.
    EXPECT_NEAR(s.Scale(), 0.95f, 1e-5f) << "half the way in the press frame";
    s.world.Frames(1);
    EXPECT_NEAR(s.Scale(), 0.925f, 1e-5f);
    s.world.Frames(20);
    EXPECT_NEAR(s.Scale(), 0.9f, 1e-4f);
    EXPECT_NEAR(s.button->transform().localScale().y, 0.9f, 1e-4f);

    s.Release();
    EXPECT_FALSE(s.button->isPressed);
    EXPECT_EQ(s.clicks, 1) << "still a button";
    // The same rule towards 1: half the way from 0.9 is 0.95.
    EXPECT_NEAR(s.Scale(), 0.95f, 1e-4f);
    s.world.Frames(25);
    EXPECT_NEAR(s.Scale(), 1.0f, 1e-4f);
}

TEST(S_ButtonScale, ZoomSpeedIsClampedToAWholeStep) {
    struct Case {
        float zoomSpeed;
        float afterOneFrame;
    };
    // The share is limited to 0 to 1. So 3 acts like 1 and lands on 0.9 without passing it, -1
    // acts like 0 and leaves the scale at 1, and 0.2 gives 1 - 0.2 * 0.1 = 0.98.
    for (Case c : {Case{3.0f, 0.9f}, Case{1.0f, 0.9f}, Case{-1.0f, 1.0f}, Case{0.2f, 0.98f}}) {
        SCOPED_TRACE(c.zoomSpeed);
        ButtonScene s;
        s.BuildButton(c.zoomSpeed);
        s.Press();
        EXPECT_NEAR(s.Scale(), c.afterOneFrame, 1e-5f);
    }
}

TEST(S_ButtonScale, APressPlaysTheClickWhosePlayerComesBackWhenItEnds) {
    ButtonScene s;
    s.BuildButton();
    ASSERT_EQ(s.Idle(), 1);
    s.Press();
    EXPECT_EQ(s.Idle(), 0);
    s.Release();
    // Releasing does not cut the sound: the player is busy until the 0.25 s clip ends.
    EXPECT_EQ(s.Idle(), 0) << "the click is still sounding";
    EXPECT_TRUE(s.world.FramesUntil([&] { return s.Idle() == 1; }, 30));
    EXPECT_EQ(s.Players(), 1);
}

TEST(S_ButtonScale, ANonInteractableButtonNeitherClicksNorShrinks) {
    ButtonScene s;
    s.BuildButton();
    s.button->interactable = false;
    s.Press();
    EXPECT_FALSE(s.button->isPressed);
    // The idle count is unchanged, so the press made no click sound either.
    EXPECT_EQ(s.Idle(), 1);
    EXPECT_FLOAT_EQ(s.Scale(), 1.0f);
    s.Release();
    EXPECT_EQ(s.clicks, 0);
}
