/*
 * Turns validated tower data into live engine objects, and builds the arena that holds the mini
 * game. Build validates first and creates nothing if that adds an issue; otherwise an Assembly
 * makes the root and fills one group after another, recording in a TowerBuild what later code
 * needs. The groups share caches of materials and paths, and some steps rely on earlier ones:
 * zones look up the paths, and the level behaviour receives the checkpoint objects. BuildArena
 * works from the game data instead, furnishing a course in each variant and leaving everything
 * switched off.
 */
#include "Scenes/towers/TowerBuilder.h"

#include <map>
#include <memory>

#include "Scenes/GameLayers.h"
#include "Scenes/towers/TowerFile.h"
#include "Scenes/towers/TowerLook.h"
#include "Scenes/towers/TowerObjectBuilder.h"
#include "Scenes/towers/TowerPlatformMover.h"
#include "Scenes/towers/TowerTeleportTrigger.h"
#include "Scenes/towers/TowerValidator.h"
#include "Scripts/Enemy/MC_InforPoin.h"
#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Enemy/S_PointCheck.h"
#include "Scripts/Enemy/S_PointManager.h"
#include "Scripts/Game/P_LevelBehaviour.h"
#include "Scripts/Gameplay/Items/S_FlyPlayer.h"
#include "Scripts/Gameplay/S_ActionGame.h"
#include "Scripts/Gameplay/S_MapData.h"
#include "Scripts/Gameplay/S_MapFirst.h"
#include "Scripts/Player/S_PointCheckOrder.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

using engine::Object;
using engine::Transform;
using engine::Vector3;

namespace {

// Marker discs lie this thick on the floor of their checkpoint's volume.
constexpr float kMarkerThickness = 0.1f;

engine::Quaternion Yaw(float degrees) { return engine::Euler(0.0f, degrees, 0.0f); }

// Holds the state of a single build and is used for one Run. The tower is kept by reference, so it
// must stay alive until Run returns.
class Assembly {
public:
    Assembly(engine::Engine& e, const TowerData& t) : e_(e), t_(t) {}

    TowerBuild Run(Transform* parent) {
        Object& root = e_.CreateObject("Map_" + t_.id, parent);
        root.transform().SetPosition(t_.origin);
        b_.root = &root;
        // The map and data components come before the groups because Checkpoints, Zones, Teleports
        // and Goal write into them.
        b_.map = root.AddComponent<S_MapFirst>();
        b_.data = root.AddComponent<S_MapData>();
        Geometry(Group("Geometry"));
        Platforms(Group("Platforms"));
        Launchers(Group("Launchers"));
        DeadZones(Group("DeadZones"));
        // Must come before Zones, whose orders resolve path ids through the map filled here; in
        // the other order they would get a null path.
        Paths(Group("Paths"));
        Checkpoints(Group("Checkpoints"));
        Zones(Group("Zones"));
        Teleports(Group("Teleports"));
        Goal(Group("Goal"));
        b_.objects = TowerObjectBuilder::Build(e_, t_, root.transform(), *b_.map,
                                                [this](const std::string& n) { return MaterialNamed(n); });
        b_.police = TowerPoliceBuilder::Build(e_, t_, Group("Police"));
        // Last, so that it finds its checkpoint objects configured when it wakes.
        root.AddComponent<P_LevelBehaviour>()->checkpoint = checkpointObjects_;
        b_.levelData.levelID = t_.mapId;
        b_.levelData.startPos = t_.WorldPoint(t_.level.startPos);
        // The limit is given relative to the tower, so the origin's height is added: an origin at
        // y = 100 and a limit of 50 give 150.
        b_.levelData.maxMapYValue = t_.origin.y + t_.level.maxMapYValue;
        b_.startYaw = t_.level.startYaw;
        return b_;
    }

private:
    Transform& Group(const char* name) { return e_.CreateObject(name, &b_.root->transform()).transform(); }

