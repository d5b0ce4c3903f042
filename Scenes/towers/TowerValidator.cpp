/*
 * Checks whether a parsed tower holds together as a whole and reports each breach with its path in
 * the file, leaving the data untouched. Checker makes its passes over one tower in turn; no pass
 * stops the next, so later ones must cope with data that earlier ones have already reported. The
 * route pass walks every step from the start, through each respawn point, to the goal line, and
 * measures it against the figures in TowerReach. ValidateGame works on whole towers instead: their
 * order, repeats and spacing.
 */
#include "Scenes/towers/TowerValidator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <fmt/format.h>

#include "Scenes/towers/TowerContentChecks.h"
#include "Scenes/towers/TowerGeometry.h"
#include "Scenes/towers/TowerJsonReader.h"
#include "Scenes/towers/TowerObjectValidator.h"
#include "Scenes/towers/TowerPoliceValidator.h"
#include "Scenes/towers/TowerReach.h"

using engine::Vector3;
using G = TowerGeometry;
using Reach = TowerReach;
using R = TowerJsonReader;

namespace {

constexpr const char* kVersion = "1.0";
// Towers in the scene stand at least this far apart (edge to edge).
constexpr float kTowerSpacing = 100.0f;
// The void lies at least this far below every place a player stands.
constexpr float kVoidBelow = 2.0f;
// A teleport volume is walked into from at most this far away.
constexpr float kTeleportWalk = 15.0f;
// A teleport places the body this close to its target.
constexpr float kTeleportArrival = 1.0f;
// A ride on a fan ends over its footprint (grown by this), at most a jump above its top.
constexpr float kFanReach = 2.0f;
// Consecutive platform waypoints lie at least this far apart.
constexpr float kShortestLeg = 0.1f;
// A slide's path is checked for ground this often.
constexpr float kSlideProbe = 0.5f;
// A ride starts at most this far outside the launcher volume.
constexpr float kBoardReach = 1.0f;

// Names are compared exactly, case included, so a piece with a layer or tag not spelled as in
// these lists is reported.
const char* const kLayers[] = {"Default", "Ground", "Obstacle", "Item", "Clamb", "HitObject"};
const char* const kTags[] = {"Untagged", "DeadZone", "Goal", "lineGoal", "WinEnemy", "Item",
                             "ItemClick", "ActionMap", "SetPoint", "RewardSkin", "Tutorial"};

template <std::size_t N>
bool Among(const std::string& s, const char* const (&list)[N]) {
    return std::any_of(std::begin(list), std::end(list), [&](const char* n) { return s == n; });
}

float Horizontal(const Vector3& a, const Vector3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// The body reaches from the feet up by Reach::bodyHeight, and merely touching the volume does not
// count. For a volume from y 10 to 12 and a body 3 high, feet at 7 are outside, feet at 7.5 put
// the head at 10.5 and so inside, and feet at 12 are outside again.
bool BodyIn(const TowerBox& volume, const Vector3& feet) {
    return G::ContainsXZ(volume, feet) && feet.y + Reach::bodyHeight > G::Bottom(volume) &&
           feet.y < G::Top(volume);
}

// One run over one tower. It holds references to the tower and the issue list, so both must
// outlive it, and its collected ids and lowest height make it good for a single Run.
class Checker {
public:
    Checker(const TowerData& t, TowerIssues& issues) : t_(t), geo_(t), issues_(issues) {}

    void Run() {
        // A wrong version is reported but does not end the run, so the author of a tower sees the
        // other issues at the same time.
        if (t_.version != kVersion)
            Add("/version", fmt::format("version \"{}\" is not {}", t_.version, kVersion));
        Ids();
        Pieces();
        Lists();
        References();
        Places();
        Volumes();
        Routes();
        TowerObjectValidator::Validate(t_, issues_);
        TowerContentChecks::Check(t_, issues_);
    }

private:
    void Add(const std::string& path, std::string message) { issues_.Add(path, std::move(message)); }

    // --- ids ---
    void Id(const std::string& id, const std::string& path) {
        // An empty id is not recorded, so several of them are each reported as empty and not as
        // duplicates of one another.
        if (id.empty()) {
            Add(path + "/id", "empty id");
            return;
        }
        if (!std::all_of(id.begin(), id.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
            }))
            Add(path + "/id", "id \"" + id + "\" holds characters other than letters, digits, _ - .");
        // emplace keeps the entry already there, so every later clash points back to the first
        // use. An id with bad characters is recorded too and can clash as well.
        auto [it, fresh] = ids_.emplace(id, path);
        if (!fresh) Add(path + "/id", "duplicate id \"" + id + "\" (first at " + it->second + ")");
    }

    // The key may itself be a path, such as zones/2/triggers, since it is only put between a slash
    // and the index.
    template <class T>
    void Ids(const std::vector<T>& list, const char* key) {
        for (std::size_t i = 0; i < list.size(); ++i) Id(list[i].id, R::Index(std::string("/") + key, i));
    }

    // Every list goes into the same map, so an id must be unique across kinds: a piece and a
    // platform cannot share one. Police ids are not taken here; TowerPoliceValidator compares them
    // with the tower's others.
    void Ids() {
        Ids(t_.pieces, "pieces");
        Ids(t_.platforms, "platforms");
        Ids(t_.launchers, "launchers");
        Id(t_.voidZone.id, "/voidZone");
        Ids(t_.deadZones, "deadZones");
        Ids(t_.checkpoints, "checkpoints");
        Ids(t_.goal.goalObjects, "goal/goalObjects");
        Ids(t_.zones, "zones");
        for (std::size_t z = 0; z < t_.zones.size(); ++z)
            Ids(t_.zones[z].triggers, fmt::format("zones/{}/triggers", z).c_str());
        Ids(t_.paths, "paths");
        Ids(t_.teleportTargets, "teleportTargets");
        Ids(t_.teleports, "teleports");
    }

    // --- pieces ---
    void Pieces() {
        for (std::size_t i = 0; i < t_.pieces.size(); ++i) {
            const TowerPiece& p = t_.pieces[i];
            const std::string path = R::Index("/pieces", i);
            if (!Among(p.layer, kLayers)) Add(path + "/layer", "unknown layer \"" + p.layer + "\"");
            if (!Among(p.tag, kTags)) Add(path + "/tag", "unknown tag \"" + p.tag + "\"");
            if (p.material.empty()) Add(path + "/material", "empty material name");
            // The two conditions must agree, so this catches a climb wall on another layer as well
            // as any other piece on this one.
            if ((p.kind == TowerPieceKind::ClimbWall) != (p.layer == "Clamb"))
                Add(path + "/layer", "climbable walls, and only they, are on layer \"Clamb\"");
            if (p.kind == TowerPieceKind::SlideBar && p.IsMesh())
                Add(path + "/kind", "a slide bar is a box");
            // Mesh runs only for mesh pieces, so triangles left on a box have to be caught here.
            if (!p.IsMesh() && !p.triangles.empty()) Add(path + "/triangles", "triangles without vertices");
            if (p.IsMesh()) Mesh(p, path);
        }
    }

    void Mesh(const TowerPiece& p, const std::string& path) {
        if (p.triangles.empty() || p.triangles.size() % 3 != 0)
            Add(path + "/triangles", "expected three indices per triangle");
        // Each index is checked even when the count above was wrong. With 4 vertices, 0 to 3 pass
        // and both -1 and 4 are reported.
        for (std::size_t k = 0; k < p.triangles.size(); ++k)
            if (p.triangles[k] < 0 || p.triangles[k] >= static_cast<int>(p.vertices.size()))
                Add(R::Index(path + "/triangles", k),
                    fmt::format("index {} outside the {} vertices", p.triangles[k], p.vertices.size()));
    }

    // --- counts the game relies on ---
    void Lists() {
        if (t_.checkpoints.empty()) Add("/checkpoints", "a tower needs at least one checkpoint");
        if (t_.zones.empty()) Add("/zones", "a tower needs at least one spawn zone");
        if (t_.goal.winSpots.size() != 2)
            Add("/goal/winSpots", fmt::format("expected 2 win spots, found {}", t_.goal.winSpots.size()));
        for (std::size_t z = 0; z < t_.zones.size(); ++z) {
            const std::string path = R::Index("/zones", z);
            if (t_.zones[z].orders.empty()) Add(path + "/orders", "empty order list");
            for (std::size_t k = 0; k < t_.zones[z].triggers.size(); ++k)
                if (t_.zones[z].triggers[k].orders.empty())
                    Add(R::Index(path + "/triggers", k) + "/orders", "empty order list");
        }
        for (std::size_t i = 0; i < t_.platforms.size(); ++i) {
            const auto& w = t_.platforms[i].waypoints;
            const std::string path = R::Index("/platforms", i) + "/waypoints";
            // The loop below compares k + 1 with the size because size() - 1 would wrap round to a
            // huge number for an empty list, which is reported here but still reaches the loop.
            if (w.size() < 2) Add(path, "a platform needs at least 2 waypoints");
            // A leg of no length would be a mover that never moves.
            for (std::size_t k = 0; k + 1 < w.size(); ++k)
                if (glm::distance(w[k], w[k + 1]) < kShortestLeg)
                    Add(R::Index(path, k + 1), "the same place as the waypoint before");
        }
        for (std::size_t i = 0; i < t_.paths.size(); ++i)
            if (t_.paths[i].points.size() < 2)
                Add(R::Index("/paths", i) + "/points", "a path needs at least 2 points");
        for (std::size_t i = 0; i < t_.teleports.size(); ++i) {
            // The number is an index into teleportTargets: with 3 targets 0 to 2 are good, and
            // with none every teleport is reported.
            const int d = t_.teleports[i].data;
            if (d < 0 || d >= static_cast<int>(t_.teleportTargets.size()))
                Add(R::Index("/teleports", i) + "/data",
                    fmt::format("teleport index {} outside the {} targets", d, t_.teleportTargets.size()));
        }
    }

    // --- references by id ---
    bool HasPath(const std::string& id) const {
        return std::any_of(t_.paths.begin(), t_.paths.end(), [&](const TowerPath& p) { return p.id == id; });
    }

    // Only an order whose stateMove is 0 has to name an existing path; for other values the path
    // is not looked at.
    void Orders(const std::vector<TowerOrder>& orders, const std::string& path) {
        for (std::size_t k = 0; k < orders.size(); ++k)
            if (orders[k].stateMove == 0 && !HasPath(orders[k].path))
                Add(R::Index(path, k) + "/path", "no path with id \"" + orders[k].path + "\"");
    }

    void References() {
        for (std::size_t z = 0; z < t_.zones.size(); ++z) {
            const std::string path = R::Index("/zones", z);
            Orders(t_.zones[z].orders, path + "/orders");
            for (std::size_t k = 0; k < t_.zones[z].triggers.size(); ++k)
                Orders(t_.zones[z].triggers[k].orders, R::Index(path + "/triggers", k) + "/orders");
        }
    }

    // --- places a body stands ---
    void Stand(const Vector3& feet, const std::string& path, const char* what) {
        if (!geo_.SupportUnder(feet) && !geo_.PlatformUnder(feet))
            Add(path, fmt::format("{} ({}, {}, {}) stands on nothing", what, feet.x, feet.y, feet.z));
        if (const TowerPiece* p = geo_.BodyBlockedBy(feet, Reach::bodyHeight))
            Add(path, fmt::format("{} puts the body inside piece \"{}\"", what, p->id));
        // A place that failed the checks above still counts, so the void must lie below it too.
        // Spawn zones do not come through here and leave this height alone.
        lowest_ = std::min(lowest_, feet.y);
    }

    void Places() {
        // All the calls to Stand have to come before the void check further down, which compares
        // the void's top with the lowest feet they found. The start is always among them, so that
        // height is a real one even without checkpoints.
        Stand(t_.level.startPos, "/level/startPos", "the start");
        for (std::size_t i = 0; i < t_.checkpoints.size(); ++i)
            Stand(t_.checkpoints[i].respawn, R::Index("/checkpoints", i) + "/respawn", "the respawn point");
        for (std::size_t i = 0; i < t_.teleportTargets.size(); ++i)
            Stand(t_.teleportTargets[i].position, R::Index("/teleportTargets", i) + "/position",
                  "the teleport target");
        // Racers are placed on the course, not in the air.
        for (std::size_t i = 0; i < t_.zones.size(); ++i)
            if (!geo_.SupportUnder(t_.zones[i].position) && !geo_.PlatformUnder(t_.zones[i].position))
                Add(R::Index("/zones", i) + "/position", "the spawn zone stands on nothing");
        // With the lowest feet at y 4, the void's top may be at 2 but no higher.
        if (G::Top(t_.voidZone.volume) > lowest_ - kVoidBelow)
            Add("/voidZone", fmt::format("the void's top must lie {} below the lowest place stood on ({})",
                                         kVoidBelow, lowest_));
        if (t_.level.maxMapYValue < t_.goal.posGoal.y)
            Add("/level/maxMapYValue", "below the goal");
    }

    // --- checkpoint volumes: crossed in order ---
    void Volumes() {
        // An overlap is the same from both sides, so each pair is tested once and reported at the
        // earlier checkpoint. The respawn test is not, so it goes through every other checkpoint;
        // respawning inside one's own volume is allowed.
        const auto& cps = t_.checkpoints;
        for (std::size_t i = 0; i < cps.size(); ++i) {
            const std::string path = R::Index("/checkpoints", i);
            for (std::size_t j = i + 1; j < cps.size(); ++j)
                if (G::Overlap(cps[i].volume, cps[j].volume))
                    Add(path, "its volume overlaps checkpoint \"" + cps[j].id + "\"");
            for (std::size_t j = 0; j < cps.size(); ++j)
                if (j != i && BodyIn(cps[j].volume, cps[i].respawn))
                    Add(path + "/respawn", "respawns inside checkpoint \"" + cps[j].id + "\"");
            if (G::Overlap(cps[i].volume, t_.goal.lineGoal)) Add(path, "its volume overlaps the goal line");
        }
    }

    // --- routes ---
    void Routes() {
        Vector3 from = t_.level.startPos;
        for (std::size_t i = 0; i < t_.checkpoints.size(); ++i) {
            const TowerCheckpoint& c = t_.checkpoints[i];
            const std::string path = R::Index("/checkpoints", i) + "/route";
            // The route into checkpoint i may pass through volumes 0 to i; i + 1 is the first one
            // it must not reach yet.
            const Vector3 end = Route(c.route, from, path, i + 1);
            // An empty route has already been reported, and its end is merely its start, so a
            // second issue would tell nothing new.
            if (!c.route.empty() && !BodyIn(c.volume, end))
                Add(path, "the route ends outside the checkpoint's volume");
            // The next route starts at the respawn point and not where this one ended, so every
            // section must work for a player who has just come back to life.
            from = c.respawn;
        }
        // Past the last checkpoint none is left to reach too early, so the index passed here
        // leaves the order check in Route with nothing to test.
        const Vector3 end = Route(t_.goal.route, from, "/goal/route", t_.checkpoints.size());
        if (!t_.goal.route.empty() && !BodyIn(t_.goal.lineGoal, end))
            Add("/goal/route", "the route ends outside the goal line");
    }

    // Walks the steps from `from`; returns where they end. Goals inside checkpoint volumes
    // after index `next` - 1 would let the autopilot skip one.
    Vector3 Route(const std::vector<RouteStep>& steps, Vector3 from, const std::string& path,
                  std::size_t next) {
        if (steps.empty()) Add(path, "empty route");
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const std::string at = R::Index(path, k);
            const RouteStep& s = steps[k];
            // The step is judged from where the body stands before it. Its goal then becomes the
            // next start even if the step was faulty, so one bad step does not spoil the measuring
            // of those after it.
            Step(s, from, at);
            if (Moves(s.move)) {
                for (std::size_t j = next; j < t_.checkpoints.size(); ++j)
                    if (BodyIn(t_.checkpoints[j].volume, s.to))
                        Add(at + "/to", "reaches checkpoint \"" + t_.checkpoints[j].id + "\" out of order");
                from = s.to;
            }
        }
        return from;
    }

