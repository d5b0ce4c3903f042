#pragma once
// The touch-input interface as a phone shows it: a 1920 x 1080 screen, a canvas of the
// same reference size, the movement area on the left half with its pad ring, knob and
// four-way arrows, the camera area on the right half, and a jump button over the lower
// left corner. Fingers go in through the engine's input system, one frame per step, and
// whatever the two channels publish is recorded.
#include <vector>

#include "Scripts/Gameplay/UserInput/S_RotateInput.h"
#include "Scripts/Gameplay/UserInput/S_TouchPad.h"
#include "Scripts/Gameplay/UserInput/S_UserInput.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace touchrig {

using engine::FingerAction;
using engine::Object;
using engine::RectTransform;
using engine::Vector2;

inline constexpr Vector2 kPadCentre{400.0f, 500.0f};  // a free spot of the left half
inline constexpr Vector2 kCameraSpot{1400.0f, 500.0f};
inline constexpr Vector2 kButtonCentre{150.0f, 150.0f};
inline constexpr float kPadRingSize = 240.0f;  // so maxRadius is 120

struct TouchRig {
    // Before the world: the router still publishes zero while the world is torn down.
    std::vector<Vector2> moves;
    std::vector<Vector2> turns;
    engine::testing::TestWorld world;
    engine::InputSystem& input = world.engine().GetSubsystem<engine::InputSystem>();
    Object* canvas = nullptr;
    S_UserInput* router = nullptr;
    S_TouchPad* pad = nullptr;
    S_RotateInput* rotate = nullptr;
    RectTransform* ring = nullptr;
    RectTransform* thumb = nullptr;
    RectTransform* arrows = nullptr;
    engine::Button* jumpButton = nullptr;
    int jumpClicks = 0;

    // `padTakesPointer`: the movement area is itself a hit-test target, so its fingers come
    // as pointer events rather than through the router.
    explicit TouchRig(bool padTakesPointer = false) {
        auto& e = world.engine();
        e.BeginBatch();
        canvas = &world.Create("TouchCanvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<RectTransform>();

        Object& left = Area("MoveArea", {0.0f, 0.0f}, {0.5f, 1.0f});
        if (padTakesPointer) left.AddComponent<engine::Image>();
        pad = left.AddComponent<S_TouchPad>();
        pad->rect = left.GetComponent<RectTransform>();
        ring = Visual("Pad", left, kPadRingSize);
        arrows = Visual("DPad", left, kPadRingSize);
        thumb = Visual("Thumb", left, 100.0f);
        pad->pad = ring;
        pad->dPad = arrows;
        pad->thumb = thumb;
        pad->zeroRadius = 20.0f;

        Object& right = Area("CameraArea", {0.5f, 0.0f}, {1.0f, 1.0f});
        rotate = right.AddComponent<S_RotateInput>();
        rotate->rect = right.GetComponent<RectTransform>();

        Object& button = world.Create("JumpButton", &canvas->transform());
        auto* br = button.AddComponent<RectTransform>();
        br->anchorMin = br->anchorMax = {0.0f, 0.0f};
        br->anchoredPosition = kButtonCentre;
        br->sizeDelta = {150.0f, 150.0f};
        button.AddComponent<engine::Image>();
        jumpButton = button.AddComponent<engine::Button>();
        jumpButton->AddListener([this] { ++jumpClicks; });

        // The areas tell the tutorial overlay about their touches.
        world.Create("Tutorial").AddComponent<S_TuturialUi>();

        Object& routerObject = world.Create("UserInput");
        router = routerObject.AddComponent<S_UserInput>();
        router->leftScreenInput = pad;
        router->rightScreenInput = rotate;
        e.EndBatch();

        S_UserInput::UpdateMove.Set(router, [this](Vector2 v) { moves.push_back(v); });
        S_UserInput::UpdateRotate.Set(router, [this](Vector2 v) { turns.push_back(v); });
        world.Frames(1);  // starts
    }

    Object& Area(const char* name, Vector2 anchorMin, Vector2 anchorMax) {
        Object& o = world.Create(name, &canvas->transform());
        auto* r = o.AddComponent<RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->sizeDelta = {0.0f, 0.0f};
        return o;
    }
    RectTransform* Visual(const char* name, Object& parent, float size) {
        Object& o = world.Create(name, &parent.transform());
        auto* r = o.AddComponent<RectTransform>();
        r->sizeDelta = {size, size};
        // Pad graphics never take touches themselves.
        o.AddComponent<engine::Image>()->raycastTarget = false;
        return r;
    }

    void Down(int finger, Vector2 at) { Step(finger, FingerAction::Down, at); }
    void Move(int finger, Vector2 to) { Step(finger, FingerAction::Move, to); }
    void Up(int finger, Vector2 at) { Step(finger, FingerAction::Up, at); }
    void Step(int finger, FingerAction action, Vector2 at) {
        input.Finger(finger, action, at);
        world.Frames(1);
    }
    void Hold(int frames = 1) { world.Frames(frames); }

    Vector2 LastMove() const { return moves.empty() ? Vector2(-99.0f) : moves.back(); }
    Vector2 LastTurn() const { return turns.empty() ? Vector2(-99.0f) : turns.back(); }
    static Vector2 Centre(const RectTransform* r) { return r->screenRect().center(); }
    bool Shown(const RectTransform* r) const { return r->gameObject().activeSelf(); }
};

}  // namespace touchrig
