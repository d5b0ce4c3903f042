#include "Scenes/towers/TowerContentChecks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Scenes/towers/TowerGeometry.h"
#include "Scenes/towers/TowerJsonReader.h"
#include "Scenes/towers/TowerReach.h"
#include "Scripts/Enemy/S_MapController.h"

using engine::Vector3;
using G = TowerGeometry;
using R = TowerJsonReader;
using Reach = TowerReach;

namespace {

// A run's ground is looked for this often along its line.
constexpr float kRunProbe = 0.5f;
// Ground this far below the lower end of a run (or above its higher end) still carries it.
constexpr float kRunGroundSpan = 0.5f;
// The body's box reaches this far below the feet, so an object stood on counts as touched.
constexpr float kStandDepth = 0.1f;
// A ball's lane is followed at most this far, and its ground looked for this often.
constexpr float kBallLaneLimit = 300.0f;
constexpr float kBallProbe = 0.5f;
// A ball keeps rolling while ground lies this close below it.
constexpr float kBallGround = 0.3f;

// Missions whose text this game can live up to: it places no keys, bosses, boxes or valves.
bool Played(MissionCheckPoint m) {
    return m == MissionCheckPoint::Overcome_obstacles || m == MissionCheckPoint::Find_a_way_out ||
           m == MissionCheckPoint::none;
}

const char* MissionName(MissionCheckPoint m) {
    switch (m) {
        case MissionCheckPoint::Overcome_obstacles: return "Overcome_obstacles";
        case MissionCheckPoint::Find_the_Key: return "Find_the_Key";
        case MissionCheckPoint::Find_a_way_out: return "Find_a_way_out";
        case MissionCheckPoint::Defeat_the_boss: return "Defeat_the_boss";
        case MissionCheckPoint::Connect_the_box_into_the_correct_position:
            return "Connect_the_box_into_the_correct_position";
        case MissionCheckPoint::none: return "none";
        case MissionCheckPoint::collect_valves: return "collect_valves";
    }
    return "?";
}

bool Moves(RouteMove m) { return m != RouteMove::Wait && m != RouteMove::WaitPlatform; }

TowerBox Box(const Vector3& center, const Vector3& size) { return TowerBox{center, size, 0.0f}; }

// The space a standing body takes at `feet`, a hair deeper so what it stands on touches it.
TowerBox BodyAt(const Vector3& feet) {
    const float h = Reach::bodyHeight + kStandDepth;
    return Box(Vector3(feet.x, feet.y - kStandDepth + h * 0.5f, feet.z),
               Vector3(2.0f * Reach::bodyRadius, h, 2.0f * Reach::bodyRadius));
}

// A level object as the respawn check sees it: the boxes it may fill at some time.
struct Occupant {
    std::string path;
    std::string what;
    TowerBox box;
};

class ContentChecker {
public:
    ContentChecker(const TowerData& t, TowerIssues& issues) : t_(t), geo_(t), issues_(issues) {}

    void Run() {
        Markers();
        Zones();
        Runs();
        RespawnsClear();
    }

private:
    void Add(const std::string& path, std::string message) { issues_.Add(path, std::move(message)); }

    // --- markers: a volume, its respawn point, its two colours, a mission the game plays ---
    void Markers() {
        for (std::size_t i = 0; i < t_.checkpoints.size(); ++i) {
            const TowerCheckpoint& c = t_.checkpoints[i];
            const std::string path = R::Index("/checkpoints", i);
            if (c.materialUnreached.empty() || c.materialReached.empty())
                Add(path + "/materials", "the marker needs both material names (unreached, reached)");
            if (!G::Overlap(c.volume, BodyAt(c.respawn)))
                Add(path + "/respawn", "the respawn point lies outside its checkpoint's volume");
            if (!Played(c.mission))
                Add(path + "/mission", fmt::format("mission \"{}\" asks for what this game never places; "
                                                   "use Overcome_obstacles, Find_a_way_out or none",
                                                   MissionName(c.mission)));
        }
    }