    // During the two waits the body is not sent anywhere, so their goal is neither checked nor
    // taken as the start of the next step.
    static bool Moves(RouteMove m) { return m != RouteMove::Wait && m != RouteMove::WaitPlatform; }

    bool Supported(const Vector3& p) const {
        // Besides ground and platforms, the stream of a fan counts as support, its volume grown by
        // 0.5, so a step may end in mid-air there. Jump pads do not count, as they only throw.
        if (geo_.SupportUnder(p) || geo_.PlatformUnder(p)) return true;
        return std::any_of(t_.launchers.begin(), t_.launchers.end(), [&](const TowerLauncher& l) {
            return l.kind == TowerLauncherKind::Fan && G::Contains(l.volume, p, 0.5f);
        });
    }

    // Measures the step once, with the rise positive upwards and the distance taken flat, and
    // passes it to the check for its kind of move. The fall and the support under the goal are
    // common to most moves and are tested afterwards.
    void Step(const RouteStep& s, const Vector3& from, const std::string& at) {
        const float rise = s.to.y - from.y;
        const float d = Horizontal(from, s.to);
        switch (s.move) {
            case RouteMove::Run: Run(from, s.to, rise, at); break;
            case RouteMove::Jump:
                Leap(rise, d, Reach::jumpHeight, Reach::JumpReach(rise), "jump", at);
                break;
            case RouteMove::DoubleJump:
                Leap(rise, d, Reach::doubleJumpHeight, Reach::DoubleJumpReach(rise), "double jump", at);
                break;
            case RouteMove::Slide: Slide(from, s.to, rise, d, at); break;
            case RouteMove::Climb: Climb(s.to, rise, at); break;
            case RouteMove::Wait: break;
            case RouteMove::WaitPlatform: WaitPlatform(s, at); break;
            case RouteMove::Ride: Ride(from, s.to, rise, d, at); break;
            case RouteMove::Teleport: Teleport(from, s.to, at); break;
        }
        // A teleport involves no fall, and its goal must lie close to a teleport target, which
        // Places has tested for standing.
        if (Moves(s.move) && s.move != RouteMove::Teleport) {
            // With a killing fall of 20 and 5 to spare, a drop of more than 15 is refused: from y
            // 20 to y 4 the rise is -16 and is reported.
            if (-rise > Reach::fallDeath - Reach::fallSpare)
                Add(at + "/to", fmt::format("drops {:.1f}: a fall of {} kills", -rise, Reach::fallDeath));
            // Ride makes its own check of where it ends, since a goal over a fan or on a
            // platform's way needs no ground.
            if (s.move != RouteMove::Ride && !Supported(s.to)) Add(at + "/to", "the goal stands on nothing");
        }
    }

