/*
 * Turns a tower's object records into scene objects under one "Objects" group and returns pointers
 * to their components. Run goes through the records kind by kind; each builder places a root
 * object, adds its colliders, visuals and script, and copies the configured fields across. The map
 * component is filled along the way with skin stands, skin spawns and scrolling materials. From
 * traps to scenery, each result list gets one entry per record in the same order, so an index
 * means the same in both.
 */
#include "Scenes/towers/TowerObjectBuilder.h"

#include "Scenes/GameLayers.h"
#include "Scenes/towers/TowerArenaBuilder.h"
#include "Scenes/towers/TowerLook.h"
#include "Scripts/Enemy/ProcessBotPolice/S_SpoonAttack.h"
#include "Scripts/Gameplay/Items/S_ItemBooster.h"
#include "Scripts/Gameplay/S_ChangeColor.h"
#include "Scripts/Gameplay/S_MapFirst.h"
#include "Scripts/Gameplay/S_SleepEffect.h"
#include "Scripts/Gameplay/S_WorldObjectConstantSizeBrimvale.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/Trap/S_TrapBall.h"
#include "Scripts/Trap/S_TrapController.h"
#include "Scripts/Trap/S_TrapFall.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using engine::Object;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr const char* kTrapAnimator = "animators/trap.json";
constexpr const char* kItemBoosterTag = "ItemBooster";
constexpr const char* kStandMaterial = "booster_stand";
constexpr const char* kBallMaterial = "trap_ball";
constexpr const char* kSleepMarkMaterial = "sleep_mark";
// Sleep marks: this big, stacked this far apart above their spot.
constexpr float kMarkSize = 0.4f;
// Larger than kMarkSize, which leaves a gap of 0.2 between neighbouring marks.
constexpr float kMarkRise = 0.6f;
// A treacherous platform's volume: this tall, sitting on its top, so feet standing there are in it.
constexpr float kStandVolumeHeight = 1.0f;

class ObjectAssembly {
public:
    ObjectAssembly(engine::Engine& e, const TowerData& t, S_MapFirst& map,
                   const TowerObjectBuilder::MaterialLookup& material)
        : e_(e), t_(t), map_(map), material_(material) {}

    TowerObjectBuild Run(Transform& root) {
        Transform& group = e_.CreateObject("Objects", &root).transform();
        for (const TowerTrap& t : t_.objects.traps) b_.traps.push_back(Trap(group, t));
        for (const TowerFallPlatform& p : t_.objects.fallPlatforms) b_.fallPlatforms.push_back(Fall(group, p));
        for (const TowerBall& b : t_.objects.balls) b_.balls.push_back(Ball(group, b));
        for (const TowerBoosterStand& s : t_.objects.boosterStands) b_.boosterStands.push_back(Stand(group, s));
        for (const TowerWeaponZone& w : t_.objects.weaponZones) b_.weaponZones.push_back(Weapon(group, w));
        for (const TowerScenery& s : t_.objects.scenery) b_.scenery.push_back(Scenery(group, s));
        // This replaces the map's list, while stands and scrolling materials are appended to what
        // it already holds, so building twice on one map would list those twice.
        map_.listSkinSpawn = t_.objects.listSkinSpawn;
        for (const std::string& name : t_.objects.scrollMaterials)
            map_.listMatChangeOffset.push_back(material_(name));
        map_.speed = t_.objects.scrollSpeed;
        b_.devices = TowerDeviceBuilder::Build(e_, t_, root, material_);
        b_.arenaEntry = TowerArenaBuilder::BuildEntry(e_, t_, group);
        return b_;
    }

private:
    // `local` is a tower point. It is converted and set as a world position, so the object lands
    // there whatever transform its parent has.
    Object& Place(const std::string& name, Transform& parent, const Vector3& local) {
        Object& o = e_.CreateObject(name, &parent);
        o.transform().SetPosition(t_.WorldPoint(local));
        return o;
    }

    // Unlike in Place, the offset is relative to the parent, so the child follows when the parent
    // moves or tilts.
    Object& Child(const std::string& name, Object& parent, const Vector3& offset) {
        Object& o = e_.CreateObject(name, &parent.transform());
        o.transform().SetLocalPosition(offset);
        return o;
    }

    // The collider is returned because Weapon hands it on to its script.
    engine::BoxCollider* Box(Object& o, const Vector3& size, bool trigger) {
        auto* c = o.AddComponent<engine::BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }

    // A drawn box as a child, so the parent's own scale stays one.
    void Visual(Object& parent, const Vector3& size, const Vector3& offset, const std::string& material) {
        TowerLook::Box(e_, parent, size, offset, material_(material));
    }

