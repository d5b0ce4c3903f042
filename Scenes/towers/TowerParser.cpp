/*
 * Builds a TowerData from a tower's JSON and a GameData from the game's JSON. Parser::Tower checks
 * the root keys, then reads section by section with methods that fill one struct and call each
 * other downward: zones hold orders and triggers, triggers hold orders, checkpoints and the goal
 * hold routes. The JSON path travels along with the value, so an issue names the exact spot. A
 * struct comes back even when reading failed, so callers must look at the issues before they use
 * it. Level objects and police data are read by their own parsers through the same reader.
 */
#include "Scenes/towers/TowerParser.h"

#include "Scenes/towers/TowerJsonReader.h"
#include "Scenes/towers/TowerObjectParser.h"
#include "Scenes/towers/TowerPoliceParser.h"

using engine::Json;
using engine::Vector3;
using R = TowerJsonReader;

namespace {

// Ranges a designer stays within; beyond them a value is a typing slip.
constexpr float kMaxSize = 2000.0f;
// Both size limits are repeated as text in the message of Box, so change them together.
constexpr float kMinSize = 0.01f;
// Applied on both sides of zero: yaws from -360 to 360 are accepted.
constexpr float kMaxYaw = 360.0f;
constexpr float kMaxSeconds = 60.0f;
constexpr float kMaxSpeed = 50.0f;
constexpr float kMaxPower = 6.0f;

// Made for one document and then dropped. Methods that read a whole element return it by value;
// those that fill part of a larger struct, such as Goal, Level and Points, take their target by
// reference.
class Parser {
public:
    explicit Parser(TowerIssues& issues) : r_(issues) {}

    // Calls `read(element, path)` for every element of the array member `key`.
    template <class T, class F>
    void List(const Json& object, const std::string& path, const char* key, std::vector<T>& out,
              bool required, F read) {
        // Here `read` returns the item, whereas in ObjectReader::List it fills one it is given. In
        // both, the item is appended whatever state it is in.
        r_.ForEach(object, path, key, required,
                   [&](const Json& e, const std::string& at) { out.push_back(read(e, at)); });
    }

    // Reads an array of vectors; `required` is passed on to Array and decides how a missing key is
    // treated.
    void Points(const Json& object, const std::string& path, const char* key,
                std::vector<Vector3>& out, bool required = true) {
        const Json* array = r_.Array(object, path, key, required);
        if (!array) return;
        const std::string at = R::Child(path, key);
        for (std::size_t i = 0; i < array->size(); ++i) {
            Vector3 v{0.0f};
            r_.Vec3At((*array)[i], R::Index(at, i), v);
            // Appended whether or not Vec3At could read it, so one bad entry doesn't change the
            // index of the points after it.
            out.push_back(v);
        }
    }

    // center, size and an optional yaw, flat in the object.
    TowerBox Box(const Json& o, const std::string& path) {
        // Makes no key check of its own, because these keys lie beside the owner's others. Each
        // caller therefore has to name center, size and yaw in its own Object call.
        TowerBox b;
        r_.Vec3(o, path, "center", b.center);
        if (r_.Vec3(o, path, "size", b.size)) {
            // The negated test also rejects NaN. A size of [10, 0, 5000] gives one issue, because
            // the loop stops at the first bad side.
            for (int i = 0; i < 3; ++i)
                if (!(b.size[i] >= kMinSize && b.size[i] <= kMaxSize)) {
                    r_.issues().Add(R::Child(path, "size"), "every side must be in [0.01, 2000]");
                    break;
                }
        }
        r_.Number(o, path, "yaw", b.yaw, -kMaxYaw, kMaxYaw, false);
        return b;
    }

    // Object's result isn't used here, so the reads below run whatever it finds; the same holds
    // for the other element methods that return a struct, apart from Step.
    TowerPiece Piece(const Json& o, const std::string& path) {
        TowerPiece p;
        r_.Object(o, path, {"id", "kind", "center", "size", "yaw", "layer", "tag", "material",
                            "vertices", "triangles"});
        r_.String(o, path, "id", p.id);
        // The final `false` makes it optional: a piece without `kind` keeps the one TowerPiece
        // starts with.
        r_.Enum(o, path, "kind", p.kind,
                {{"block", TowerPieceKind::Block},
                 {"climbWall", TowerPieceKind::ClimbWall},
                 {"slideBar", TowerPieceKind::SlideBar}},
                false);
        p.box = Box(o, path);
        r_.String(o, path, "layer", p.layer);
        r_.String(o, path, "tag", p.tag, false);
        r_.String(o, path, "material", p.material);
        // Vertices and triangles may be left out, while the box above is asked for on every piece,
        // with or without them.
        Points(o, path, "vertices", p.vertices, false);
        if (const Json* t = r_.Array(o, path, "triangles", false)) {
            const std::string at = R::Child(path, "triangles");
            for (std::size_t i = 0; i < t->size(); ++i) {
                // Tested before get<int>(), which throws on a string. A refused entry is skipped
                // and not replaced, so [0, 1, "x", 2] leaves 0, 1, 2 and an issue at index 2.
                if (!(*t)[i].is_number_integer()) {
                    r_.issues().Add(R::Index(at, i), "expected a whole number");
                    continue;
                }
                p.triangles.push_back((*t)[i].get<int>());
            }
        }
        return p;
    }