    void Run(const Vector3& from, const Vector3& to, float rise, const std::string& at) {
        if (rise > Reach::stepOffset + 0.05f)
            Add(at + "/to", fmt::format("a run climbs {:.2f}; steps are at most {}", rise, Reach::stepOffset));
        // A bar is in the way when its height range meets that of a standing body anywhere between
        // the step's lower and higher end. On a floor at y 0, a bar from 1.8 to 2.5 stops the run,
        // while one with its underside at 3 does not.
        for (const TowerPiece* bar : geo_.Crossed(from, to, TowerPieceKind::SlideBar))
            if (G::Bottom(bar->box) < std::max(from.y, to.y) + Reach::bodyHeight &&
                G::Top(bar->box) > std::min(from.y, to.y))
                Add(at + "/to", "a run goes into slide bar \"" + bar->id + "\": slide under it");
    }

    // Height is tested first, because the reach is 0 for a rise the arc never gets to and the
    // length message would then mislead. The arrival distance is added since the body may take off
    // that much short of the step's start. A flat jump reaches 6.4, of which 85 percent is 5.44,
    // so the goal may be at most 4.84 away.
    void Leap(float rise, float d, float height, float reach, const char* what, const std::string& at) {
        if (rise > height - Reach::heightSpare)
            Add(at + "/to", fmt::format("a {} rises {:.2f}; at most {:.2f}", what, rise, height - Reach::heightSpare));
        else if (d + Reach::arrival > Reach::lengthShare * reach)
            Add(at + "/to", fmt::format("a {} of {:.2f} landing {:.2f} higher; at most {:.2f}", what, d, rise,
                                        Reach::lengthShare * reach - Reach::arrival));
    }

