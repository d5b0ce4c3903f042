/*
 * Plays the game as a random player, seeded so it can be repeated, by feeding fingers to the input
 * system. Poll lifts the last tap, lets a popup interrupt, draws the next gesture by weight when
 * the current one has run out, and advances it; during a climb an Autopilot plays instead. Begin
 * sets a gesture up and Continue moves it on, both through kind_ and framesLeft_. The held finger
 * lives in finger_ and at_, short taps apart in tapDown_ and tapAt_, so a tap can land during a
 * pad push. Gestures begun go into a digest.
 */
#include "Scenes/soak/SoakInput.h"

#include <cmath>
#include <numbers>

#include "Scenes/autopilot/Autopilot.h"
#include "Scenes/autopilot/AutopilotRig.h"
#include "Scenes/game/GameContent.h"
#include "Scenes/game/GameSceneRefs.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_DataShop.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

using engine::FingerAction;
using engine::Vector2;
using Kind = SoakInput::Kind;

namespace {

// Fingers: the autopilot's three (pad, camera, controls), and one for touches anywhere.
constexpr int kPadFinger = 0;
constexpr int kControlFinger = 2;
// Has to stay above kControlFinger: EndClimb takes the ids up to that one as the autopilot's and
// cancels them.
constexpr int kTouchFinger = 3;

// One row of the draw in Poll. The weights add up to 88, so Pad with 18 comes about one time in
// five. Popup has no row, because Poll starts it when a popup is up.
struct Weight {
    Kind kind;
    int weight;
};
// How often each gesture is drawn, against the others.
constexpr Weight kWeights[] = {
    {Kind::Wait, 8},    {Kind::Touch, 14},  {Kind::Pad, 18},    {Kind::Jump, 10}, {Kind::Slide, 6},
    {Kind::Button, 12}, {Kind::MapList, 5}, {Kind::Restart, 3}, {Kind::Shop, 4},  {Kind::Climb, 8},
};

// Frame ranges of the gestures.
constexpr int kWaitFrames[] = {5, 60};
constexpr int kTouchMoveFrames[] = {1, 40};
constexpr int kTouchHoldFrames[] = {0, 20};
constexpr double kTouchDragChance = 0.6;
constexpr int kPadMoveFrames[] = {1, 8};
constexpr int kPadHoldFrames[] = {20, 240};
constexpr float kPadReach[] = {40.0f, 160.0f};
constexpr double kPadJumpChance = 0.02;  // per frame of a pad push
constexpr int kAfterTapFrames[] = {2, 30};
constexpr int kAfterButtonFrames[] = {10, 90};
constexpr int kPopupDelayFrames[] = {1, 40};
constexpr int kPopupQuietFrames = 120;
constexpr int kClimbFrames[] = {600, 3600};
constexpr double kClimbAcceptChance = 0.5;
// Waits after the steps of the menu sequences.
constexpr int kLeaveForHomeFrames[] = {60, 240};
constexpr int kMenuStepFrames[] = {20, 60};
constexpr int kPickFrames[] = {30, 120};
constexpr int kSkinTaps[] = {1, 4};
constexpr int kSkinFrames[] = {10, 60};

// Pixels, rounded, as a recorded timeline would hold them.
Vector2 Pixel(Vector2 p) {
    return Vector2(std::round(p.x), std::round(p.y));
}

engine::RectTransform* RectOf(const engine::Component* c) {
    return c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

bool Showing(const engine::Button* b) {
    return b && b->interactable && b->gameObject().activeInHierarchy() && RectOf(b);
}

}  // namespace

const char* SoakInput::NameOf(Kind kind) {
    // Indexed by the enum's value, so the order has to follow Kind. The names are also the gesture
    // keys in the soak's JSON.
    static constexpr const char* kNames[] = {"wait",   "touch",   "pad",     "jump", "slide", "button",
                                             "popup",  "map list", "restart", "shop", "climb"};
    return kNames[static_cast<int>(kind)];
}

SoakInput::SoakInput(engine::Engine& engine, std::uint64_t seed, std::shared_ptr<const GameContent> content)
    : engine_(engine),
      input_(engine.GetSubsystem<engine::InputSystem>()),
      random_(seed),
      content_(std::move(content)) {
    input_.AddSource(this);
    added_ = true;
}

SoakInput::~SoakInput() {
    pilot_.reset();
    if (added_) input_.RemoveSource(this);
}

void SoakInput::Poll(engine::InputSystem&, double) {
    ++frame_;
    // Lifted before anything else, so a tap is down from one Poll to the next and the finger is
    // free for a new tap in this one.
    LiftTap();
    if (kind_ == Kind::Climb) {
        ContinueClimb();
        return;
    }
    // A popup cuts into a running gesture, whose finger is lifted first. After a failed answer
    // popupQuietUntil_ holds this off for a while.
    if (kind_ != Kind::Popup && PopupUp() && frame_ >= popupQuietUntil_) {
        Up(finger_);
        Begin(Kind::Popup);
    }
    if (framesLeft_ <= 0 && kind_ != Kind::Popup) {
        Up(finger_);
        int total = 0;
        for (const Weight& w : kWeights) total += w.weight;
        // A number from 0 to 87 is walked down the table: 25 less 8 for Wait is 17, less 14 for
        // Touch is 3, and 3 is below Pad's 18, so Pad begins.
        int pick = random_.Below(total);
        for (const Weight& w : kWeights) {
            if (pick < w.weight) {
                Begin(w.kind);
                break;
            }
            pick -= w.weight;
        }
    }
    Continue();
}

// --- starting gestures ---------------------------------------------------------------------

void SoakInput::Begin(Kind kind) {
    kind_ = kind;
    framesLeft_ = 0;
    switch (kind) {
        case Kind::Touch: BeginTouch(); break;
        case Kind::Pad: BeginPad(); break;
        case Kind::Jump:
        case Kind::Slide: BeginControlTap(kind == Kind::Jump); break;
        case Kind::Button: BeginButton(); break;
        case Kind::Popup: popupDelay_ = random_.Between(kPopupDelayFrames[0], kPopupDelayFrames[1]); break;
        case Kind::MapList:
        case Kind::Restart:
        case Kind::Shop: BeginSequence(kind); break;
        case Kind::Climb: BeginClimb(); break;
        default: framesLeft_ = random_.Between(kWaitFrames[0], kWaitFrames[1]); break;
    }
    // Uses kind_, not kind: a climb that could not start is counted as the wait it became.
    Note(kind_, static_cast<std::uint64_t>(framesLeft_));
}

void SoakInput::BeginControlTap(bool jump) {
    if (GameSceneRefs* refs = Refs()) {
        const AutopilotRig rig = AutopilotRig::FromPlayer(refs->player, nullptr);
        TapAt(jump ? rig.jumpPoint : rig.slidePoint);
    }
    framesLeft_ = random_.Between(kAfterTapFrames[0], kAfterTapFrames[1]);
}

// Any button showing now, menus and popups alike.
void SoakInput::BeginButton() {
    CollectShowing("");
    if (!names_.empty()) TapButton(*names_[static_cast<std::size_t>(random_.Below(static_cast<int>(names_.size())))]);
    framesLeft_ = random_.Between(kAfterButtonFrames[0], kAfterButtonFrames[1]);
}

void SoakInput::CollectShowing(std::string_view prefix) {
    names_.clear();
    if (GameSceneRefs* refs = Refs())
        for (const auto& [name, button] : refs->buttons.All())
            if (name.starts_with(prefix) && Showing(button)) names_.push_back(&name);
}

void SoakInput::BeginTouch() {
    const Vector2 screen = input_.screenSize();
    // Values in braces are evaluated left to right, so x is drawn before y; as plain call
    // arguments their order would be up to the compiler and a seed could play differently.
    from_ = Pixel({random_.Range(0.0f, screen.x), random_.Range(0.0f, screen.y)});
    to_ = random_.Chance(kTouchDragChance) ? Pixel({random_.Range(0.0f, screen.x), random_.Range(0.0f, screen.y)}) : from_;
    moveFrames_ = random_.Between(kTouchMoveFrames[0], kTouchMoveFrames[1]);
    movedFrames_ = 0;
    // The extra frame leaves the finger still for at least one Poll after the last move. With 10
    // moves and a hold of 5 it is 16 frames, and the next Poll lifts the finger.
    framesLeft_ = moveFrames_ + random_.Between(kTouchHoldFrames[0], kTouchHoldFrames[1]) + 1;
    Down(kTouchFinger, from_);
}

void SoakInput::BeginPad() {
    GameSceneRefs* refs = Refs();
    framesLeft_ = random_.Between(kPadHoldFrames[0], kPadHoldFrames[1]);
    const float angle = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float reach = random_.Range(kPadReach[0], kPadReach[1]);
    moveFrames_ = random_.Between(kPadMoveFrames[0], kPadMoveFrames[1]);
    movedFrames_ = 0;
    // Checked after the draws, so the random stream advances equally with or without a scene.
    if (!refs) return;
    from_ = Pixel(AutopilotRig::FromPlayer(refs->player, nullptr).padPoint);
    to_ = Pixel(from_ + reach * Vector2(std::sin(angle), std::cos(angle)));
    Down(kPadFinger, from_);
}

// Lists the taps of a menu trip, each with the frames to wait after it. Waits and the map entry
// are drawn now; which skin is tapped is left to TapSkin.
void SoakInput::BeginSequence(Kind kind) {
    auto wait = [this](const int (&range)[2]) { return random_.Between(range[0], range[1]); };
    steps_.clear();
    step_ = 0;
    if (kind == Kind::Restart) {
        steps_.push_back({"hud.restart", wait(kPickFrames)});
    } else {
        steps_.push_back({"hud.home", wait(kLeaveForHomeFrames)});
        if (kind == Kind::MapList) {
            const int maps = content_ ? static_cast<int>(content_->towers.size()) : 0;
            steps_.push_back({"home.maps", wait(kMenuStepFrames)});
            steps_.push_back({"maps.entry" + std::to_string(random_.Below(maps)), wait(kPickFrames)});
        } else {
            steps_.push_back({"home.shop", wait(kMenuStepFrames)});
            for (int i = random_.Between(kSkinTaps[0], kSkinTaps[1]); i > 0; --i) steps_.push_back({"", wait(kSkinFrames)});
            steps_.push_back({"shop.close", wait(kMenuStepFrames)});
        }
    }
    // One frame, so the Continue that follows in this Poll counts it to 0 and makes the first tap
    // at once.
    framesLeft_ = 1;
}

void SoakInput::BeginClimb() {
    GameSceneRefs* refs = Refs();
    const S_MapController* maps = S_MapController::Ins;
    const TowerData* tower = content_ && maps ? content_->Tower(maps->currentMap) : nullptr;
    const int frames = random_.Between(kClimbFrames[0], kClimbFrames[1]);
    const bool accept = random_.Chance(kClimbAcceptChance);
    // Without scene references or tower data, or inside a mini game, there is nothing to climb,
    // and the gesture turns into a wait.
    if (!refs || !tower || maps->isInMiniGame) {
        kind_ = Kind::Wait;
        framesLeft_ = random_.Between(kWaitFrames[0], kWaitFrames[1]);
        return;
    }
    pilot_ = std::make_unique<Autopilot>(engine_, AutopilotRig::FromPlayer(refs->player, S_GameManager::Instance()),
                                         Autopilot::LegsOf(*tower));
    pilot_->acceptOffers = accept;
    pilot_->Begin(S_SavePref::GetIdOrder());
    // Held so that ContinueClimb notices when the scene under the autopilot goes away.
    pilotRefs_ = engine::Ref<GameSceneRefs>(refs);
    framesLeft_ = frames;
}

// A popup up: one of its buttons, yes or no, after a moment's look.
bool SoakInput::BeginPopupAnswer() {
    CollectShowing("popup.");
    if (names_.empty()) return false;
    const std::string& name = *names_[static_cast<std::size_t>(random_.Below(static_cast<int>(names_.size())))];
    // Names ending in .yes or containing .star count as accepted, other popup buttons as declined,
    // and only once the tap has gone out.
    const bool accept = name.ends_with(".yes") || name.find(".star") != std::string::npos;
    if (!TapButton(name)) return false;
    ++(accept ? counts_.popupsAccepted : counts_.popupsDeclined);
    return true;
}

// --- running gestures ----------------------------------------------------------------------

void SoakInput::Continue() {
    // Touch, pad and plain waits share the countdown at the end. Sequences and popups return
    // before it because they keep their own.
    switch (kind_) {
        case Kind::Touch: ContinueTouch(); break;
        case Kind::Pad: ContinuePad(); break;
        case Kind::MapList:
        case Kind::Restart:
        case Kind::Shop: ContinueSequence(); return;
        case Kind::Popup:
            if (!PopupUp()) {
                kind_ = Kind::Wait;
            } else if (--popupDelay_ <= 0) {
                // No button could be tapped: other gestures get 120 frames, or Poll would come
                // straight back to this popup.
                if (!BeginPopupAnswer()) popupQuietUntil_ = frame_ + kPopupQuietFrames;
                kind_ = Kind::Wait;
                framesLeft_ = random_.Between(kAfterTapFrames[0], kAfterTapFrames[1]);
            }
            return;
        default: break;
    }
    --framesLeft_;
}

void SoakInput::ContinueTouch() {
    if (movedFrames_ >= moveFrames_) return;
    ++movedFrames_;
    // Worked out from from_ each time, so rounding does not add up and the last move lands on to_:
    // 100 to 200 in 4 moves gives 125, 150, 175, 200.
    Move(kTouchFinger, Pixel(from_ + (to_ - from_) * (static_cast<float>(movedFrames_) / static_cast<float>(moveFrames_))));
}

void SoakInput::ContinuePad() {
    if (finger_ != kPadFinger) return;
    if (movedFrames_ < moveFrames_) {
        ++movedFrames_;
        Move(kPadFinger, Pixel(from_ + (to_ - from_) * (static_cast<float>(movedFrames_) / static_cast<float>(moveFrames_))));
    }
    if (random_.Chance(kPadJumpChance))
        if (GameSceneRefs* refs = Refs()) TapAt(AutopilotRig::FromPlayer(refs->player, nullptr).jumpPoint);
}

void SoakInput::ContinueSequence() {
    if (--framesLeft_ > 0) return;
    if (step_ >= steps_.size()) {
        kind_ = Kind::Wait;
        return;
    }
    const Step& s = steps_[step_++];
    // A step without a name is a skin tap. A button that is not showing is passed over and the
    // trip goes on.
    if (s.button.empty()) TapSkin();
    else TapButton(s.button);
    framesLeft_ = s.waitAfter;
}

void SoakInput::ContinueClimb() {
    const bool sceneGone = !pilotRefs_;
    // sceneGone is tested first, so the autopilot is not asked for its status once its scene has
    // gone.
    if (sceneGone || --framesLeft_ <= 0 || pilot_->status() != Autopilot::Status::Driving) EndClimb();
}

// The autopilot's fingers may still be down: they are cancelled, never released over a button.
void SoakInput::EndClimb() {
    pilot_.reset();
    pilotRefs_.reset();
    for (const engine::Touch& t : input_.touches())
        if (t.fingerId <= kControlFinger) input_.Finger(t.fingerId, FingerAction::Cancel, t.position);
    kind_ = Kind::Wait;
    framesLeft_ = random_.Between(kWaitFrames[0], kWaitFrames[1]);
}

void SoakInput::Note(Kind kind, std::uint64_t detail) {
    ++counts_.gestures[static_cast<int>(kind)];
    // The order of these words is part of the digest: changing it, or what is noted, makes new
    // digests differ from earlier ones for the same play.
    digest_.Word(static_cast<std::uint32_t>(frame_));
    digest_.Word(static_cast<std::uint32_t>(kind));
    digest_.Word(static_cast<std::uint32_t>(detail));
}

// --- hands ---------------------------------------------------------------------------------

void SoakInput::Down(int finger, Vector2 at) {
    finger_ = finger;
    at_ = at;
    input_.Finger(finger, FingerAction::Down, at);
}

void SoakInput::Move(int finger, Vector2 at) {
    at_ = at;
    input_.Finger(finger, FingerAction::Move, at);
}

void SoakInput::Up(int finger) {
    // With nothing held finger_ is -1 and the call does nothing, so Poll may call it freely.
    if (finger < 0 || finger != finger_) return;
    input_.Finger(finger, FingerAction::Up, at_);
    finger_ = -1;
}

bool SoakInput::TapButton(const std::string& name) {
    GameSceneRefs* refs = Refs();
    const engine::Button* button = refs ? refs->buttons.Find(name) : nullptr;
    // Showing also proves that RectOf is not null for the tap. The result is false too when
    // another tap is still down.
    if (!Showing(button) || !TapAt(RectOf(button)->screenRect().center())) return false;
    ++counts_.buttonTaps;
    return true;
}

bool SoakInput::TapSkin() {
    std::vector<S_DataShop*> skins = engine_.FindObjectsOfType<S_DataShop>();
    std::erase_if(skins, [](const S_DataShop* s) { return !Showing(s->button); });
    if (skins.empty()) return false;
    const S_DataShop* skin = skins[static_cast<std::size_t>(random_.Below(static_cast<int>(skins.size())))];
    return TapAt(RectOf(skin->button)->screenRect().center());
}

bool SoakInput::TapAt(Vector2 at) {
    // One tap at a time: a second press would overwrite the point LiftTap has to release.
    if (tapDown_) return false;
    tapAt_ = Pixel(at);
    input_.Finger(kControlFinger, FingerAction::Down, tapAt_);
    tapDown_ = true;
    return true;
}

void SoakInput::LiftTap() {
    if (!tapDown_) return;
    input_.Finger(kControlFinger, FingerAction::Up, tapAt_);
    tapDown_ = false;
}

// --- reading -------------------------------------------------------------------------------

GameSceneRefs* SoakInput::Refs() {
    // Cached, and searched for again once the Ref has gone empty, as after a scene change.
    if (!refs_) refs_ = engine::Ref<GameSceneRefs>(engine_.FindObjectOfType<GameSceneRefs>());
    return refs_.get();
}

bool SoakInput::PopupUp() const {
    return S_PopupManager::Ins && S_PopupManager::Ins->popupName != PopupName::none;
}
