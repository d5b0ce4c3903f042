/*
 * Builds what the tutorials show and hands the pieces to the tutorial component. The trigger and
 * the arrow hang on the player's body and need just that body, while the panel, hints and control
 * lists need the tutorial component, so either half can be built without the other. HUD controls
 * are found by their registered names, so they must be in `buttons` before Build runs.
 */
#include "Scenes/ui/TutorialScreens.h"

#include "Scenes/PlayerPrefab.h"
#include "Scenes/ui/InterfaceButtons.h"
#include "Scenes/ui/MenuScreens.h"
#include "Scenes/ui/UiKit.h"
#include "Scripts/UI/CheckShowTutSlap.h"
#include "Scripts/UI/S_ArrowTutorial.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr engine::Vector2 kHintSize{420.0f, 300.0f};
constexpr engine::Vector2 kMoveHintAt{-560.0f, -180.0f};
constexpr engine::Vector2 kJumpHintAt{620.0f, -300.0f};
constexpr engine::Vector2 kRotateHintAt{460.0f, 120.0f};
constexpr engine::Color kDimColour{0.0f, 0.0f, 0.0f, 0.45f};
constexpr engine::Vector2 kCaption{0.0f, 300.0f};
constexpr engine::Vector2 kCaptionSize{700.0f, 80.0f};
// The HUD controls the movement tutorial hides while it teaches the pad and the camera.
constexpr const char* kRegularControls[] = {"hud.zoom", "hud.transform", "hud.home", "hud.restart", "hud.hint",
                                            "hud.settings"};

// Changes the object's own image and not its children's, and returns the same object so that calls
// can be nested. An object without an image passes through unchanged.
engine::Object& SeeThrough(engine::Object& o) {
    if (auto* image = o.GetComponent<engine::Image>()) image->raycastTarget = false;
    return o;
}

// The lower and the upper half of the screen, darkened: together they dim it once.
engine::Object& Dim(engine::Engine& e, const char* name, engine::Transform& panel, float fromY, float toY) {
    engine::Object& dim = SeeThrough(UiKit::Stretch(e, name, panel, "dim"));
    auto* rect = dim.GetComponent<engine::RectTransform>();
    // Stretch left sizeDelta at zero, so the anchors alone set the rectangle: 0 to 0.5 covers the
    // lower half and 0.5 to 1 the upper. The bands meet without overlapping, so no strip is
    // darkened twice.
    rect->anchorMin = {0.0f, fromY};
    rect->anchorMax = {1.0f, toY};
    dim.GetComponent<engine::Image>()->color = kDimColour;
    return dim;
}

// Expects ObjTutorials to be empty, since the hints are appended and then addressed by index.
void BuildPanels(engine::Engine& e, S_TuturialUi& tutorial, engine::Transform& canvas) {
    engine::Object& panel = UiKit::Stretch(e, "Tutorial", canvas);
    tutorial.tutorialUi = &panel;
    tutorial.uiBackGroup = &Dim(e, "Dim", panel.transform(), 0.0f, 0.5f);
    tutorial.uiBackGroupTop = &Dim(e, "DimTop", panel.transform(), 0.5f, 1.0f);
    struct Hint {
        const char* sprite;
        engine::Vector2 at;
    };
    // Each hint stands over what it teaches: the pad on the left, the camera on the right.
    const Hint hints[] = {{"hint_move", kMoveHintAt}, {"hint_jump", kJumpHintAt}, {"hint_rotate", kRotateHintAt},
                          {"hint_transform", {0.0f, 0.0f}}};
    // Table order becomes the index in ObjTutorials: move 0, jump 1, rotate 2, transform 3. The
    // lines below rely on it, so a reordered table needs new indices, kTransformHint included.
    for (const Hint& hint : hints) {
        engine::Object& o =
            SeeThrough(UiKit::Picture(e, hint.sprite, panel.transform(), hint.sprite, hint.at, kHintSize).gameObject());
        tutorial.ObjTutorials.push_back(&o);
    }
    // The first start teaches the pad and the camera; the transform hint waits for the police.
    tutorial.ObjTutorials[1]->SetActive(false);
    tutorial.ObjTutorials[S_TuturialUi::kTransformHint]->SetActive(false);
    // The slap hint and the caption are children of the canvas rather than the panel, so they can
    // be shown while the panel is off, and each needs its own switching off here.
    tutorial.tutorialSlap = &SeeThrough(UiKit::Picture(e, "SlapHint", canvas, "hint_slap", {0.0f, 0.0f}, kHintSize).gameObject());
    tutorial.tutorialSlap->SetActive(false);
    tutorial.safeText = &UiKit::Label(e, "SafeText", canvas, "Hidden! The police cannot see you", kCaption, kCaptionSize).gameObject();
    tutorial.safeText->SetActive(false);
    panel.SetActive(false);
}

// Names that are not registered are skipped, so listUiMains may be shorter than the table.
// "hud.transform" ends up in both listUiMains and btnTransform.
void WireControls(S_TuturialUi& tutorial, const MenuScreenParts& parts, const InterfaceButtons& buttons) {
    for (const char* name : kRegularControls)
        if (engine::Button* b = buttons.Find(name)) tutorial.listUiMains.push_back(&b->gameObject());
    if (engine::Button* transform = buttons.Find("hud.transform")) tutorial.btnTransform = &transform->gameObject();
    if (parts.player && parts.player->slapButton) tutorial.slapButton = &parts.player->slapButton->gameObject();
}

// The volume is a child of the body, so it follows the player without any code. The body must not
// be null, which Build checks for this function and for BuildArrow.
void BuildSlapTrigger(engine::Engine& e, const PlayerPrefab& player) {
    engine::Object& volume = e.CreateObject("CheckShowTutSlap", &player.body->transform());
    volume.SetLayer(TutorialScreens::kTriggerLayer);
    auto* sphere = volume.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(TutorialScreens::kSlapReach);
    sphere->SetIsTrigger(true);
    // It moves with the player: a kinematic body keeps it out of the static pieces.
    auto* carrier = volume.AddComponent<engine::Rigidbody>();
    carrier->SetIsKinematic(true);
    carrier->SetUseGravity(false);
    volume.AddComponent<CheckShowTutSlap>();
}

// The holder stays at the body's origin and carries the component, while its child is raised by
// kArrowHeight. The component is given the raised child, not the holder.
void BuildArrow(engine::Engine& e, const PlayerPrefab& player) {
    engine::Object& holder = e.CreateObject("ArrowTutorial", &player.body->transform());
    engine::Object& arrow = e.CreateObject("Arrow", &holder.transform());
    arrow.transform().SetLocalPosition(engine::Vector3(0.0f, TutorialScreens::kArrowHeight, 0.0f));
    holder.AddComponent<S_ArrowTutorial>()->arrow = &arrow.transform();
}

}  // namespace

void TutorialScreens::Build(engine::Engine& engine, const MenuScreenParts& parts, const InterfaceButtons& buttons,
                            engine::Transform& canvas) {
    if (parts.player && parts.player->body) {
        BuildSlapTrigger(engine, *parts.player);
        BuildArrow(engine, *parts.player);
    }
    S_TuturialUi* tutorial = parts.tutorial;
    // The player's pieces above are already made at this point, even when there is no tutorial
    // component.
    if (!tutorial) return;
    BuildPanels(engine, *tutorial, canvas);
    WireControls(*tutorial, parts, buttons);
}