    // There is no `center` key: the position comes from the waypoints, which are required.
    TowerPlatform Platform(const Json& o, const std::string& path) {
        TowerPlatform p;
        r_.Object(o, path, {"id", "size", "waypoints", "speed", "pause", "loop", "material"});
        r_.String(o, path, "id", p.id);
        r_.Vec3(o, path, "size", p.size);
        Points(o, path, "waypoints", p.waypoints);
        // The lower limit is above zero because a platform at speed 0 would never get to its next
        // waypoint.
        r_.Number(o, path, "speed", p.speed, 0.1f, kMaxSpeed);
        r_.Number(o, path, "pause", p.pause, 0.0f, kMaxSeconds, false);
        r_.Bool(o, path, "loop", p.loop, false);
        r_.String(o, path, "material", p.material);
        return p;
    }

    TowerLauncher Launcher(const Json& o, const std::string& path) {
        TowerLauncher l;
        r_.Object(o, path, {"id", "type", "center", "size", "yaw", "direction", "power", "powMove",
                            "isDelay", "timeDelay", "material"});
        r_.String(o, path, "id", l.id);
        // The file's key is `type`, but the field it fills is `kind`.
        r_.Enum(o, path, "type", l.kind,
                {{"fan", TowerLauncherKind::Fan}, {"jumpPad", TowerLauncherKind::JumpPad}});
        l.volume = Box(o, path);
        r_.Vec3(o, path, "direction", l.direction);
        r_.Number(o, path, "power", l.power, 0.5f, kMaxPower, false);
        r_.Number(o, path, "powMove", l.powMove, 0.1f, kMaxPower, false);
        r_.Bool(o, path, "isDelay", l.isDelay, false);
        // Held to its range even when isDelay is false.
        r_.Number(o, path, "timeDelay", l.timeDelay, 0.1f, kMaxSeconds, false);
        r_.String(o, path, "material", l.material);
        return l;
    }

    // Shared by deadZones, voidZone and the goal's goalObjects, so a key added here becomes part
    // of all three.
    TowerDeadZone Volume(const Json& o, const std::string& path) {
        TowerDeadZone z;
        r_.Object(o, path, {"id", "center", "size", "yaw"});
        r_.String(o, path, "id", z.id);
        z.volume = Box(o, path);
        return z;
    }

    // For boxes that are a whole object of their own, lineGoal and winEnemy; that is why the key
    // check sits here and not with the caller.
    TowerBox BareBox(const Json& o, const std::string& path) {
        r_.Object(o, path, {"center", "size", "yaw"});
        return Box(o, path);
    }

    // The move is read first because it decides which other keys belong. "wait" takes seconds,
    // "waitPlatform" takes platform, near and within, and the other seven moves take `to`.
    RouteStep Step(const Json& o, const std::string& path) {
        RouteStep s;
        if (!o.is_object()) {
            // The result is dropped; the call, with no keys to allow, is there for the issue it
            // records about the wrong type.
            r_.Object(o, path, {});
            return s;
        }
        // With an unknown move there is no telling which keys fit, so the step ends here and the
        // default comes back.
        if (!r_.Enum(o, path, "move", s.move,
                     {{"run", RouteMove::Run},
                      {"jump", RouteMove::Jump},
                      {"doubleJump", RouteMove::DoubleJump},
                      {"slide", RouteMove::Slide},
                      {"climb", RouteMove::Climb},
                      {"wait", RouteMove::Wait},
                      {"waitPlatform", RouteMove::WaitPlatform},
                      {"ride", RouteMove::Ride},
                      {"teleport", RouteMove::Teleport}}))
            return s;
        if (s.move == RouteMove::Wait) {
            r_.Object(o, path, {"move", "seconds"});
            r_.Number(o, path, "seconds", s.seconds, 0.02f, kMaxSeconds);
        } else if (s.move == RouteMove::WaitPlatform) {
            r_.Object(o, path, {"move", "platform", "near", "within"});
            // Kept as text and not looked up at this point; the route step and the platform are
            // read independently.
            r_.String(o, path, "platform", s.platform);
            r_.Vec3(o, path, "near", s.near);
            r_.Number(o, path, "within", s.within, 0.05f, 100.0f);
        } else {
            r_.Object(o, path, {"move", "to"});
            r_.Vec3(o, path, "to", s.to);
        }
        return s;
    }

