/*
 * Assembles a full racer: a walking controller and a dormant rigid body on the root, the model and
 * its skins, the path follower, the runner that moves it, and the slap receiver and hand. Helpers
 * share one RacerParts record and read what earlier steps stored, so Build must create the body,
 * controller, state and animation before the runner and the slaps. Positions and collider sizes
 * are given in world units and divided by the root's scale on the way in. Template wraps Build for
 * a pool, and Parts recovers the record from a root made that way.
 */
#include "Scenes/prefabs/RacerPrefab.h"

#include "Scenes/GameLayers.h"
#include "Scripts/Enemy/ProcessBotPolice/BeSlaped.h"
#include "Scripts/Enemy/ProcessBotPolice/S_SpoonAttack.h"
#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Enemy/S_AiProcessState.h"
#include "Scripts/Enemy/S_AutoMoveAi.h"
#include "Scripts/Player/S_AnimEvent.h"
#include "Scripts/Player/S_ChangeSkinEnemy.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "Scripts/Player/S_SetOrder.h"
#include "Scripts/S_ConstName.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using engine::Vector3;
using T = RacerTuning;

namespace {
// Children sit in the root's own axes, which the placed scale multiplies.
constexpr float kLocal = 1.0f / T::scale;

// What the runner's probes treat as footing. Climbing walls are left out because they go in a mask
// of their own, layerClambUp.
engine::LayerMask WalkMask() {
    return engine::Layers::Bit(GameLayers::Ground) | engine::Layers::Bit(GameLayers::Obstacle) |
           engine::Layers::Bit(engine::Layers::Default);
}

// Takes the offset in world units. With a root scale of 2, for example, kLocal is 0.5: an offset
// of 3 is stored as 1.5 and the scale brings it back to 3.
engine::Transform& Child(engine::Engine& e, engine::Object& root, const char* name, const Vector3& at) {
    engine::Object& o = e.CreateObject(name, &root.transform());
    o.transform().SetLocalPosition(at * kLocal);
    return o.transform();
}

void AddBody(RacerParts& p, engine::Object& o) {
    auto* cc = o.AddComponent<engine::CharacterController>();
    cc->SetHeight(T::bodyHeight * kLocal);
    cc->SetRadius(T::bodyRadius * kLocal);
    // Half the height up, so the capsule's foot is at the root's origin and moving the root places
    // the feet.
    cc->SetCenter(Vector3(0.0f, T::bodyHeight * 0.5f * kLocal, 0.0f));
    cc->SetStepOffset(T::stepOffset);
    cc->SetSkinWidth(T::skinWidth);
    p.characterController = cc;
    auto* capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(T::bodyHeight * kLocal);
    capsule->SetRadius(T::bodyRadius * kLocal);
    capsule->SetCenter(Vector3(0.0f, T::bodyHeight * 0.5f * kLocal, 0.0f));
    p.capsule = capsule;
    p.body = o.AddComponent<engine::Rigidbody>();
    // The axes are frozen on top of the kinematic flag, so whatever sends the racer flying must
    // lift both.
    p.body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    // The controller walks the racer; the body only flies it once slapped. Until then it
    // follows the transform like any carried collider (still meeting trigger volumes), so
    // the step neither simulates it nor rests it on every floor it passes.
    p.body->SetIsKinematic(true);
}

// Scales the offset alone: the primitive itself is not resized, so it is drawn at the root's
// scale.
engine::MeshRenderer& Mesh(engine::Engine& e, engine::Transform& parent, const char* name, engine::PrimitiveShape shape,
                           const Vector3& at, const std::shared_ptr<engine::Material>& material) {
    engine::Object& o = e.CreateObject(name, &parent);
    o.transform().SetLocalPosition(at * kLocal);
    auto* r = o.AddComponent<engine::MeshRenderer>(shape);
    r->SetSharedMaterial(material);
    return *r;
}

// The model: two bases sharing one body material, a hair per older skin and a held spoon
// that sits on the worn base's hand anchor.
void AddModel(RacerParts& p, engine::Engine& e, engine::Object& o) {
    S_ChangeSkinEnemy& skin = *p.skin;
    engine::Transform& model = e.CreateObject("Model", &o.transform()).transform();
    // One material for both bases and the hairs, so a colour change shows on all of them, but a
    // new one per racer, so it does not spread to others.
    const auto body = std::make_shared<engine::Material>();
    const Vector3 bodyAt(0.0f, T::bodyHeight * 0.5f, 0.0f);
    for (int base = 0; base < 2; ++base) {
        engine::MeshRenderer& r =
            Mesh(e, model, base == S_ChangeSkinEnemy::kGirlBase ? "BaseGirl" : "BaseBoy", engine::PrimitiveShape::Capsule,
                 bodyAt, body);
        skin.lsitBase[static_cast<std::size_t>(base)] = &r.gameObject();
        skin.listSkinMeshs.push_back(&r);
        engine::Object& anchor = e.CreateObject("HandAnchor", &r.transform());
        // The anchor hangs from the base, which already sits at bodyAt, so that part is taken off.
        // With a body height of 2 and a hand at 1.2, for example, the base is at 1 and the anchor
        // 0.2 above it, again 1.2.
        anchor.transform().SetLocalPosition((T::hand - bodyAt) * kLocal);
        skin.DataItemSkins.push_back({{&anchor.transform()}});
    }
    // listHairs and listHairMeshs grow together; the same index means the same hair in both.
    for (int i = 0; i < T::hairs; ++i) {
        engine::MeshRenderer& hair =
            Mesh(e, model, "Hair", engine::PrimitiveShape::Sphere, Vector3(0.0f, T::bodyHeight, 0.0f), body);
        skin.listHairs.push_back(&hair.gameObject());
        skin.listHairMeshs.push_back(&hair);
    }
    engine::Object& spoon = e.CreateObject("Spoon", &model);
    skin.listItems.push_back(&spoon.transform());
}

void AddAnimation(RacerParts& p, engine::Engine& e, engine::Object& o) {
    const auto controller = engine::AnimatorController::Load(engine::ContentPath("animators/racer.json"));
    p.animator = o.AddComponent<engine::Animator>();
    p.animator->SetController(controller);
    auto* skin = o.AddComponent<S_ChangeSkinEnemy>();
    // Stored before AddModel, which dereferences it to fill the skin's lists.
    p.skin = skin;
    AddModel(p, e, o);
    p.anim = o.AddComponent<S_PlayerAnimationHandler>();
    p.anim->_playerAnims = p.animator;
    p.anim->animArrays = {controller};
    p.anim->isBot = true;
    p.anim->skinEnemy = skin;
}

// Copies pointers out of p, so the controller, capsule, animation handler and state must be there
// already; called too early it would store nulls with no error.
void AddRunner(RacerParts& p, engine::Engine& e, engine::Object& o) {
    p.runner = o.AddComponent<S_AutoMoveAi>();
    p.runner->controller = p.characterController;
    p.runner->capsuleCollider = p.capsule;
    p.runner->layer = WalkMask();
    p.runner->layerClambUp = engine::Layers::Bit(GameLayers::Clamb);
    p.runner->radius = T::probeReach;
    p.runner->gar = T::gravity;
    p.runner->forceJump = T::jumpSpeed;
    p.runner->anim = p.anim;
    p.runner->aiProcessState = p.state;
    p.runner->pointCheckJump = &Child(e, o, "PointCheckJump", T::pointCheckJump);
    p.runner->posCheckClambUp = &Child(e, o, "PosCheckClambUp", T::posCheckClambUp);
}

void AddSlaps(RacerParts& p, engine::Engine& e, engine::Object& o) {
    engine::Object& receiver = e.CreateObject("Charactor", &o.transform());
    receiver.tag = S_ConstName::Charactor;
    receiver.SetLayer(GameLayers::Enemy);
    auto* hit = receiver.AddComponent<engine::CapsuleCollider>();
    hit->SetHeight(T::bodyHeight * kLocal);
    hit->SetRadius(T::bodyRadius * kLocal);
    hit->SetCenter(Vector3(0.0f, T::bodyHeight * 0.5f * kLocal, 0.0f));
    // A trigger the same size as the body, on a child with its own tag, so slaps are told apart
    // from contact with the solid capsule.
    hit->SetIsTrigger(true);
    p.receiver = receiver.AddComponent<BeSlaped>();
    p.receiver->mainCharactor = p.controller;

    engine::Transform& hand = Child(e, o, "Hand", T::hand);
    // Off the probes' layers, so the runner never sees its own open hand.
    hand.gameObject().SetLayer(GameLayers::Enemy);
    auto* volume = hand.gameObject().AddComponent<engine::SphereCollider>();
    volume->SetRadius(T::handRadius * kLocal);
    volume->SetIsTrigger(true);
    // Closed until a swing opens it, so a racer does not slap others by merely running past.
    volume->SetEnabled(false);
    p.hand = hand.gameObject().AddComponent<S_SpoonAttack>();
    p.hand->col = volume;
    p.hand->mainCharactor = p.receiver;
    p.hand->Pow = T::slapPower;
    p.hand->posSlap = {&Child(e, o, "SlapFrom", Vector3(0.0f, T::hand.y, 0.0f)), &hand};

    auto* events = o.AddComponent<S_AnimEvent>();
    events->PlayerAnimationHandlerBabyQuillrun = p.anim;
    events->controller = p.controller;
    events->spoonAttack = p.hand;
}
}  // namespace