    // The trigger on the root, the deadly box and the trap's body as children: the body
    // hides for timeOff after it springs, the box shows for its half second.
    S_TrapController* Trap(Transform& group, const TowerTrap& t) {
        Object& o = Place(t.id, group, t.center);
        Box(o, t.size, true);
        auto* anim = o.AddComponent<engine::Animator>();
        anim->SetController(engine::AnimatorController::Load(engine::ContentPath(kTrapAnimator)));
        // deathCenter is an offset from the trap's root, whereas t.center is a point in the tower.
        Object& zone = Child(t.id + "Zone", o, t.deathCenter);
        zone.tag = S_ConstName::DeadZone;
        Box(zone, t.deathSize, true);
        // The deadly box starts switched off, so the trap is harmless until it springs.
        zone.SetActive(false);
        Object& body = Child(t.id + "Body", o, t.deathCenter);
        // A plate 0.2 thick, centred on the deadly box's bottom face: with deathSize.y at 2 it
        // sits 1 below the body's origin.
        Visual(body, Vector3(t.deathSize.x, 0.2f, t.deathSize.z), Vector3(0.0f, -t.deathSize.y * 0.5f, 0.0f),
               t.material);
        auto* trap = o.AddComponent<S_TrapController>();
        trap->anim = anim;
        trap->deathZone = &zone;
        trap->mainTrap = &body;
        trap->useForBot = t.useForBot;
        trap->isTrapBear = t.isTrapBear;
        trap->timeDisable = t.timeDisable;
        trap->timeOff = t.timeOff;
        trap->isFly = t.isFly;
        trap->Pow = t.Pow;
        // Only a flying trap gets a rigidbody. It goes on the body child, so the trigger and the
        // deadly box stay put when the body is thrown.
        if (t.isFly) {
            // What a launch throws: the trap's own body, free of gravity until pushed.
            trap->body = body.AddComponent<engine::Rigidbody>();
            trap->body->SetUseGravity(false);
        }
        return trap;
    }

    // The root carries the volume on the platform's top; the solid slab below is a child,
    // so a fall or a tilt of the root takes the floor with it.
    S_TrapFall* Fall(Transform& group, const TowerFallPlatform& p) {
        // With center.y at 10 and size.y at 0.5, the top is 10.25 and the root goes to 10.75, so
        // the volume one unit tall spans 10.25 to 11.25.
        const float top = p.center.y + p.size.y * 0.5f;
        Object& o = Place(p.id, group, Vector3(p.center.x, top + kStandVolumeHeight * 0.5f, p.center.z));
        Box(o, Vector3(p.size.x, kStandVolumeHeight, p.size.z), true);
        // Goes back down from the volume's centre to the platform's: with size.y at 0.5 the offset
        // is -(1 + 0.5) / 2 = -0.75, which takes the root's 10.75 back to 10.
        Object& slab = Child(p.id + "Slab", o, Vector3(0.0f, -(kStandVolumeHeight + p.size.y) * 0.5f, 0.0f));
        // The layer is set on the solid slab, not on the trigger above it. TowerNavBake::AddGround
        // walks only the tower's `pieces`, so this slab adds nothing to the police mesh in spite
        // of its layer.
        slab.SetLayer(GameLayers::Ground);
        Box(slab, p.size, false);
        Visual(slab, p.size, Vector3(0.0f), p.material);
        auto* trap = o.AddComponent<S_TrapFall>();
        trap->typeTrap = p.typeTrap;
        trap->timeDelay = p.timeDelay;
        trap->isContinueWhenGetOut = p.isContinueWhenGetOut;
        trap->isReset = p.isReset;
        trap->agleRotation = p.agleRotation;
        return trap;
    }

    S_TrapBall* Ball(Transform& group, const TowerBall& b) {
        Object& o = Place(b.id, group, b.start);
        o.AddComponent<engine::SphereCollider>()->SetRadius(b.radius);
        // Visual draws a cube, here as wide as the collider's diameter: a radius of 0.5 gives
        // sides of 1.
        Visual(o, Vector3(b.radius * 2.0f), Vector3(0.0f), kBallMaterial);
        auto* ball = o.AddComponent<S_TrapBall>();
        // The ball's velocity is set every step; gravity would only fight it.
        ball->body = o.AddComponent<engine::Rigidbody>();
        ball->body->SetUseGravity(false);
        ball->powBall = b.powBall;
        ball->powGravity = b.powGravity;
        ball->timeOut = b.timeOut;
        return ball;
    }