    // --- the map controller's zone table, from every checkpoint a player may have saved ---
    void Zones() {
        const int zones = static_cast<int>(t_.zones.size());
        int reported = -1;
        for (int saved = 0; saved <= static_cast<int>(t_.checkpoints.size()); ++saved) {
            const int zone = S_MapController::GetIDPointInit(saved - 1);
            if (zone < zones || zone == reported) continue;
            reported = zone;
            Add("/zones", fmt::format("a map prepared at saved checkpoint {} starts spawn zone {}; "
                                      "the tower has {} zones", saved, zone, zones));
        }
    }

    // --- runs: the body runs the straight line, so ground lies under all of it ---
    void Runs() {
        Vector3 from = t_.level.startPos;
        for (std::size_t i = 0; i < t_.checkpoints.size(); ++i) {
            Route(t_.checkpoints[i].route, from, R::Index("/checkpoints", i) + "/route");
            from = t_.checkpoints[i].respawn;
        }
        Route(t_.goal.route, from, "/goal/route");
    }

    void Route(const std::vector<RouteStep>& steps, Vector3 from, const std::string& path) {
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const RouteStep& s = steps[k];
            if (s.move == RouteMove::Run) RunGround(from, s.to, R::Index(path, k) + "/to");
            if (Moves(s.move)) from = s.to;
        }
    }

    void RunGround(const Vector3& from, const Vector3& to, const std::string& at) {
        Vector3 dir = to - from;
        dir.y = 0.0f;
        const float d = glm::length(dir);
        if (d < kRunProbe) return;
        const float low = std::min(from.y, to.y) - kRunGroundSpan;
        const float high = std::max(from.y, to.y) + kRunGroundSpan;
        for (float k = kRunProbe; k < d; k += kRunProbe) {
            const Vector3 p = from + dir * (k / d);
            if (!GroundAt(p, low, high)) {
                Add(at, fmt::format("a run of {:.1f} crosses a gap {:.1f} along: jump it", d, k));
                return;
            }
        }
    }

    // Something to run on at p with its top between low and high: a piece (the body's
    // radius still holds an edge), a treacherous platform, a moving platform's path, or a
    // fan or pad, which carries the body on.
    bool GroundAt(const Vector3& p, float low, float high) const {
        auto topIn = [&](const TowerBox& b) {
            return G::Top(b) >= low && G::Top(b) <= high && G::ContainsXZ(b, p, Reach::bodyRadius);
        };
        for (const TowerPiece& piece : t_.pieces)
            if (piece.IsMesh() ? G::ContainsXZ(piece.box, p) : topIn(piece.box)) return true;
        for (const TowerFallPlatform& f : t_.objects.fallPlatforms)
            if (topIn(Box(f.center, f.size))) return true;
        for (const TowerLauncher& l : t_.launchers)
            if (G::ContainsXZ(l.volume, p, Reach::bodyRadius)) return true;
        for (const TowerPlatform& m : t_.platforms)
            if (OverPlatformPath(p, m)) return true;
        return false;
    }

    // Seen from above, p lies over the ground a moving platform covers on some leg.
    static bool OverPlatformPath(const Vector3& p, const TowerPlatform& m) {
        const float half = std::max(m.size.x, m.size.z) * 0.5f + Reach::bodyRadius;
        const std::size_t n = m.waypoints.size();
        for (std::size_t i = 0; i + 1 < n + (m.loop ? 1 : 0); ++i) {
            const Vector3 a(m.waypoints[i].x, 0.0f, m.waypoints[i].z);
            const Vector3 b(m.waypoints[(i + 1) % n].x, 0.0f, m.waypoints[(i + 1) % n].z);
            const Vector3 q(p.x, 0.0f, p.z);
            const float len2 = glm::dot(b - a, b - a);
            const float u = len2 > 0.0f ? std::clamp(glm::dot(q - a, b - a) / len2, 0.0f, 1.0f) : 0.0f;
            if (glm::length(q - (a + (b - a) * u)) <= half) return true;
        }
        return false;
    }

    // --- respawn points: nothing of the level's objects fills the place ---
    void RespawnsClear() {
        const std::vector<Occupant> occupants = Occupants();
        Clear(occupants, t_.level.startPos, "the start");
        for (std::size_t i = 0; i < t_.checkpoints.size(); ++i)
            Clear(occupants, t_.checkpoints[i].respawn, fmt::format("the respawn point of checkpoint {}", i + 1));
    }

