/*
 * Assembles the player in code: the body with its movement and animation, the camera rig, the
 * touch interface, the character's visible parts, the inventory and the booster HUD. Build runs
 * these steps in a fixed order, and each stores what it made in one PlayerPrefab, from which later
 * steps take the objects they attach to or point at. Components are wired through plain fields
 * after they are added. WireHub and WireAudio then pass the finished parts to the game manager and
 * the game's audio manager.
 */
#include "Scenes/PlayerPrefab.h"

#include <string>

#include "Scenes/GameLayers.h"
#include "Scenes/PlayerTuning.h"
#include "Scripts/ControlPlayer/P_DataPlayer.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/UserInput/P_DragJumpSlide.h"
#include "Scripts/Gameplay/UserInput/S_CameraController.h"
#include "Scripts/Gameplay/UserInput/S_RotateInput.h"
#include "Scripts/Gameplay/UserInput/S_TouchPad.h"
#include "Scripts/Gameplay/UserInput/S_UserInput.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Player/S_AnimEvent.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/Player/S_ChangeSkinPlayer.h"
#include "Scripts/Player/S_PlayReferences.h"
#include "Scripts/Player/S_PlayerDie.h"
#include "Scripts/Player/S_PlayerFire.h"
#include "Scripts/Player/S_SetOrder.h"
#include "Scripts/Player/S_MainCharactor.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "Scripts/Player/S_PlayerController.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_ConstName.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollisionExtension.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

using engine::Object;
using engine::Vector2;
using engine::Vector3;
using T = PlayerTuning;

