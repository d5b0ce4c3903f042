/*
 * Assembles a police character from one root object and a few children, recording the main pieces
 * in PoliceParts as it goes. The helpers read pieces that earlier steps stored there, so the order
 * in Build matters: the mover comes before the sight, S_ProcessPolice before the hit points, and
 * the slap receiver before the hand. The kind chooses the default data, the animator and the extra
 * children. S_ProcessPolice ends up as the hub that points to the mover, the bar, the receiver's
 * collider and the sight.
 */
#include "Scenes/prefabs/PolicePrefab.h"

#include "Scenes/GameLayers.h"
#include "Scripts/Enemy/ProcessBotPolice/BeSlaped.h"
#include "Scripts/Enemy/ProcessBotPolice/S_EventNPC.h"
#include "Scripts/Enemy/ProcessBotPolice/S_FieldOfView.h"
#include "Scripts/Enemy/ProcessBotPolice/S_Movement.h"
#include "Scripts/Enemy/ProcessBotPolice/S_ProcessPolice.h"
#include "Scripts/Enemy/ProcessBotPolice/S_SpoonAttack.h"
#include "Scripts/S_ConstName.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Graphic.h"

using engine::Vector3;
using T = PoliceTuning;

namespace {
// An officer walks a little slower than the data asset's default and looks wider.
constexpr S_DataBotPolice kOfficer{3.5f, 6.0f, 5.0f, 5.0f, 8.0f, 60.0f, false};
constexpr S_DataBotPolice kArenaBot{3.0f, 5.0f, 5.0f, 5.0f, 5.0f, 30.0f, true};

engine::Object& Child(engine::Engine& e, engine::Object& root, const char* name, const Vector3& at) {
    engine::Object& o = e.CreateObject(name, &root.transform());
    o.transform().SetLocalPosition(at);
    return o;
}

engine::CapsuleCollider& Capsule(engine::Object& o, bool trigger) {
    auto* c = o.AddComponent<engine::CapsuleCollider>();
    c->SetHeight(T::bodyHeight);
    c->SetRadius(T::bodyRadius);
    // Raised by half the height, 1.5 of 3, so the capsule runs from the root's origin at the feet
    // up to 3.
    c->SetCenter(Vector3(0.0f, T::bodyHeight * 0.5f, 0.0f));
    c->SetIsTrigger(trigger);
    return *c;
}

void AddMover(PoliceParts& p, engine::Object& o, const PoliceOptions& options) {
    p.agent = o.AddComponent<engine::NavMeshAgent>();
    p.agent->stoppingDistance = T::stoppingDistance;
    p.agent->acceleration = T::acceleration;
    p.agent->angularSpeed = T::angularSpeed;
    p.movement = o.AddComponent<S_Movement>();
    p.movement->agent = p.agent;
    p.movement->listRenderers = options.patrolAreas;
}

// Needs p.police. Officers get a hidden key, the other kinds a hidden hit effect, so p.key stays
// null for those and effectBeAttacked is not set for officers.
void AddHitPoints(PoliceParts& p, engine::Engine& e, engine::Object& o, PoliceKind kind) {
    engine::Object& bar = Child(e, o, "HealthBar", T::barAt);
    p.healthBar = bar.AddComponent<engine::Image>();
    p.healthBar->filled = true;
    p.healthBar->fillMethod = engine::ImageFillMethod::Horizontal;
    p.police->uiFieldHP = p.healthBar;
    p.police->objectUnActiveDie = {&bar};
    if (kind == PoliceKind::Officer) {
        p.key = &Child(e, o, "Key", Vector3(0.0f, 1.0f, 0.0f));
        p.key->SetActive(false);
        p.police->Key = p.key;
    } else {
        engine::Object& hit = Child(e, o, "BeAttacked", T::barAt);
        hit.SetActive(false);
        p.police->effectBeAttacked = &hit;
    }
    engine::Object& receiver = Child(e, o, "Charactor", Vector3(0.0f));
    receiver.tag = S_ConstName::Charactor;
    receiver.SetLayer(GameLayers::Enemy);
    // A trigger the size of the body: it can be hit by a slap without pushing anything, leaving
    // the solid capsule on the root to do the blocking.
    p.police->ColliderAttack = &Capsule(receiver, true);
    p.receiver = receiver.AddComponent<BeSlaped>();
    p.receiver->isBot = true;
    p.receiver->bot = p.police;
}

void AddHand(PoliceParts& p, engine::Engine& e, engine::Object& o) {
    engine::Object& from = Child(e, o, "SlapFrom", Vector3(0.0f, T::hand.y, 0.0f));
    engine::Object& hand = Child(e, o, "Hand", T::hand);
    hand.SetLayer(GameLayers::Enemy);
    auto* volume = hand.AddComponent<engine::SphereCollider>();
    volume->SetRadius(T::handRadius);
    volume->SetIsTrigger(true);
    // The hand starts closed, so brushing past the bot lands no slap before a swing opens it.
    volume->SetEnabled(false);
    p.hand = hand.AddComponent<S_SpoonAttack>();
    p.hand->col = volume;
    p.hand->mainCharactor = p.receiver;
    p.hand->Pow = T::slapPower;
    // Two points at the same height, 1.5, with the hand 0.8 in front of the body's axis: a level
    // line pointing forward.
    p.hand->posSlap = {&from.transform(), &hand.transform()};
    engine::Object& swing = Child(e, o, "Swing", T::hand);
    swing.SetActive(false);
    p.events = o.AddComponent<S_EventNPC>();
    p.events->attacker = p.hand;
    p.events->effect = &swing;
    p.police->eventNPC = p.events;
}

// Runs for all kinds; the masks come from the options and default to 0.
void AddSight(PoliceParts& p, engine::Engine& e, engine::Object& o, const PoliceOptions& options) {
    p.sight = o.AddComponent<S_FieldOfView>();
    p.sight->movement = p.movement;
    p.sight->colMain = p.body;
    p.sight->targetMask = options.targetMask;
    p.sight->obstructionMask = options.obstructionMask;
    p.sight->objectCheck = &Child(e, o, "SightRange", Vector3(0.0f, 0.05f, 0.0f)).transform();
    p.police->policeLook = p.sight;
}
}  // namespace