    // The list is required, so both a checkpoint and the goal have to bring a route.
    void Route(const Json& o, const std::string& path, std::vector<RouteStep>& out) {
        List(o, path, "route", out, true, [&](const Json& s, const std::string& p) { return Step(s, p); });
    }

    TowerCheckpoint Checkpoint(const Json& o, const std::string& path) {
        TowerCheckpoint c;
        r_.Object(o, path, {"id", "center", "size", "yaw", "respawn", "respawnYaw", "mission",
                            "materials", "route"});
        r_.String(o, path, "id", c.id);
        c.volume = Box(o, path);
        r_.Vec3(o, path, "respawn", c.respawn);
        // Two yaws meet here: `respawnYaw` goes to c.yaw, while the plain `yaw` of the trigger box
        // was read by Box into c.volume. Only this one is required.
        r_.Number(o, path, "respawnYaw", c.yaw, -kMaxYaw, kMaxYaw);
        r_.Enum(o, path, "mission", c.mission,
                {{"Overcome_obstacles", MissionCheckPoint::Overcome_obstacles},
                 {"Find_the_Key", MissionCheckPoint::Find_the_Key},
                 {"Find_a_way_out", MissionCheckPoint::Find_a_way_out},
                 {"Defeat_the_boss", MissionCheckPoint::Defeat_the_boss},
                 {"Connect_the_box_into_the_correct_position",
                  MissionCheckPoint::Connect_the_box_into_the_correct_position},
                 {"none", MissionCheckPoint::none},
                 {"collect_valves", MissionCheckPoint::collect_valves}});
        if (const Json* m = r_.Array(o, path, "materials")) {
            // The size test must stay in front, as it guarantees that [0] and [1] exist before
            // they are touched. It is all or nothing: with one name, three names or a number among
            // them, neither field is set.
            if (m->size() != 2 || !(*m)[0].is_string() || !(*m)[1].is_string())
                r_.issues().Add(R::Child(path, "materials"),
                                "expected two material names (unreached, reached)");
            else {
                c.materialUnreached = (*m)[0].get<std::string>();
                c.materialReached = (*m)[1].get<std::string>();
            }
        }
        Route(o, path, c.route);
        return c;
    }

    // Used for orders in a zone and in its triggers alike.
    TowerOrder Order(const Json& o, const std::string& path) {
        TowerOrder order;
        r_.Object(o, path, {"stateMove", "path", "target", "targetYaw", "moveLeftRight", "isRotation"});
        // Stored as plain numbers, not as an enum, so code that reads stateMove depends on this
        // mapping.
        r_.Enum(o, path, "stateMove", order.stateMove, {{"FollowPath", 0}, {"ToMove", 1}, {"Jump", 2}});
        // Must follow the read of stateMove. FollowPath makes `path` required and `target`
        // optional; ToMove and Jump turn that round. A Jump without a target is thus an issue, a
        // Jump without a path is not.
        const bool followsPath = order.stateMove == 0;
        r_.String(o, path, "path", order.path, followsPath);
        r_.Vec3(o, path, "target", order.target, !followsPath);
        r_.Number(o, path, "targetYaw", order.targetYaw, -kMaxYaw, kMaxYaw, false);
        r_.Vec3(o, path, "moveLeftRight", order.moveLeftRight, false);
        r_.Bool(o, path, "isRotation", order.isRotation, false);
        return order;
    }

    // Required for zones and triggers both, so even one with nothing to order must have the key.
    void Orders(const Json& o, const std::string& path, std::vector<TowerOrder>& out) {
        List(o, path, "orders", out, true, [&](const Json& e, const std::string& p) { return Order(e, p); });
    }