namespace {

const std::shared_ptr<const engine::AnimatorController>& PlayerAnimator() {
    // Read once; animators share it read-only.
    static const auto controller =
        engine::AnimatorController::Load(engine::ContentPath("animators/player.json"));
    return controller;
}

// Combines the layers' bits, so order and repeats make no difference, and an empty list gives 0.
engine::LayerMask Mask(std::initializer_list<int> layers) {
    engine::LayerMask mask = 0;
    for (int l : layers) mask |= engine::Layers::Bit(l);
    return mask;
}

// With equal anchors, `size` is the full size and `position` is measured from the anchor point.
// With stretched anchors, `size` is added to the anchored area, so {0, 0} fills that area exactly.
engine::RectTransform& Rect(Object& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 position, Vector2 size) {
    auto* r = o.AddComponent<engine::RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return *r;
}

// A picture that follows the finger: never a touch target itself.
engine::RectTransform* Visual(engine::Engine& e, const char* name, const char* sprite, float size,
                              engine::Transform& parent) {
    Object& o = e.CreateObject(name, &parent);
    auto& r = Rect(o, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {size, size});
    auto* image = o.AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return &r;
}

// A round control anchored to the bottom right corner.
engine::Button* Control(engine::Engine& e, const char* name, Vector2 offset, float size,
                        engine::Transform& parent) {
    Object& o = e.CreateObject(name, &parent);
    Rect(o, {1, 0}, {1, 0}, {0.5f, 0.5f}, offset, {size, size});
    // The object's name doubles as the sprite name, so renaming a control also changes the picture
    // it asks for.
    o.AddComponent<engine::Image>()->sprite = name;
    return o.AddComponent<engine::Button>();
}

// Adds the components first and fills in their references afterwards, because steering and mover
// point at each other and neither could be fully wired at the moment it is made.
void BuildBody(engine::Engine& e, const PlayerPrefabOptions& options, PlayerPrefab& p) {
    // Moving platforms and climbable walls count as ground for the mover too, so the player can
    // stand on them.
    const engine::LayerMask ground =
        Mask({GameLayers::Ground, GameLayers::Obstacle, GameLayers::Clamb});

    Object& body = e.CreateObject("Player");
    body.tag = S_ConstName::Player;
    body.SetLayer(GameLayers::Player);
    body.transform().SetPosition(options.position);
    p.body = &body;

    auto* cc = body.AddComponent<engine::CharacterController>();
    cc->SetHeight(T::bodyHeight);
    cc->SetRadius(T::bodyRadius);
    // Raised by half the height so that the object's origin lies at the feet: a height of 2 puts
    // the centre at 1 and the capsule spans 0 to 2.
    cc->SetCenter(Vector3(0.0f, T::bodyHeight * 0.5f, 0.0f));
    cc->SetStepOffset(T::stepOffset);
    cc->SetSlopeLimit(T::slopeLimit);
    cc->SetSkinWidth(T::skinWidth);
    p.characterController = cc;

    // The capsule sits 0.05 under the controller, as the slide's reshaping keeps it.
    auto* capsule = body.AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(T::bodyHeight);
    capsule->SetRadius(T::bodyRadius);
    capsule->SetCenter(Vector3(0.0f, T::bodyHeight * 0.5f - 0.05f, 0.0f));
    p.capsule = capsule;

    // The model is a child of its own because it, not the body, is given to the mover as the
    // rotating part. The climb probe hangs under it and turns along; the camera's follow target
    // hangs under the body, so turning the model does not swing the camera.
    Object& model = e.CreateObject("Model", &body.transform());
    p.model = &model.transform();
    Object& probe = e.CreateObject("PosCheckClamb", p.model);
    probe.transform().SetLocalPosition(T::posCheckClamb);
    p.posCheckClamb = &probe.transform();
    Object& pivot = e.CreateObject("CamFollowTarget", &body.transform());
    pivot.transform().SetLocalPosition(T::camFollowTarget);
    p.camFollowTarget = &pivot.transform();

    // The steering comes before the mover: each physics step steers, then falls.
    auto* steering = body.AddComponent<S_PlayerController>();
    auto* mover = body.AddComponent<S_PlayerMoveController>();
    p.playerController = steering;
    p.playerMove = mover;
    p.processing = body.AddComponent<S_PlayerProcessing>();
    p.mainCharactor = body.AddComponent<S_MainCharactor>();
    p.booster = body.AddComponent<S_BoosterPlayer>();

    p.animator = body.AddComponent<engine::Animator>();
    p.animator->SetController(PlayerAnimator());
    p.animHandler = body.AddComponent<S_PlayerAnimationHandler>();
    p.animHandler->_playerAnims = p.animator;
    p.animEvent = body.AddComponent<S_AnimEvent>();
    p.animEvent->PlayerAnimationHandlerBabyQuillrun = p.animHandler;
    p.animEvent->player = mover;
    p.animEvent->isPlayer = true;
    p.footsteps = body.AddComponent<engine::AudioSource>();

    p.data = std::make_shared<P_DataPlayer>();

    steering->moveController = mover;
    steering->modelParent = p.model;
    steering->camFollowTarget = p.camFollowTarget;
    steering->posCheckClamb = p.posCheckClamb;
    // Climbable walls alone. The same layer is also in the mover's ground mask, so a change to
    // what is climbable may have to be made in both.
    steering->layerClamb = Mask({GameLayers::Clamb});
    steering->moveSpeed = T::moveSpeed;
    steering->rotateSpeed = T::rotateSpeed;
    steering->animPlayer = p.animHandler;
    steering->moveSource = p.footsteps;

    mover->_playerAnimsHandler = p.animHandler;
    mover->jumpForce = T::jumpForce;
    mover->gravityScale = T::gravityScale;
    mover->charController = cc;
    mover->capsuleCollider = capsule;
    mover->layerGround = ground;
    mover->layerObstacle = Mask({GameLayers::Obstacle});
    mover->layerItem = Mask({GameLayers::Item});
    mover->rotationPlayer = p.model;
    mover->playerController = steering;
    mover->PlayerBehaviourBabyQuillrun = p.processing;
    mover->player = p.data;
    mover->boosterPlayer = p.booster;
    mover->mainScene = options.mainScene;
    mover->clamb = T::clamb;
    mover->radius = T::radius;
    mover->rangerGround = T::rangerGround;
    mover->gravityFall = T::gravityFall;
    // The clips are looked up by name once, here, into one list per kind of surface: normal
    // ground, pipe and climbing wall.
    const engine::SoundBank& bank = e.GetSubsystem<engine::Audio>().bank();
    for (const char* n : {"footstep_1", "footstep_2", "footstep_3"})
        mover->listClips.push_back(bank.Find(n));
    for (const char* n : {"footstep_pipe_1", "footstep_pipe_2"})
        mover->listClipsInPipe.push_back(bank.Find(n));
    for (const char* n : {"footstep_climb_1", "footstep_climb_2"})
        mover->listClipsClambs.push_back(bank.Find(n));
}

// After the body, so the camera's movement receiver is installed after the steering's
// and both hear the pad.
void BuildCamera(engine::Engine& e, PlayerPrefab& p) {
    // Two objects share the work. The rig holds the virtual camera, its collision extension and
    // the controller; the tagged object holds the real camera and the brain. The controller is
    // added last because it needs references to both sides.
    Object& rig = e.CreateObject("PlayerCamera");
    auto* vcam = rig.AddComponent<engine::VirtualCamera>();
    vcam->follow = p.camFollowTarget;
    vcam->cameraDistance = T::cameraDistance;
    vcam->damping = T::cameraDamping;
    p.virtualCamera = vcam;
    auto* collision = rig.AddComponent<engine::CameraCollisionExtension>();
    // The same three layers as the mover's ground mask, so what the player can stand on also keeps
    // the camera from passing through. A new solid layer belongs in both.
    collision->collideAgainst = Mask({GameLayers::Ground, GameLayers::Obstacle, GameLayers::Clamb});
    collision->cameraRadius = T::cameraRadius;
    p.cameraCollision = collision;

    Object& cameraObject = e.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    auto* camera = cameraObject.AddComponent<engine::Camera>();
    camera->fieldOfView = T::fieldOfView;
    p.camera = camera;
    p.cameraBrain = cameraObject.AddComponent<engine::CameraBrain>();

    auto* control = rig.AddComponent<S_CameraController>();
    control->camFollowTarget = p.camFollowTarget;
    control->rotateSpeed = T::cameraRotateSpeed;
    control->rotateSpeedStart = T::cameraAutoTurnSpeed;
    control->minXAngle = T::minXAngle;
    control->maxXAngle = T::maxXAngle;
    control->thresold = T::cameraThreshold;
    control->agleMove = T::agleMove;
    control->isUseAutoMove = true;
    control->cineBrain = p.cameraBrain;
    control->_cineCol = collision;
    control->_camera = &cameraObject;
    control->_camMoveSpeed = T::camMoveSpeed;
    control->playerRotation = p.model;
    p.cameraController = control;
}

// Everything used to steer goes under TouchPad, which fills the GameUI canvas, while the HUD built
// later hangs directly under GameUI. Switching TouchPad off therefore takes the controls away and
// leaves the HUD. The buttons are made after the screen halves and the strip.
void BuildTouchInterface(engine::Engine& e, PlayerPrefab& p) {
    Object& gameUI = e.CreateObject("GameUI");
    p.canvas = gameUI.AddComponent<engine::Canvas>();
    p.canvas->referenceResolution = T::referenceResolution;
    gameUI.AddComponent<engine::RectTransform>();
    p.gameUI = &gameUI;

    Object& touchPad = e.CreateObject("TouchPad", &gameUI.transform());
    Rect(touchPad, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    p.touchPad = &touchPad;
    p.userInput = touchPad.AddComponent<S_UserInput>();

    // The two halves of the screen: no pictures of their own, so touches there are the
    // router's, not the interface's.
    Object& left = e.CreateObject("MoveArea", &touchPad.transform());
    auto& leftRect = Rect(left, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* pad = left.AddComponent<S_TouchPad>();
    pad->rect = &leftRect;
    pad->pad = Visual(e, "Pad", "pad_ring", T::padSize, left.transform());
    pad->dPad = Visual(e, "DPad", "pad_arrows", T::padSize, left.transform());
    pad->thumb = Visual(e, "Thumb", "pad_thumb", T::thumbSize, left.transform());
    pad->zeroRadius = T::padDeadZone;
    p.movePad = pad;

    Object& right = e.CreateObject("CameraArea", &touchPad.transform());
    // The anchors split the width at one half: on a canvas 1920 wide the move area covers 0 to 960
    // and this one 960 to 1920.
    auto& rightRect = Rect(right, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* area = right.AddComponent<S_RotateInput>();
    area->rect = &rightRect;
    p.cameraArea = area;

    p.userInput->leftScreenInput = pad;
    p.userInput->rightScreenInput = area;

    Object& strip = e.CreateObject("SwipeStrip", &touchPad.transform());
    // Stretched along the right edge, lifted by swipeStripBottom and shortened by the same amount,
    // so its top stays at the top of the screen. With a height of 1080 and a bottom of 300 it is
    // 780 high and covers 300 to 1080.
    Rect(strip, {1, 0}, {1, 1}, {1, 0}, {0, T::swipeStripBottom},
         {T::swipeStripWidth, -T::swipeStripBottom});
    auto* stripImage = strip.AddComponent<engine::Image>();
    stripImage->sprite = "swipe_strip";
    // Fully transparent, yet still an image with its touch target left on, so the strip can catch
    // swipes without being seen.
    stripImage->color = engine::Color::White().WithAlpha(0.0f);
    p.swipeStrip = strip.AddComponent<P_DragJumpSlide>();
    p.swipeStrip->player = p.playerMove;

    // The listeners copy this pointer instead of capturing `p`, which refers to a local of Build
    // and would dangle once the buttons are used.
    S_PlayerMoveController* mover = p.playerMove;
    p.slideButton =
        Control(e, "BtnSlide", T::slideButtonOffset, T::slideButtonSize, touchPad.transform());
    p.slideButton->AddListener([mover] { mover->SetSlide(); });
    p.jumpButton =
        Control(e, "BtnJump", T::jumpButtonOffset, T::jumpButtonSize, touchPad.transform());
    p.jumpButton->AddListener([mover] { mover->Jump(); });
    p.attackButton =
        Control(e, "BtnAttack", T::attackButtonOffset, T::attackButtonSize, touchPad.transform());
    p.attackButton->AddListener([mover] { mover->Attack(); });
}

// A picture on the HUD at an offset from a corner, switched off until its booster wants it.
engine::Image* HudImage(engine::Engine& e, const char* name, Vector2 corner, Vector2 offset, Vector2 size,
                        engine::Transform& parent, bool shown = false) {
    Object& o = e.CreateObject(name, &parent);
    // The corner serves as both anchors, which fixes the size and measures the offset from that
    // point. {0.5, 0.5} is the middle of the parent, and {0, 1} the top left, where a negative y
    // moves down.
    Rect(o, corner, corner, {0.5f, 0.5f}, offset, size);
    auto* image = o.AddComponent<engine::Image>();
    image->sprite = name;
    o.SetActive(shown);
    return image;
}

// A booster offer on the left edge, from the top.
engine::Button* OfferButton(engine::Engine& e, const char* name, Vector2 offset, engine::Transform& parent) {
    Object& o = e.CreateObject(name, &parent);
    Rect(o, {0, 1}, {0, 1}, {0.5f, 0.5f}, offset, {T::offerSize, T::offerSize});
    o.AddComponent<engine::Image>()->sprite = name;
    return o.AddComponent<engine::Button>();
}

engine::Image* Fill(engine::Engine& e, const char* name, engine::Transform& parent, Vector2 size) {
    // Made visible at once, because its parent decides when it is seen. It is no touch target, so
    // a tap on a gauge reaches the button it covers.
    engine::Image* fill = HudImage(e, name, {0.5f, 0.5f}, {0, 0}, size, parent, true);
    fill->raycastTarget = false;
    return fill;
}

// An effect under the character, shown by the run processing when it happens.
Object* Effect(engine::Engine& e, const char* name, engine::Transform& parent) {
    Object& o = e.CreateObject(name, &parent);
    o.AddComponent<engine::ParticleEffect>();
    o.SetActive(false);
    return &o;
}

// A flight control that holds while pressed.
engine::EventTrigger* HoldControl(engine::Engine& e, const char* name, Vector2 offset, engine::Transform& parent,
                                  std::function<void(bool)> hold) {
    // Both handlers keep their own copy of `hold`, since they outlive this call. A press passes
    // true and the release passes false, so the receiver has to keep the state in between.
    Object& o = e.CreateObject(name, &parent);
    Rect(o, {1, 0}, {1, 0}, {0.5f, 0.5f}, offset, {T::flyControlSize, T::flyControlSize});
    o.AddComponent<engine::Image>()->sprite = name;
    auto* trigger = o.AddComponent<engine::EventTrigger>();
    trigger->Add(engine::PointerEventType::Down, [hold](engine::PointerEventData&) { hold(true); });
    trigger->Add(engine::PointerEventType::Up, [hold](engine::PointerEventData&) { hold(false); });
    return trigger;
}

const std::shared_ptr<const engine::AnimatorController>& WingAnimator() {
    static const auto controller =
        engine::AnimatorController::Load(engine::ContentPath("animators/wings.json"));
    return controller;
}

}  // namespace

PlayerPrefab PlayerPrefab::Build(engine::Engine& engine, const PlayerPrefabOptions& options) {
    // The layers get their names before any component exists, because the character's code looks
    // some of them up by name.
    GameLayers::Define();
    PlayerPrefab p;
    // The order of the steps matters. The camera needs the follow target from the body, the touch
    // interface needs the mover, the inventory needs the canvas and TouchPad, and the booster HUD
    // also needs `charactorPl` from the character parts. Moved earlier, a step would dereference
    // pointers that are not set yet.
    engine.BeginBatch();
    BuildBody(engine, options, p);
    BuildCamera(engine, p);
    BuildTouchInterface(engine, p);
    BuildCharacterParts(engine, p);
    BuildInventory(engine, p);
    BuildBoosterHud(engine, p);
    engine.EndBatch();
    return p;
}

void PlayerPrefab::WireHub(S_GameManager& hub) const {
    hub.playerBehaviour = processing;
    hub.PlayerController = playerController;
    hub.boosterPlayer = booster;
    hub.userInput = userInput;
    hub.characterController = characterController;
    hub.playerThidPersonCamController = cameraController;
    hub.virtualCamera = virtualCamera;
    hub.touchPad = touchPad;
    hub.gameUI = gameUI;
    // Guarded because this line goes through the camera to reach its object; the assignments above
    // only copy pointers and can pass on a null.
    if (camera) hub.cameraGames[1] = &camera->gameObject();
}

void PlayerPrefab::WireAudio(S_AudioManagerGame& audio) const {
    audio._playerMoveController = playerMove;
}

void PlayerPrefab::BuildCharacterParts(engine::Engine& e, PlayerPrefab& p) {
    Object& body = *p.body;
    p.order = body.AddComponent<S_SetOrder>();

    // A second capsule around the character that detects without blocking: it is a trigger, and
    // its rigidbody is kinematic and free of gravity, so it follows the body instead of being
    // pushed or falling.
    Object& charactor = e.CreateObject("Charactor", &body.transform());
    charactor.tag = S_ConstName::Charactor;
    charactor.SetLayer(GameLayers::Player);
    auto* capsule = charactor.AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(T::charactorHeight);
    capsule->SetRadius(T::charactorRadius);
    // Centred on the body's height, not its own, so both capsules share a middle. With a body of
    // 1.8 and a height of 1.6 here, it spans 0.1 to 1.7.
    capsule->SetCenter(Vector3(0.0f, T::bodyHeight * 0.5f, 0.0f));
    capsule->SetIsTrigger(true);
    auto* carrier = charactor.AddComponent<engine::Rigidbody>();
    carrier->SetIsKinematic(true);
    carrier->SetUseGravity(false);
    p.charactor = &charactor;

    // Parent of all that is seen of the character: mesh, disguises, effects and later the wing. It
    // sits under the model, so these turn with it.
    Object& pl = e.CreateObject("charactorPl", p.model);
    p.charactorPl = &pl;
    Object& mesh = e.CreateObject("CharacterMesh", &pl.transform());
    mesh.AddComponent<engine::SkinnedMeshRenderer>()->mesh = "character";
    p.characterMeshes.push_back(&mesh);
    p.skinPlayer = pl.AddComponent<S_ChangeSkinPlayer>();
    // All start switched off, leaving the normal mesh showing. Their place in the list matches the
    // number in their name, so Disguise2 is entry 2.
    for (int i = 0; i < T::disguiseCount; ++i) {
        Object& disguise = e.CreateObject("Disguise" + std::to_string(i), &pl.transform());
        disguise.SetActive(false);
        p.disguises.push_back(&disguise);
    }
    p.effectWin = Effect(e, "EffectWin", pl.transform());
    p.effectPassCheckPoint = Effect(e, "EffectPassCheckPoint", pl.transform());
    p.effectTransform = Effect(e, "EffectTransform", pl.transform());
    p.effectBeAttacked = Effect(e, "EffectBeAttacked", pl.transform());

    Object& ragdoll = e.CreateObject("Ragdoll", &body.transform());
    ragdoll.transform().SetLocalPosition(Vector3(0.0f, T::bodyHeight * 0.5f, 0.0f));
    p.ragdoll = ragdoll.AddComponent<S_PlayerDie>();
    // Each part starts switched off and kinematic, so it neither falls nor collides during normal
    // play. Its rigidbody and its object are added together, so one index names the same part in
    // `bodys` and `bodyObjects`.
    for (int i = 0; i < T::ragdollParts; ++i) {
        Object& part = e.CreateObject("RagdollPart" + std::to_string(i), &ragdoll.transform());
        part.AddComponent<engine::BoxCollider>()->SetSize(Vector3(T::ragdollPartSize));
        auto* rb = part.AddComponent<engine::Rigidbody>();
        rb->SetMass(T::ragdollPartMass);
        rb->SetIsKinematic(true);
        part.SetActive(false);
        p.ragdoll->bodys.push_back(rb);
        p.ragdoll->bodyObjects.push_back(&part);
    }

    // Wired last, once the loops above have filled the lists of meshes and disguises, so the run
    // processing receives them complete.
    S_PlayerProcessing* run = p.processing;
    run->charactorPl = &pl;
    run->playerOrder = p.order;
    run->skinPlayer = p.skinPlayer;
    run->bodyPlayer = p.ragdoll;
    run->effectWin = p.effectWin;
    run->effectPassCheckPoint = p.effectPassCheckPoint;
    run->effectTransform = p.effectTransform;
    run->effectBeAttacked = p.effectBeAttacked;
    run->objectTransforms = p.disguises;
    run->listCharactorMains = p.characterMeshes;
}

void PlayerPrefab::BuildInventory(engine::Engine& e, PlayerPrefab& p) {
    Object& body = *p.body;
    engine::Transform& hud = p.gameUI->transform();
    // A bare point under the model, so the place shots start from turns with the character.
    Object& start = e.CreateObject("RocketStart", p.model);
    start.transform().SetLocalPosition(T::rocketStart);
    p.rocketStart = &start.transform();

    p.fire = body.AddComponent<S_PlayerFire>();
    p.fire->posStart = p.rocketStart;
    // The player's own layer is left out, so a shot starting at the character is not stopped by
    // its own colliders.
    p.fire->layerCollider = Mask({GameLayers::Enemy, GameLayers::Ground, GameLayers::Obstacle});
    Object& aim = e.CreateObject("AimMarker", &hud);
    // Has a rectangle but no image: an unseen 40 by 40 marker in the middle of the screen that
    // gives the aiming ray its place.
    p.fire->posStartRaycast = &Rect(aim, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    p.slapButton = Control(e, "BtnSlap", T::slapButtonOffset, T::slapButtonSize, p.touchPad->transform());
    p.fire->slapUi = Fill(e, "SlapFill", p.slapButton->transform(), {T::slapButtonSize, T::slapButtonSize});
    // The gauge starts empty; it lies over the slap button and has the same size.
    p.fire->slapUi->fillAmount = 0.0f;
    S_PlayerFire* fire = p.fire;
    p.slapButton->AddListener([fire] { fire->Slap(); });

    // The firing component and the references point at each other, so the link back is set here,
    // after both exist.
    S_PlayReferences* refs = body.AddComponent<S_PlayReferences>();
    p.references = refs;
    p.fire->references = refs;
    refs->playerFire = p.fire;
    refs->playerProcess = p.processing;
    refs->playerController = p.playerController;
    refs->playerMove = p.playerMove;
    refs->animPlayer = p.animHandler;
    refs->uiFire = &HudImage(e, "UiFire", {0.5f, 0.5f}, {0, 0}, {60, 60}, hud)->gameObject();
    Object& spoon = e.CreateObject("Spoon", p.model);
    spoon.SetActive(false);
    refs->spoon = &spoon;

    // The bar starts switched off while its fill is switched on inside it, so showing the bar's
    // object is enough to show both.
    p.healthBar = &HudImage(e, "HealthBar", {0.5f, 1.0f}, T::healthBarOffset, T::healthBarSize, hud)->gameObject();
    p.healthFill = Fill(e, "HealthFill", p.healthBar->transform(), T::healthBarSize);
    refs->hpPlayer = p.healthBar;
    refs->hpFill = p.healthFill;
    for (int i = 0; i < T::itemIconCount; ++i) {
        // Lays the icons out in a row without gaps: at a size of 80 they start at +0, +80, +160
        // and so on from the common offset.
        const Vector2 offset = T::itemIconsOffset + Vector2(static_cast<float>(i) * T::itemIconSize, 0.0f);
        Object& icon = HudImage(e, "ItemIcon", {0, 1}, offset, {T::itemIconSize, T::itemIconSize}, hud)->gameObject();
        // The number is added after HudImage has used the plain name as the sprite, so the icons
        // share one picture but have distinct names.
        icon.name += std::to_string(i);
        p.itemIcons.push_back(&icon);
    }
    refs->listPlayerItems = p.itemIcons;
}

// Gives the booster component its displays: a shield with its offer, a jetpack with wing, fuel
// gauges and flight controls, and the jump and gravity offers with their timers. Most pieces start
// switched off, and the component holds pointers to them so it can show them.
void PlayerPrefab::BuildBoosterHud(engine::Engine& e, PlayerPrefab& p) {
    S_BoosterPlayer* b = p.booster;
    engine::Transform& hud = p.gameUI->transform();
    b->playerBaby = p.processing;
    b->playerMoveController = p.playerMove;
    b->playerController = p.playerController;

    Object* shield = Effect(e, "ShieldEffect", p.charactorPl->transform());
    p.shieldEffect = shield->GetComponent<engine::ParticleEffect>();
    b->listEffectBoosters.push_back(p.shieldEffect);
    b->shieldAlpha = &HudImage(e, "ShieldAlpha", {0.5f, 0.5f}, {0, 0}, T::referenceResolution, hud)->gameObject();
    // This picture is as large as the reference screen, so as a touch target it would swallow taps
    // meant for the controls.
    b->shieldAlpha->GetComponent<engine::Image>()->raycastTarget = false;
    p.shieldOffer = OfferButton(e, "BtnShield", T::shieldOfferOffset, hud);
    b->shieldUi = &p.shieldOffer->gameObject();
    b->shieldHpImg = Fill(e, "ShieldHpFill", p.shieldOffer->transform(), {T::offerSize, T::offerSize});

    Object& wing = e.CreateObject("Wing", &p.charactorPl->transform());
    p.wingAnim = wing.AddComponent<engine::Animator>();
    p.wingAnim->SetController(WingAnimator());
    wing.SetActive(false);
    p.wing = &wing;
    // The wing and its animator are added to their lists in step; keep them paired by index when
    // adding another.
    b->Wing.push_back(&wing);
    b->WingAnim.push_back(p.wingAnim);
    p.effectJetpackObject = Effect(e, "EffectJetpackObject", p.charactorPl->transform());
    b->effectJetpackObject = p.effectJetpackObject;
    p.jetpackOffer = OfferButton(e, "BtnJetpack", T::jetpackOfferOffset, hud);
    b->BoosterReward = &p.jetpackOffer->gameObject();
    // The gauges lie on top of each other, each covering the jetpack button, and are handed over
    // as a list once all are made.
    for (int i = 0; i < T::fuelGaugeCount; ++i)
        p.fuelGauges.push_back(Fill(e, "FuelGauge", p.jetpackOffer->transform(), {T::offerSize, T::offerSize}));
    b->boosterImages = p.fuelGauges;

    // A full-size holder for the two flight buttons, so switching this one object shows or hides
    // both. It sits under TouchPad and goes away with the other controls.
    Object& flight = e.CreateObject("FlightControls", &p.touchPad->transform());
    Rect(flight, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    p.flyUpControl = HoldControl(e, "BtnFlyUp", T::flyUpOffset, flight.transform(), [b](bool on) { b->FlyUp(on); });
    p.flyDownControl =
        HoldControl(e, "BtnFlyDown", T::flyDownOffset, flight.transform(), [b](bool on) { b->FlyDown(on); });
    flight.SetActive(false);
    p.flightControls = &flight;
    b->boosterUi = &flight;

    // These two are passed `true` and are visible from the start, unlike the other pictures placed
    // directly on the HUD.
    b->BtnX2Jump = &HudImage(e, "BtnX2Jump", {0, 1}, T::x2JumpOfferOffset, {T::offerSize, T::offerSize}, hud, true)->gameObject();
    b->BtnLowGravity =
        &HudImage(e, "BtnLowGravity", {0, 1}, T::lowGravityOfferOffset, {T::offerSize, T::offerSize}, hud, true)->gameObject();
    // Placed exactly where BtnX2Jump is, but switched off, so it can take that picture's place.
    b->uiFillX2JumpGroup = &HudImage(e, "X2JumpGroup", {0, 1}, T::x2JumpOfferOffset, {T::offerSize, T::offerSize}, hud)->gameObject();
    b->uiFillX2Jump = Fill(e, "X2JumpFill", b->uiFillX2JumpGroup->transform(), {T::offerSize, T::offerSize});
    // The order fixes the index: entry 0 is the low gravity time and entry 1 the jump time.
    // Swapping the names would swap the texts for whoever reads the list.
    for (const char* name : {"LowGravityTime", "X2JumpTime"}) {
        Object& o = e.CreateObject(name, &hud);
        Rect(o, {0, 1}, {0, 1}, {0.5f, 0.5f}, {300, -700}, {200, 60});
        b->listTimeBoosterTxts.push_back(o.AddComponent<engine::Text>());
        o.SetActive(false);
    }
    // The offers are connected at the end, when the displays their handlers may touch have been
    // assigned.
    p.shieldOffer->AddListener([b] { b->Btn_Rw_Shield(); });
    p.jetpackOffer->AddListener([b] { b->Btn_Rw_Booster(); });
}