    void Slide(const Vector3& from, const Vector3& to, float rise, float d, const std::string& at) {
        if (std::fabs(rise) > Reach::stepOffset)
            Add(at + "/to", fmt::format("a slide runs on the level; this one climbs {:.2f}", rise));
        // 85 percent of 13.2 allows a goal at most 11.22 away.
        if (d > Reach::lengthShare * Reach::slideLength)
            Add(at + "/to", fmt::format("a slide of {:.2f}; at most {:.2f}", d, Reach::lengthShare * Reach::slideLength));
        // A slide runs its whole length whatever the goal: it must end on ground or at a wall.
        Vector3 dir = to - from;
        // Without its height the vector is exactly d long, so dividing by d gives a unit
        // direction.
        dir.y = 0.0f;
        // With the goal straight above, below or at the start there is no direction to probe, and
        // the division would be by zero.
        if (d > 0.0f) {
            const Vector3 unit = dir / d;
            // The probes stay at the height of the start and go at 0, 0.5, 1 and so on up to 13,
            // the last within the slide's 13.2.
            for (float k = 0.0f; k <= Reach::slideLength; k += kSlideProbe) {
                const Vector3 p = from + unit * k;
                // A wall ends the slide, so ground is not needed beyond it; this test must come
                // before the one for ground. The sliding body's lower height is used, so a bar it
                // fits under is not taken for a wall.
                if (geo_.BodyBlockedBy(p, Reach::slideBodyHeight)) break;
                if (!geo_.SupportUnder(p, Reach::stepOffset)) {
                    Add(at + "/to", fmt::format("a slide runs {} and leaves the ground {:.1f} along", Reach::slideLength, k));
                    break;
                }
            }
        }
        // The gap is measured from the floor at the start: an underside 1.8 up passes, one 1.7 up
        // is reported, and a bar whose top is not above the floor is ignored.
        for (const TowerPiece* bar : geo_.Crossed(from, to, TowerPieceKind::SlideBar))
            if (G::Bottom(bar->box) - from.y < Reach::slideClearance && G::Top(bar->box) > from.y)
                Add(at + "/to", fmt::format("slide bar \"{}\" is {:.2f} above the floor; a slide needs {}", bar->id,
                                            G::Bottom(bar->box) - from.y, Reach::slideClearance));
    }

