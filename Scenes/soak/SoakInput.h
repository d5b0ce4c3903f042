#pragma once
// A restless player for the soak: gestures drawn from a seed, fed through the engine's
// input as touches. Touches and drags anywhere, the movement pad, the jump and slide
// controls, taps on whatever buttons are showing, answers to popups (yes or no), the
// map list, restarts, the shop, and stretches where the autopilot climbs. Each gesture
// runs over the frames it needs; the same seed on the same game gives the same
// gestures, which the digest sums up.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Scenes/game/StateHash.h"
#include "Scenes/soak/SoakRandom.h"
#include "engine/core/Ref.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Math.h"

namespace engine {
class Engine;
}
class Autopilot;
class GameSceneRefs;
struct GameContent;

class SoakInput : public engine::InputSource {
public:
    enum class Kind { Wait, Touch, Pad, Jump, Slide, Button, Popup, MapList, Restart, Shop, Climb, Count };
    static constexpr int kKinds = static_cast<int>(Kind::Count);
    static const char* NameOf(Kind kind);

    struct Counts {
        int gestures[kKinds] = {};
        int popupsAccepted = 0;
        int popupsDeclined = 0;
        int buttonTaps = 0;
    };

    SoakInput(engine::Engine& engine, std::uint64_t seed, std::shared_ptr<const GameContent> content);
    ~SoakInput() override;
    SoakInput(const SoakInput&) = delete;
    SoakInput& operator=(const SoakInput&) = delete;

    void Poll(engine::InputSystem& input, double unscaledTime) override;

    const Counts& counts() const { return counts_; }
    // Sums up every gesture drawn so far and the frame it began on.
    std::uint64_t digest() const { return digest_.value(); }

private:
    // One step of a button sequence: a named button, or a skin of the shop's grid.
    struct Step {
        std::string button;  // empty: a skin
        int waitAfter = 0;
    };

    void Begin(Kind kind);
    void BeginControlTap(bool jump);
    void BeginButton();
    // The names of the showing buttons that start with `prefix`, into names_.
    void CollectShowing(std::string_view prefix);
    void BeginTouch();
    void BeginPad();
    void BeginSequence(Kind kind);
    void BeginClimb();
    bool BeginPopupAnswer();
    void Continue();
    void ContinueTouch();
    void ContinuePad();
    void ContinueSequence();
    void ContinueClimb();
    void EndClimb();
    void Note(Kind kind, std::uint64_t detail);

    // Hands on the screen.
    void Down(int finger, engine::Vector2 at);
    void Move(int finger, engine::Vector2 at);
    void Up(int finger);
    bool TapButton(const std::string& name);
    bool TapSkin();
    bool TapAt(engine::Vector2 at);
    void LiftTap();

    GameSceneRefs* Refs();
    bool PopupUp() const;

    engine::Engine& engine_;
    engine::InputSystem& input_;
    SoakRandom random_;
    std::shared_ptr<const GameContent> content_;
    engine::Ref<GameSceneRefs> refs_;
    bool added_ = false;

    Kind kind_ = Kind::Wait;
    int framesLeft_ = 0;
    int frame_ = 0;
    // A touch or the pad: where the finger goes, frame by frame.
    int finger_ = -1;
    engine::Vector2 from_{0.0f}, to_{0.0f}, at_{0.0f};
    int moveFrames_ = 0, movedFrames_ = 0;
    // A one-frame tap on the control finger.
    bool tapDown_ = false;
    engine::Vector2 tapAt_{0.0f};
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    int popupDelay_ = -1;
    // After a popup that showed no button to answer with, the next look at popups.
    int popupQuietUntil_ = 0;
    std::vector<const std::string*> names_;  // reused by the button draws
    std::unique_ptr<Autopilot> pilot_;
    engine::Ref<GameSceneRefs> pilotRefs_;

    Counts counts_;
    StateHash digest_;
};