    // An object placed at a point of the tower, turned by a yaw.
    Object& Place(const std::string& name, Transform& parent, const Vector3& local, float yaw = 0.0f) {
        Object& o = e_.CreateObject(name, &parent);
        // Sets a world pose after parenting, so a parent's turn is not added on top. A steering
        // trigger under a zone turned by 90 degrees keeps the yaw written in its own data.
        o.transform().SetPositionAndRotation(t_.WorldPoint(local), Yaw(yaw));
        return o;
    }

    // Takes just the size from the box. Its centre and yaw are expected to be in the object's pose
    // already; Checkpoints, whose object stands elsewhere, sets the collider's centre itself.
    engine::BoxCollider* Volume(Object& o, const TowerBox& box, bool trigger) {
        auto* c = o.AddComponent<engine::BoxCollider>();
        c->SetSize(box.size);
        c->SetIsTrigger(trigger);
        return c;
    }

    // A trigger volume of the tower with a tag.
    Object& TaggedVolume(const std::string& name, Transform& parent, const TowerBox& box, const char* tag) {
        Object& o = Place(name, parent, box.center, box.yaw);
        o.tag = tag;
        Volume(o, box, true);
        return o;
    }

    // Indexing the map inserts a null pointer for a new name, which is then filled in. Later calls
    // return the same instance, so changing one material changes everything in this tower that
    // uses that name.
    engine::MaterialPtr MaterialNamed(const std::string& name) {
        auto& m = materials_[name];
        if (!m) {
            m = std::make_shared<engine::Material>();
            m->name = name;
        }
        return m;
    }

    engine::MeshRenderer* Cube(Object& o, const std::string& material) {
        auto* r = o.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cube);
        r->SetSharedMaterial(MaterialNamed(material));
        return r;
    }

    // A drawn box as a child, so the parent's own scale stays one (bodies ride platforms).
    engine::MeshRenderer* Visual(Object& parent, const Vector3& size, const Vector3& offset,
                                 const std::string& material) {
        return TowerLook::Box(e_, parent, size, offset, MaterialNamed(material));
    }

    void Geometry(Transform& group) {
        for (const TowerPiece& p : t_.pieces) {
            Object& o = Place(p.id, group, p.box.center, p.box.yaw);
            o.SetLayer(engine::Layers::NameToLayer(p.layer));
            o.tag = p.tag;
            // A mesh piece keeps a scale of one, as its size is in its vertices. The collider
            // receives the triangles directly, while the renderer is given the piece's id as its
            // mesh name.
            if (p.IsMesh()) {
                auto mesh = std::make_shared<engine::TriangleMesh>();
                mesh->vertices = p.vertices;
                mesh->indices = p.triangles;
                o.AddComponent<engine::MeshCollider>()->SetMesh(mesh);
                auto* r = o.AddComponent<engine::MeshRenderer>();
                r->mesh = p.id;
                r->SetSharedMaterial(MaterialNamed(p.material));
                continue;
            }
            // A static box is scaled to its size: one object draws and collides.
            o.transform().SetLocalScale(p.box.size);
            // The collider keeps its default size because the object's scale already stretches it.
            // Setting p.box.size here as well would apply it twice, making a side of 4 into 16.
            o.AddComponent<engine::BoxCollider>();
            Cube(o, p.material);
        }
    }

    void Platforms(Transform& group) {
        for (const TowerPlatform& p : t_.platforms) {
            // The platform starts at its first waypoint, so the list must not be empty: front() on
            // an empty vector is undefined.
            Object& o = Place(p.id, group, p.waypoints.front());
            o.SetLayer(GameLayers::Obstacle);
            // The box has a zero centre and yaw because Volume reads the size alone. It is solid,
            // not a trigger, so bodies can stand on it.
            Volume(o, TowerBox{Vector3(0.0f), p.size, 0.0f}, false);
            Visual(o, p.size, Vector3(0.0f), p.material);
            auto* mover = o.AddComponent<TowerPlatformMover>();
            // Converted to world points here, so the mover's route does not depend on the group's
            // transform.
            for (const Vector3& w : p.waypoints) mover->waypoints.push_back(t_.WorldPoint(w));
            mover->speed = p.speed;
            mover->pause = p.pause;
            mover->loop = p.loop;
            b_.platforms.emplace_back(p.id, mover);
        }
    }