    void Climb(const Vector3& to, float rise, const std::string& at) {
        // When the goal is on top of a climbable wall, the height is not limited here. Any other
        // ledge may be at most 4.5 high, the 5 that can be climbed less the 0.5 to spare.
        const TowerPiece* top = geo_.SupportUnder(to);
        if (top && top->kind == TowerPieceKind::ClimbWall) return;
        if (rise > Reach::ledgeHeight - Reach::heightSpare)
            Add(at + "/to", fmt::format("a ledge {:.2f} high; at most {:.2f} without a climbable wall", rise,
                                        Reach::ledgeHeight - Reach::heightSpare));
    }

    void WaitPlatform(const RouteStep& s, const std::string& at) {
        const TowerPlatform* p = t_.FindPlatform(s.platform);
        if (!p) {
            Add(at + "/platform", "no platform with id \"" + s.platform + "\"");
            return;
        }
        // The centre passes within `within` of `near` somewhere along its waypoints.
        Vector3 top = s.near;
        // The step gives the platform's centre, but the path test is asked about its upper face,
        // where feet would be. A platform 1 thick with its centre at y 10 is thus looked for at
        // 10.5.
        top.y += p->size.y * 0.5f;
        if (!geo_.OnPlatformPath(top, *p, s.within))
            Add(at + "/near", "platform \"" + s.platform + "\" never comes that near");
    }