    void Clear(const std::vector<Occupant>& occupants, const Vector3& feet, const std::string& place) {
        const TowerBox body = BodyAt(feet);
        // One line per object, however many boxes of it touch the place.
        const Occupant* last = nullptr;
        for (const Occupant& o : occupants) {
            if (last && last->path == o.path) continue;
            if (!G::Overlap(o.box, body)) continue;
            Add(o.path, fmt::format("{} overlaps {}", o.what, place));
            last = &o;
        }
    }

    std::vector<Occupant> Occupants() const {
        std::vector<Occupant> out;
        const TowerObjects& o = t_.objects;
        for (std::size_t i = 0; i < o.traps.size(); ++i) {
            const TowerTrap& trap = o.traps[i];
            const std::string path = R::Index("/traps", i);
            out.push_back({path, "trap \"" + trap.id + "\"", Box(trap.center, trap.size)});
            out.push_back({path, "trap \"" + trap.id + "\"", Box(trap.center + trap.deathCenter, trap.deathSize)});
        }
        for (std::size_t i = 0; i < o.fallPlatforms.size(); ++i)
            out.push_back({R::Index("/fallPlatforms", i), "treacherous platform \"" + o.fallPlatforms[i].id + "\"",
                           Box(o.fallPlatforms[i].center, o.fallPlatforms[i].size)});
        for (std::size_t i = 0; i < o.balls.size(); ++i)
            out.push_back({R::Index("/balls", i), "the lane of ball \"" + o.balls[i].id + "\"", BallLane(o.balls[i])});
        for (std::size_t i = 0; i < o.boosterStands.size(); ++i)
            out.push_back({R::Index("/boosterStands", i), "stand \"" + o.boosterStands[i].id + "\"",
                           Box(o.boosterStands[i].center, o.boosterStands[i].size)});
        // A device's parts are checked where they are read; the box the player uses is checked here.
        for (std::size_t i = 0; i < o.devices.size(); ++i)
            out.push_back({R::Index("/devices", i), "device \"" + o.devices[i].id + "\"",
                           Box(o.devices[i].center, o.devices[i].size)});
        for (std::size_t i = 0; i < t_.launchers.size(); ++i)
            out.push_back({R::Index("/launchers", i), "launcher \"" + t_.launchers[i].id + "\"", t_.launchers[i].volume});
        for (std::size_t i = 0; i < t_.platforms.size(); ++i) PlatformSweep(t_.platforms[i], R::Index("/platforms", i), out);
        return out;
    }

    // A moving platform fills, over a cycle, the boxes swept along each leg.
    static void PlatformSweep(const TowerPlatform& m, const std::string& path, std::vector<Occupant>& out) {
        const std::size_t n = m.waypoints.size();
        for (std::size_t i = 0; i + 1 < n + (m.loop ? 1 : 0); ++i) {
            const Vector3 a = m.waypoints[i], b = m.waypoints[(i + 1) % n];
            out.push_back({path, "the path of platform \"" + m.id + "\"",
                           Box((a + b) * 0.5f, glm::abs(b - a) + m.size)});
        }
    }

    // A ball rolls along +z from its start while there is ground under it.
    TowerBox BallLane(const TowerBall& ball) const {
        float length = 0.0f;
        const Vector3 bottom = ball.start - Vector3(0.0f, ball.radius, 0.0f);
        while (length < kBallLaneLimit && geo_.SupportUnder(bottom + Vector3(0.0f, 0.0f, length), kBallGround))
            length += kBallProbe;
        const float d = 2.0f * ball.radius;
        return Box(ball.start + Vector3(0.0f, 0.0f, length * 0.5f), Vector3(d, d, length + d));
    }

    const TowerData& t_;
    TowerGeometry geo_;
    TowerIssues& issues_;
};

}  // namespace

void TowerContentChecks::Check(const TowerData& tower, TowerIssues& issues) {
    ContentChecker(tower, issues).Run();
}