    void Launchers(Transform& group) {
        for (const TowerLauncher& l : t_.launchers) {
            Object& o = Place(l.id, group, l.volume.center, l.volume.yaw);
            auto* volume = Volume(o, l.volume, true);
            Object& from = e_.CreateObject(l.id + "Start", &o.transform());
            Object& to = e_.CreateObject(l.id + "Finish", &o.transform());
            // Direction is local to the launcher, so it turns with the volume's yaw. The start
            // marker stays at the volume's centre, and the pair gives the line of the throw.
            to.transform().SetLocalPosition(l.direction);
            auto* fly = o.AddComponent<S_FlyPlayer>();
            fly->typeFly = l.kind == TowerLauncherKind::Fan ? typeFly::Fly : typeFly::Jump;
            fly->power = l.power;
            fly->powMove = l.powMove;
            fly->isDelay = l.isDelay;
            fly->timeDelay = l.timeDelay;
            fly->start = &from.transform();
            fly->Finish = &to.transform();
            fly->coll = volume;
            // The pad or the fan's base, drawn flat at the bottom of the volume.
            Visual(o, Vector3(l.volume.size.x, kMarkerThickness, l.volume.size.z),
                   Vector3(0.0f, -l.volume.size.y * 0.5f, 0.0f), l.material);
        }
    }

    void DeadZones(Transform& group) {
        // The void below the tower is one more dead zone: it gets the same tag as the others and
        // needs no handling of its own.
        TaggedVolume(t_.voidZone.id, group, t_.voidZone.volume, S_ConstName::DeadZone);
        for (const TowerDeadZone& z : t_.deadZones) TaggedVolume(z.id, group, z.volume, S_ConstName::DeadZone);
    }

    void Paths(Transform& group) {
        for (const TowerPath& p : t_.paths) {
            Object& o = e_.CreateObject(p.id, &group);
            auto* path = o.AddComponent<engine::WaypointPath>();
            for (const Vector3& w : p.points) path->waypoints.push_back(t_.WorldPoint(w));
            path->closed = p.closed;
            // Keyed by id for Order, so ids must be unique; a second path with the same id would
            // replace the first in this lookup.
            paths_[p.id] = path;
        }
    }

    // One object is the "CheckPoint" trigger, the marker and the respawn transform, so
    // that the map controller finds the volume it is told about in ListCheckPoints.
    void Checkpoints(Transform& group) {
        for (std::size_t i = 0; i < t_.checkpoints.size(); ++i) {
            const TowerCheckpoint& c = t_.checkpoints[i];
            // Stands at the respawn point rather than the volume's centre, since the same
            // transform is where the player comes back.
            Object& o = Place(c.id, group, c.respawn, c.volume.yaw);
            o.tag = S_ConstName::CheckPoint;
            auto* volume = Volume(o, c.volume, true);
            // The collider's centre is local, so the world offset from the respawn point has to be
            // turned back by the object's yaw. With a yaw of 90 and an offset of (2, 0, 0) the
            // local centre is (0, 0, 2), which the object's rotation carries back to (2, 0, 0).
            volume->SetCenter(glm::inverse(Yaw(c.volume.yaw)) * (c.volume.center - c.respawn));
            auto* marker = o.AddComponent<S_PointCheckOrder>();
            // Orders count from 1 while the list index counts from 0, so the first checkpoint has
            // order 1.
            marker->order = static_cast<int>(i) + 1;
            marker->rotation = c.yaw;
            marker->Mission = c.mission;
            // Index 0 is the unreached look and index 1 the reached one; the marker is first drawn
            // with the unreached material below.
            marker->listMaterials = {MaterialNamed(c.materialUnreached), MaterialNamed(c.materialReached)};
            // The bottom of the volume in the object's own space: for a volume 4 high, 2 below the
            // collider's centre.
            const Vector3 floor = volume->center() - Vector3(0.0f, c.volume.size.y * 0.5f, 0.0f);
            marker->renderCheckPoint =
                Visual(o, Vector3(c.volume.size.x, kMarkerThickness, c.volume.size.z), floor, c.materialUnreached);
            // These lists and checkpointObjects_ are filled in the same pass, so one index means
            // the same checkpoint in each of them.
            b_.markers.push_back(marker);
            b_.data->listTransformOrders.push_back(marker);
            b_.data->ListCheckPoints.push_back(&o.transform());
            checkpointObjects_.push_back(&o);
        }
    }