    const TowerLauncher* LauncherAt(const Vector3& p) const {
        // The first launcher in file order wins where several lie within reach.
        for (const TowerLauncher& l : t_.launchers)
            if (G::Contains(l.volume, p, kBoardReach)) return &l;
        return nullptr;
    }

    void Ride(const Vector3& from, const Vector3& to, float rise, float d, const std::string& at) {
        // Launchers are looked for before platforms, so a start near both is judged by the
        // launcher alone.
        if (const TowerLauncher* l = LauncherAt(from)) {
            if (l->kind == TowerLauncherKind::JumpPad) {
                // A pad of power 3 throws 28.3 high, of which about 24.1 may be used. At power 1.5
                // the height is a quarter of that, 7.1, and about 6 may be used.
                const float h = Reach::lengthShare * Reach::PadHeight(l->power);
                if (rise > h)
                    Add(at + "/to", fmt::format("jump pad \"{}\" throws {:.1f} high; the ride rises {:.1f}", l->id, h, rise));
                else if (d + Reach::arrival > Reach::lengthShare * Reach::PadReach(l->power, rise))
                    Add(at + "/to", fmt::format("jump pad \"{}\" carries at most {:.1f} across", l->id,
                                                Reach::lengthShare * Reach::PadReach(l->power, rise)));
                // Step leaves rides out of its support check, so a landing after a throw has to be
                // tested here.
                if (!Supported(to)) Add(at + "/to", "the goal stands on nothing");
            } else if (!G::ContainsXZ(l->volume, to, kFanReach) ||
                       to.y > G::Top(l->volume) + Reach::jumpHeight) {
                Add(at + "/to", "fan \"" + l->id + "\" does not carry the body there");
            }
            return;
        }
        const TowerPlatform* p = geo_.PlatformUnder(from);
        if (!p) {
            Add(at, "the ride starts on no platform, fan or jump pad");
            return;
        }
        if (!geo_.OnPlatformPath(to, *p)) Add(at + "/to", "platform \"" + p->id + "\" does not go there");
    }