const S_DataBotPolice& PolicePrefab::OfficerData() {
    return kOfficer;
}

const S_DataBotPolice& PolicePrefab::ArenaBotData() {
    return kArenaBot;
}

PoliceParts PolicePrefab::Build(engine::Engine& e, const PoliceOptions& options, engine::Transform* parent) {
    PoliceParts p;
    const bool officer = options.kind == PoliceKind::Officer;
    engine::Object& o = e.CreateObject(officer ? "Police" : "ArenaBot", parent);
    p.root = &o;
    o.tag = S_ConstName::Enemy;
    o.SetLayer(GameLayers::Enemy);
    o.transform().SetPosition(options.position);
    o.transform().SetRotation(options.rotation);
    p.body = &Capsule(o, false);
    AddMover(p, o, options);
    p.animator = o.AddComponent<engine::Animator>();
    p.animator->SetController(
        engine::AnimatorController::Load(engine::ContentPath(officer ? "animators/police.json" : "animators/arena_bot.json")));
    p.police = o.AddComponent<S_ProcessPolice>();
    p.police->animBot = p.animator;
    p.police->movement = p.movement;
    // The caller's data wins, then the kind's own; a background NPC falls to the arena bot's. The
    // pointer is stored, so data passed in must outlive the character.
    p.police->dataBot = options.data ? options.data : officer ? &kOfficer : &kArenaBot;
    // The mover was made before S_ProcessPolice existed, so this link back is closed here.
    p.movement->policeAi = p.police;
    AddHitPoints(p, e, o, options.kind);
    // The attack clip swings the hand (open from its start to its stop event). A shipped
    // officer's hand only slaps: tagged "DeadZone" it would also strike the player's hit
    // points, and officers met head-on on a patrolled stretch would kill every run.
    if (options.kind != PoliceKind::BackgroundNpc) AddHand(p, e, o);
    // AddHitPoints gives each kind a receiver; switching its object off takes the trigger out of
    // play, so a background NPC cannot be slapped. Its p.hand and p.events stay null.
    if (options.kind == PoliceKind::BackgroundNpc) p.receiver->gameObject().SetActive(false);
    AddSight(p, e, o, options);
    return p;
}