    MC_InforPoin Order(const TowerOrder& order, Transform& targets) {
        MC_InforPoin info;
        // A plain cast, so the numbers in the tower data must match the enum's values; renumbering
        // the enum would change what existing towers do.
        info.stateMove = static_cast<::stateMove>(order.stateMove);
        info.MoveLeftRight = order.moveLeftRight;
        info.isRotation = order.isRotation;
        // State 0 follows a named path and creates no object. Any other state gets a target object
        // of its own, placed in world space with the order's yaw.
        if (order.stateMove == 0) {
            // Validation made sure the path exists.
            auto it = paths_.find(order.path);
            info.Path = it == paths_.end() ? nullptr : it->second;
        } else {
            info.target = &Place("Target", targets, order.target, order.targetYaw).transform();
        }
        return info;
    }

    void Zones(Transform& group) {
        for (std::size_t i = 0; i < t_.zones.size(); ++i) {
            const TowerZone& z = t_.zones[i];
            Object& o = Place(z.id, group, z.position, z.yaw);
            auto* zone = o.AddComponent<S_PointManager>();
            // Equal to the zone's index in the tower data and in listPointMangers. The steering
            // triggers below carry the same number, which ties them to their zone.
            zone->idPoint = static_cast<int>(i);
            zone->randomPos = z.randomPos;
            // One holder per zone, shared by the zone's own orders and those of its triggers.
            Transform& targets = e_.CreateObject("Targets", &o.transform()).transform();
            for (const TowerOrder& order : z.orders) zone->InforPoins.push_back(Order(order, targets));
            for (const TowerSteeringTrigger& t : z.triggers) {
                // Parented to the zone object but posed in the world, so the trigger's centre and
                // yaw are read from the tower, not from the zone.
                Object& to = Place(t.id, o.transform(), t.volume.center, t.volume.yaw);
                // On the racers' own layer, off their probes: a steering volume is no obstacle.
                to.SetLayer(GameLayers::Enemy);
                Volume(to, t.volume, true);
                auto* check = to.AddComponent<S_PointCheck>();
                check->typeAiMove = static_cast<MC_typeAiMove>(t.typeAiMove);
                check->IdPoinCheck = zone->idPoint;
                for (const TowerOrder& order : t.orders) check->InforPoins.push_back(Order(order, targets));
                zone->points.push_back(check);
            }
            b_.zones.push_back(zone);
            b_.data->listPointMangers.push_back(zone);
        }
    }

    void Teleports(Transform& group) {
        // Targets keep the order of the tower data, so reordering them there changes their index
        // in targetTeles.
        for (const TowerTeleportTarget& target : t_.teleportTargets)
            b_.map->targetTeles.push_back(&Place(target.id, group, target.position, target.yaw).transform());
        for (const TowerTeleport& tp : t_.teleports) {
            Object& o = TaggedVolume(tp.id, group, tp.volume, S_ConstName::ActionMap);
            auto* action = o.AddComponent<S_ActionGame>();
            action->ActionMap = ActionMap::Tele;
            action->Data = tp.data;
            // The trigger gets both the map, which holds the targets, and the action, which holds
            // this teleport's data.
            auto* trigger = o.AddComponent<TowerTeleportTrigger>();
            trigger->map = b_.map;
            trigger->action = action;
        }
    }