    void Teleport(const Vector3& from, const Vector3& to, const std::string& at) {
        // One fitting teleport is enough: its volume's centre at most 15 from the step's start,
        // height ignored, and its target at most 1 from the goal.
        for (const TowerTeleport& tp : t_.teleports) {
            if (Horizontal(from, tp.volume.center) > kTeleportWalk) continue;
            // Lists has already reported an index out of range; it is skipped here so that it is
            // never used to read the targets.
            if (tp.data < 0 || tp.data >= static_cast<int>(t_.teleportTargets.size())) continue;
            if (glm::distance(t_.teleportTargets[static_cast<std::size_t>(tp.data)].position, to) <= kTeleportArrival)
                return;
        }
        Add(at + "/to", "no teleport near the step sends the body there");
    }

    const TowerData& t_;
    TowerGeometry geo_;
    TowerIssues& issues_;
    // Each id met so far, with the path of its first use for the duplicate message.
    std::map<std::string, std::string> ids_;
    // Starts far above any likely height so that the first place stood on replaces it.
    float lowest_ = 1e9f;
};

// The tower's extent in the scene: every piece, in world coordinates.
TowerBox Extent(const TowerData& t) {
    // The corners start inside out, so the first piece sets both.
    Vector3 lo(1e9f), hi(-1e9f);
    for (const TowerPiece& p : t.pieces) {
        // Half the diagonal of the footprint covers the piece however it is turned about the
        // vertical axis, so its rotation need not be read: 6 by 8 gives 5.
        const float r = glm::length(Vector3(p.box.size.x, 0.0f, p.box.size.z)) * 0.5f;
        const Vector3 half(r, p.box.size.y * 0.5f, r);
        lo = glm::min(lo, t.origin + p.box.center - half);
        hi = glm::max(hi, t.origin + p.box.center + half);
    }
    // Without pieces the corners would still be inside out and give a negative size, so the extent
    // shrinks to the origin.
    if (t.pieces.empty()) lo = hi = t.origin;
    // Adding the spacing to the full size moves each face out by half of it. Two towers 80 apart
    // along one axis each grow by 50 towards the other, so their boxes overlap there and the gap
    // is found too small.
    return TowerBox{(lo + hi) * 0.5f, hi - lo + Vector3(kTowerSpacing), 0.0f};
}

}  // namespace