    TowerSteeringTrigger Trigger(const Json& o, const std::string& path) {
        TowerSteeringTrigger t;
        r_.Object(o, path, {"id", "center", "size", "yaw", "typeAiMove", "orders"});
        r_.String(o, path, "id", t.id);
        t.volume = Box(o, path);
        // Optional, and stored as a number like stateMove: 0 for AutoMove, 1 for MoveFromPoint.
        r_.Enum(o, path, "typeAiMove", t.typeAiMove, {{"AutoMove", 0}, {"MoveFromPoint", 1}}, false);
        Orders(o, path, t.orders);
        return t;
    }

    TowerZone Zone(const Json& o, const std::string& path) {
        TowerZone z;
        r_.Object(o, path, {"id", "position", "yaw", "randomPos", "orders", "triggers"});
        r_.String(o, path, "id", z.id);
        r_.Vec3(o, path, "position", z.position);
        r_.Number(o, path, "yaw", z.yaw, -kMaxYaw, kMaxYaw, false);
        r_.Number(o, path, "randomPos", z.randomPos, 0.0f, 50.0f, false);
        Orders(o, path, z.orders);
        // A zone may do without triggers, while its own orders above are required.
        List(o, path, "triggers", z.triggers, false,
             [&](const Json& e, const std::string& p) { return Trigger(e, p); });
        return z;
    }

    TowerPath Path(const Json& o, const std::string& path) {
        TowerPath p;
        r_.Object(o, path, {"id", "points", "closed"});
        r_.String(o, path, "id", p.id);
        Points(o, path, "points", p.points);
        r_.Bool(o, path, "closed", p.closed, false);
        return p;
    }

    // Unlike the yaw of a box or a zone, this one is required.
    TowerTeleportTarget Target(const Json& o, const std::string& path) {
        TowerTeleportTarget t;
        r_.Object(o, path, {"id", "position", "yaw"});
        r_.String(o, path, "id", t.id);
        r_.Vec3(o, path, "position", t.position);
        r_.Number(o, path, "yaw", t.yaw, -kMaxYaw, kMaxYaw);
        return t;
    }

    TowerTeleport Teleport(const Json& o, const std::string& path) {
        TowerTeleport t;
        r_.Object(o, path, {"id", "center", "size", "yaw", "data"});
        r_.String(o, path, "id", t.id);
        t.volume = Box(o, path);
        r_.Int(o, path, "data", t.data, -1000000, 1000000);
        return t;
    }

    // Fills the goal in place and leaves it at its defaults when the value isn't a usable object.
    void Goal(const Json& o, const std::string& path, TowerGoal& g) {
        if (!r_.Object(o, path, {"posGoal", "lineGoal", "goalObjects", "winEnemy", "winSpots", "route"}))
            return;
        r_.Vec3(o, path, "posGoal", g.posGoal);
        // A missing box is reported by Member and skipped, so the rest of the goal is still read
        // and its issues turn up in the same run.
        if (const Json* line = Member(o, path, "lineGoal")) g.lineGoal = BareBox(*line, R::Child(path, "lineGoal"));
        List(o, path, "goalObjects", g.goalObjects, false,
             [&](const Json& e, const std::string& p) { return Volume(e, p); });
        if (const Json* win = Member(o, path, "winEnemy")) g.winEnemy = BareBox(*win, R::Child(path, "winEnemy"));
        Points(o, path, "winSpots", g.winSpots);
        Route(o, path, g.route);
    }

    void Level(const Json& o, const std::string& path, TowerLevel& l) {
        if (!r_.Object(o, path, {"startPos", "maxMapYValue", "startYaw"})) return;
        r_.Vec3(o, path, "startPos", l.startPos);
        r_.Number(o, path, "maxMapYValue", l.maxMapYValue, -100000.0f, 100000.0f);
        r_.Number(o, path, "startYaw", l.startYaw, -kMaxYaw, kMaxYaw);
    }

    // A required object member (reported when absent or not an object).
    const Json* Member(const Json& o, const std::string& path, const char* key) {
        // Looks at presence only; the type is checked by the Object call that follows on the
        // result, as in Level, Volume and BareBox.
        auto it = o.find(key);
        if (it == o.end()) {
            r_.issues().Add(R::Child(path, key), "missing");
            return nullptr;
        }
        // Points into the caller's document, so it is good only while that document lives
        // unchanged.
        return &*it;
    }