RacerParts RacerPrefab::Build(engine::Engine& e, engine::Transform* parent, const RacerOptions& options) {
    RacerParts p;
    engine::Object& o = e.CreateObject("Racer", parent);
    p.root = &o;
    o.tag = S_ConstName::Enemy;
    o.SetLayer(GameLayers::Enemy);
    o.transform().SetLocalScale(Vector3(T::scale));
    AddBody(p, o);
    p.controller = o.AddComponent<S_AiController>();
    p.state = o.AddComponent<S_AiProcessState>();
    p.state->controller = p.controller;
    AddAnimation(p, e, o);
    p.pathFollower = o.AddComponent<engine::PathFollower>();
    AddRunner(p, e, o);
    // A racer told to stand still would look stuck, so the check is turned off for it.
    p.runner->checkStuck = !options.standStill;
    p.controller->body = p.body;
    p.controller->powJump = T::jumpArc;
    p.controller->pathFollower = p.pathFollower;
    p.controller->autoAi = p.runner;
    p.controller->aiState = p.state;
    p.controller->anim = p.anim;
    p.state->anim = p.anim;
    AddSlaps(p, e, o);
    p.order = o.AddComponent<S_SetOrder>();
    return p;
}

// Options are captured by value, so the prefab can outlive the caller's. The closure hands back
// just the root; use Parts to get the other pointers.
engine::Prefab RacerPrefab::Template(const RacerOptions& options) {
    return {"Racer", [options](engine::Engine& e, engine::Transform* parent) -> engine::Object& {
                return *Build(e, parent, options).root;
            }};
}

// Rebuilds the record Build returned by searching the object, and expects a root that Build made.
// The hand and receiver are on children, so they need a search downwards.
RacerParts RacerPrefab::Parts(engine::Object& root) {
    RacerParts p;
    p.root = &root;
    p.controller = root.GetComponent<S_AiController>();
    p.state = root.GetComponent<S_AiProcessState>();
    p.runner = root.GetComponent<S_AutoMoveAi>();
    p.characterController = root.GetComponent<engine::CharacterController>();
    // The body's capsule: the receiver's own capsule is on a child, which GetComponent does not
    // search.
    p.capsule = root.GetComponent<engine::CapsuleCollider>();
    p.body = root.GetComponent<engine::Rigidbody>();
    p.pathFollower = root.GetComponent<engine::PathFollower>();
    p.animator = root.GetComponent<engine::Animator>();
    p.anim = root.GetComponent<S_PlayerAnimationHandler>();
    p.hand = root.GetComponentInChildren<S_SpoonAttack>(true);
    p.receiver = root.GetComponentInChildren<BeSlaped>(true);
    p.order = root.GetComponent<S_SetOrder>();
    p.skin = root.GetComponent<S_ChangeSkinEnemy>();
    return p;
}