void TowerValidator::Validate(const TowerData& tower, TowerIssues& issues) {
    Checker(tower, issues).Run();
    // Police come last because that validator bakes navigation meshes only while the issue list is
    // empty, so any issue found before spares the slow bake.
    TowerPoliceValidator::Validate(tower, issues);
}

void TowerValidator::ValidateGame(const GameData& game, const std::vector<TowerData>& towers,
                                  TowerIssues& issues) {
    if (game.version != kVersion)
        issues.Add("/version", fmt::format("version \"{}\" is not {}", game.version, kVersion));
    // A wrong count is only reported; the entries that are there are still checked one by one.
    if (game.maps.size() != 5)
        issues.Add("/maps", fmt::format("expected the 5 towers, found {}", game.maps.size()));
    std::vector<const TowerData*> placed;
    for (std::size_t i = 0; i < game.maps.size(); ++i) {
        const std::string path = R::Index("/maps", i);
        auto it = std::find_if(towers.begin(), towers.end(), [&](const TowerData& t) { return t.id == game.maps[i]; });
        if (it == towers.end()) {
            issues.Add(path, "no tower with id \"" + game.maps[i] + "\"");
            continue;
        }
        // A tower's place in the list is its map id: the entry at index 2 must name the tower
        // whose mapId is 2.
        if (it->mapId != static_cast<int>(i))
            issues.Add(path, fmt::format("tower \"{}\" has map id {}, not {}", it->id, it->mapId, i));
        // Comparing with earlier entries only, each pair is seen once and reported at the later
        // one. A repeated tower would overlap itself, so it gets just the message about being
        // listed twice.
        for (const TowerData* other : placed)
            if (other->id == it->id) issues.Add(path, "tower \"" + it->id + "\" is listed twice");
            else if (G::Overlap(Extent(*other), Extent(*it)))
                issues.Add(path, fmt::format("tower \"{}\" stands less than {} from \"{}\"", it->id, kTowerSpacing, other->id));
        // The pointer leads into the caller's vector, which does not change during this call. An
        // unknown id never gets this far and takes no part in the spacing check.
        placed.push_back(&*it);
    }
    for (std::size_t i = 0; i < game.arenaVariants.size(); ++i)
        if (game.arenaVariants[i].empty()) issues.Add(R::Index("/arena/variants", i), "empty name");
}