    // Only skin stands are dressed by the map: a shield or jetpack stand in its list would
    // be hidden for want of a skin.
    S_ItemBooster* Stand(Transform& group, const TowerBoosterStand& s) {
        Object& o = Place(s.id, group, s.center);
        o.tag = kItemBoosterTag;
        Box(o, s.size, true);
        // A thin plate at the bottom of the trigger volume, so the stand is drawn at its foot
        // while the pickup space reaches up to s.size.y above it.
        Visual(o, Vector3(s.size.x, 0.2f, s.size.z), Vector3(0.0f, -s.size.y * 0.5f, 0.0f), kStandMaterial);
        auto* stand = o.AddComponent<S_ItemBooster>();
        stand->boosterType = s.boosterType;
        stand->specialSkin = s.specialSkin;
        // Positions here can differ from those in boosterStands, which takes each type: for a
        // shield stand followed by two skin stands, the skins are 1 and 2 there but 0 and 1 among
        // the stands added here.
        if (s.boosterType == BoosterType::Skin) map_.listItemBoosters.push_back(stand);
        return stand;
    }

    S_SpoonAttack* Weapon(Transform& group, const TowerWeaponZone& w) {
        Object& o = Place(w.id, group, w.center);
        // Carries the same tag as a trap's deadly box, but this object is active from the start.
        o.tag = S_ConstName::DeadZone;
        auto* volume = Box(o, w.size, true);
        auto* spoon = o.AddComponent<S_SpoonAttack>();
        spoon->col = volume;
        spoon->Pow = w.Pow;
        // Only the direction of w.dir counts: (0, 0, 5) becomes (0, 0, 1). Pow is passed
        // separately.
        spoon->dir = engine::Normalized(w.dir);
        spoon->canAttack = true;
        return spoon;
    }

    engine::Component* Scenery(Transform& group, const TowerScenery& s) {
        Object& o = Place(s.id, group, s.position);
        switch (s.kind) {
            case TowerSceneryKind::Pulse: {
                Visual(o, s.size, Vector3(0.0f), s.material);
                auto* pulse = o.AddComponent<S_ChangeColor>();
                // The lookup gives the shared material the box was just drawn with, so a colour
                // change made through it shows on the box, and on whatever else uses that
                // material.
                pulse->mat = material_(s.material);
                pulse->startColor = s.startColor;
                return pulse;
            }
            case TowerSceneryKind::Sleep: {
                Visual(o, s.size, Vector3(0.0f), s.material);
                auto* sleep = o.AddComponent<S_SleepEffect>();
                for (int i = 0; i < s.marks; ++i) {
                    // Measured from the centre of the scenery box: with size.y at 1 the first mark
                    // is at 0.5 + 0.6 = 1.1 and the second at 1.7. No marks leaves the script's
                    // list empty.
                    const float up = s.size.y * 0.5f + kMarkRise * static_cast<float>(i + 1);
                    Object& mark = Child("Z" + std::to_string(i + 1), o, Vector3(0.0f, up, 0.0f));
                    Visual(mark, Vector3(kMarkSize), Vector3(0.0f), kSleepMarkMaterial);
                    // Hidden until shown through the list, which holds the marks from lowest to
                    // highest.
                    mark.SetActive(false);
                    sleep->listObjectZs.push_back(&mark);
                }
                return sleep;
            }
            case TowerSceneryKind::ConstantSize: {
                // The sign is a child: the component scales the object it sits on.
                Visual(o, s.size, Vector3(0.0f), s.material);
                auto* sign = o.AddComponent<S_WorldObjectConstantSizeBrimvale>();
                sign->FixedSize = s.FixedSize;
                sign->isScale = s.isScale;
                return sign;
            }
        }
        // Reached only by a kind with no case above. The object stays in the scene without a
        // component, and Run still stores the nullptr, which keeps later scenery entries in step
        // with their records.
        return nullptr;
    }

    engine::Engine& e_;
    const TowerData& t_;
    S_MapFirst& map_;
    const TowerObjectBuilder::MaterialLookup& material_;
    TowerObjectBuild b_;
};

}  // namespace

// The assembly keeps references to these arguments, so it lives only for this one expression. Its
// result is returned by value and holds plain pointers to components that belong to the scene's
// objects; they are good only as long as those objects exist.
TowerObjectBuild TowerObjectBuilder::Build(engine::Engine& engine, const TowerData& tower, Transform& root,
                                           S_MapFirst& map, const MaterialLookup& material) {
    return ObjectAssembly(engine, tower, map, material).Run(root);
}
