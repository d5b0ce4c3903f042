#pragma once
// Questions level checks ask of a tower's solid pieces: what stands under a point, whether
// a standing body fits somewhere, which pieces a straight walk passes under.
#include <string>
#include <vector>

#include "Scenes/towers/TowerData.h"
#include "engine/math/Math.h"

class TowerGeometry {
public:
    explicit TowerGeometry(const TowerData& tower) : tower_(tower) {}

    // The piece (or platform path) whose top is within `tolerance` of the feet at p and
    // whose footprint holds p; nullptr / false when p stands on nothing.
    const TowerPiece* SupportUnder(const engine::Vector3& p, float tolerance = 0.15f) const;
    bool OnPlatformPath(const engine::Vector3& p, const TowerPlatform& platform,
                        float tolerance = 1.0f) const;
    const TowerPlatform* PlatformUnder(const engine::Vector3& p) const;
    // The first solid piece a standing body with its feet at p would overlap.
    const TowerPiece* BodyBlockedBy(const engine::Vector3& p, float height) const;
    // Pieces of `kind` whose footprint the horizontal segment a-b crosses.
    std::vector<const TowerPiece*> Crossed(const engine::Vector3& a, const engine::Vector3& b,
                                           TowerPieceKind kind) const;

    static bool Contains(const TowerBox& box, const engine::Vector3& p, float grow = 0.0f);
    // Footprint test, ignoring height.
    static bool ContainsXZ(const TowerBox& box, const engine::Vector3& p, float grow = 0.0f);
    static bool Overlap(const TowerBox& a, const TowerBox& b);
    // Whether an unturned box holds a standing body with its feet at `feet`: a box just
    // above the feet still holds it, the body stands from them up.
    static bool HoldsBody(const engine::Vector3& center, const engine::Vector3& size, const engine::Vector3& feet);
    // A place a climber stands on its way: the start, a respawn point or a moving route
    // step's goal, with the path that names it ("/checkpoints/2/route/1").
    struct Stop {
        enum class Kind { Start, Respawn, Step };
        Kind kind = Kind::Start;
        int checkpoint = -1;  // respawn: whose
        engine::Vector3 feet{0.0f};
        std::string path;
    };
    template <class F>
    static void ForEachStop(const TowerData& t, F visit) {
        visit(Stop{Stop::Kind::Start, -1, t.level.startPos, "/level/startPos"});
        for (std::size_t c = 0; c < t.checkpoints.size(); ++c) {
            const std::string at = "/checkpoints/" + std::to_string(c);
            visit(Stop{Stop::Kind::Respawn, static_cast<int>(c), t.checkpoints[c].respawn, at + "/respawn"});
            Stops(t.checkpoints[c].route, at, visit);
        }
        Stops(t.goal.route, "/goal", visit);
    }
    static float Top(const TowerBox& box) { return box.center.y + box.size.y * 0.5f; }
    static float Bottom(const TowerBox& box) { return box.center.y - box.size.y * 0.5f; }

private:
    template <class F>
    static void Stops(const std::vector<RouteStep>& route, const std::string& owner, F& visit) {
        for (std::size_t s = 0; s < route.size(); ++s) {
            const RouteMove m = route[s].move;
            if (m != RouteMove::Wait && m != RouteMove::WaitPlatform)
                visit(Stop{Stop::Kind::Step, -1, route[s].to, owner + "/route/" + std::to_string(s)});
        }
    }

    const TowerData& tower_;
};
