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
    static float Top(const TowerBox& box) { return box.center.y + box.size.y * 0.5f; }
    static float Bottom(const TowerBox& box) { return box.center.y - box.size.y * 0.5f; }

private:
    const TowerData& tower_;
};