    void Goal(Transform& group) {
        const TowerGoal& g = t_.goal;
        b_.data->posGoal = &Place("posGoal", group, g.posGoal).transform();
        TaggedVolume("lineGoal", group, g.lineGoal, "lineGoal");
        for (const TowerDeadZone& flag : g.goalObjects) {
            Object& o = TaggedVolume(flag.id, group, flag.volume, "Goal");
            Visual(o, flag.volume.size, Vector3(0.0f), "goal_flag");
        }
        TaggedVolume("WinEnemy", group, g.winEnemy, S_ConstName::WinEnemy);
        for (std::size_t i = 0; i < g.winSpots.size(); ++i) {
            // Names count from 1, and each winner's spot faces the way the level starts, as the
            // data gives the spots no yaw of their own.
            Object& o = Place("WinEnemy_" + std::to_string(i + 1), group, g.winSpots[i], t_.level.startYaw);
            o.SetLayer(GameLayers::Enemy);
            b_.data->EnemyWins.push_back(o.AddComponent<S_AiController>());
        }
    }

    engine::Engine& e_;
    const TowerData& t_;
    TowerBuild b_;
    std::map<std::string, engine::MaterialPtr> materials_;
    std::map<std::string, engine::WaypointPath*> paths_;
    std::vector<Object*> checkpointObjects_;
};

}  // namespace

// Walks the list and returns the first platform with this id, or null if there is none.
TowerPlatformMover* TowerBuild::Platform(const std::string& id) const {
    for (const auto& [name, mover] : platforms)
        if (name == id) return mover;
    return nullptr;
}

std::optional<TowerBuild> TowerBuilder::Build(engine::Engine& engine, const TowerData& tower,
                                              TowerIssues& issues, Transform* parent) {
    // Compares counts rather than testing for an empty list, because the caller may pass in
    // earlier issues: with 3 already there, the build goes ahead as long as the count is still 3
    // after validation.
    const std::size_t before = issues.size();
    TowerValidator::Validate(tower, issues);
    if (issues.size() != before) return std::nullopt;
    // Comes before the assembly, which looks layers up by name for the geometry.
    GameLayers::Define();
    // Opened after the early return, so each batch begun here is also ended.
    engine.BeginBatch();
    TowerBuild build = Assembly(engine, tower).Run(parent);
    engine.EndBatch();
    return build;
}

std::optional<TowerBuild> TowerBuilder::BuildFile(engine::Engine& engine, const std::string& path,
                                                  TowerIssues& issues, Transform* parent) {
    // A tower that fails to load gives nullopt, and nothing is created.
    const std::optional<TowerData> tower = TowerFile::LoadTower(path, issues);
    if (!tower) return std::nullopt;
    return Build(engine, *tower, issues, parent);
}

ArenaBuild TowerBuilder::BuildArena(engine::Engine& engine, const GameData& game, Transform* parent) {
    ArenaBuild a;
    engine.BeginBatch();
    Object& root = engine.CreateObject("MiniGame", parent);
    root.transform().SetPosition(game.arenaOrigin);
    a.miniGame = &root.transform();
    for (std::size_t i = 0; i < game.arenaVariants.size(); ++i) {
        Object& v = engine.CreateObject(game.arenaVariants[i], a.miniGame);
        // Styles repeat every three variants: 0, 1, 2, then variant 3 is a walled ring again. The
        // landing point is a world position shared by the variants, so their courses overlap in
        // space and one at a time should be on.
        a.courses.push_back(TowerArenaBuilder::Furnish(engine, v, game.posTeleMinigame, static_cast<int>(i % 3)));
        v.SetActive(false);
        // Pushed in the same pass as the course, so courses[i] belongs to variants[i].
        a.variants.push_back(&v);
    }
    Object& land = engine.CreateObject("posTeleMinigame", a.miniGame);
    land.transform().SetPosition(game.posTeleMinigame);
    a.posTeleMinigame = &land.transform();
    // The root is off as well as each variant, so both must be switched on before a course runs.
    root.SetActive(false);
    engine.EndBatch();
    return a;
}
