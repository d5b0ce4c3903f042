#pragma once
// Walks its object over the navigation mesh to a destination: accelerates up to `speed`,
// brakes so as to stop `stoppingDistance` short of the end, turns towards where it is
// going. Moved by Navigation once per physics step; the path is found at once when the
// destination is set, so there is never a path pending.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class Navigation;

enum class NavPathStatus {
    Complete,  // the path reaches the destination
    Partial,   // the destination cannot be reached; the path ends as close as it gets
    Invalid,   // no path
};

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           // units per second
    float acceleration = 8.0f;    // units per second squared, speeding up and braking; 0: at once
    float angularSpeed = 120.0f;  // degrees per second turning to face the way it moves; 0: never
    float stoppingDistance = 0.0f;
    // Holds the agent where it is; the path is kept and walked again once cleared.
    bool isStopped = false;

    // Finds a path from where the agent stands. False, and the old path kept, when the
    // agent is disabled or not on a mesh, or the destination is off the mesh. An
    // unreachable destination still gives a (partial) path and true; pathStatus() tells.
    bool SetDestination(const Vector3& target);
    void ResetPath();
    // Puts the agent at `position` on the mesh, without a path. False if it is off the mesh.
    bool Warp(const Vector3& position);

    // Along the path to its end; 0 without a path.
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    NavPathStatus pathStatus() const { return pathStatus_; }
    Vector3 destination() const { return destination_; }
    Vector3 velocity() const { return velocity_; }
    bool isOnNavMesh() const;

    // One step of walking, from Navigation.
    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int kMaxCorners = 32;

    bool EnsurePlaced();
    bool PlaceAt(const Vector3& point, bool warnIfOff);
    bool PlanFrom(const Vector3& target);
    void Face(float dt);

    Navigation* navigation = nullptr;
    NavMesh* mesh = nullptr;
    std::uint32_t placedGeneration = 0;
    bool placed = false;
    bool warnedOffMesh = false;
    NavLocation location;
    Vector3 lastWritten{0.0f};

    std::array<Vector3, kMaxCorners> corners{};
    std::array<Vector3, kMaxCorners> planned{};
    // Path length from each corner to the end.
    std::array<float, kMaxCorners> lengthAfter{};
    int cornerCount = 0;
    int nextCorner = 0;
    bool truncated = false;
    bool replan = false;
    bool hasPath_ = false;
    NavPathStatus pathStatus_ = NavPathStatus::Invalid;
    Vector3 destination_{0.0f};

    float currentSpeed = 0.0f;
    Vector3 velocity_{0.0f};
};

}  // namespace engine