    TowerData Tower(const Json& root) {
        TowerData t;
        const std::string path;
        // The list also has to name sections that other parsers read, such as traps, devices and
        // arena for TowerObjectParser and police for TowerPoliceParser. A section added there
        // needs its key here too.
        if (!r_.Object(root, path, {"version", "id", "name", "mapId", "origin", "level", "pieces",
                                    "platforms", "launchers", "voidZone", "deadZones", "checkpoints",
                                    "goal", "zones", "paths", "teleportTargets", "teleports",
                                    "traps", "fallPlatforms", "balls", "boosterStands", "listSkinSpawn",
                                    "weaponZones", "scroll", "scenery", "police", "devices", "arena"}))
            return t;
        r_.String(root, path, "version", t.version);
        r_.String(root, path, "id", t.id);
        r_.String(root, path, "name", t.name);
        r_.Int(root, path, "mapId", t.mapId, 0, 4);
        r_.Vec3(root, path, "origin", t.origin);
        if (const Json* l = Member(root, path, "level")) Level(*l, "/level", t.level);
        List(root, path, "pieces", t.pieces, true, [&](const Json& e, const std::string& p) { return Piece(e, p); });
        List(root, path, "platforms", t.platforms, false,
             [&](const Json& e, const std::string& p) { return Platform(e, p); });
        List(root, path, "launchers", t.launchers, false,
             [&](const Json& e, const std::string& p) { return Launcher(e, p); });
        // Exactly one and required, unlike the optional deadZones list, though both use the same
        // shape.
        if (const Json* v = Member(root, path, "voidZone")) t.voidZone = Volume(*v, "/voidZone");
        List(root, path, "deadZones", t.deadZones, false,
             [&](const Json& e, const std::string& p) { return Volume(e, p); });
        List(root, path, "checkpoints", t.checkpoints, true,
             [&](const Json& e, const std::string& p) { return Checkpoint(e, p); });
        if (const Json* g = Member(root, path, "goal")) Goal(*g, "/goal", t.goal);
        List(root, path, "zones", t.zones, true, [&](const Json& e, const std::string& p) { return Zone(e, p); });
        List(root, path, "paths", t.paths, false, [&](const Json& e, const std::string& p) { return Path(e, p); });
        List(root, path, "teleportTargets", t.teleportTargets, false,
             [&](const Json& e, const std::string& p) { return Target(e, p); });
        List(root, path, "teleports", t.teleports, false,
             [&](const Json& e, const std::string& p) { return Teleport(e, p); });
        // Gets the same reader, so issues from the level objects join those found above.
        TowerObjectParser::Parse(root, r_, t.objects);
        TowerPoliceParser::Parse(root, r_, t.police);
        return t;
    }

    GameData Game(const Json& root) {
        GameData g;
        const std::string path;
        if (!r_.Object(root, path, {"version", "maps", "MaxAiActivity", "arena"})) return g;
        r_.String(root, path, "version", g.version);
        if (const Json* maps = r_.Array(root, path, "maps")) {
            for (std::size_t i = 0; i < maps->size(); ++i) {
                // An entry that isn't a string is reported and left out, so g.maps can be shorter
                // than the array in the file.
                if (!(*maps)[i].is_string()) r_.issues().Add(R::Index("/maps", i), "expected a tower id");
                else g.maps.push_back((*maps)[i].get<std::string>());
            }
        }
        r_.Int(root, path, "MaxAiActivity", g.MaxAiActivity, 1, 20);
        if (const Json* a = Member(root, path, "arena")) {
            // A second gate: the three values are read only if arena is an object. They land flat
            // in GameData, as it has no nested arena struct here.
            if (r_.Object(*a, "/arena", {"origin", "posTeleMinigame", "variants"})) {
                r_.Vec3(*a, "/arena", "origin", g.arenaOrigin);
                r_.Vec3(*a, "/arena", "posTeleMinigame", g.posTeleMinigame);
                if (const Json* v = r_.Array(*a, "/arena", "variants")) {
                    for (std::size_t i = 0; i < v->size(); ++i) {
                        if (!(*v)[i].is_string())
                            r_.issues().Add(R::Index("/arena/variants", i), "expected a name");
                        else g.arenaVariants.push_back((*v)[i].get<std::string>());
                    }
                }
            }
        }
        return g;
    }

private:
    // Held by value, while ObjectReader only borrows it; the parsers called from Tower work on
    // this one.
    R r_;
};

}  // namespace

// The temporary Parser lives until the full expression ends, and the tower is returned by value,
// so the result doesn't depend on it.
TowerData TowerParser::ParseTower(const Json& root, TowerIssues& issues) {
    return Parser(issues).Tower(root);
}

GameData TowerParser::ParseGame(const Json& root, TowerIssues& issues) {
    return Parser(issues).Game(root);
}
