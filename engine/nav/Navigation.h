#pragma once
// The scene's navigation: owns the baked mesh and moves every enabled NavMeshAgent once per
// physics step, after the FixedUpdates (so what a mover decides in FixedUpdate is walked in
// the same step) and at the fixed step length (so walking is the same at any frame rate
// and stands still when the game clock is paused).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Math.h"
#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

class Engine;
class NavMeshAgent;

class Navigation : public Subsystem {
public:
    // Fills the geometry with the scene's walkable shapes; physics registers one, so this
    // module needs to know nothing about colliders.
    using GeometrySource = std::function<void(NavInputGeometry& geometry)>;

    explicit Navigation(Engine& engine);
    ~Navigation() override;

    std::uint32_t phases() const override { return PhaseBit(FramePhase::PhysicsStep); }
    // Agents move before physics takes moved transforms in, so colliders follow in the same step.
    int order() const override { return -10; }
    void RunPhase(FramePhase phase) override;
    // A mesh belongs to the scene it was baked for.
    void OnSceneUnloaded() override { ClearMesh(); }

    // Bakes and takes the mesh, replacing the old one. On failure (logged, and in `report`)
    // the old mesh stays.
    bool Bake(const NavInputGeometry& geometry, const NavMeshBuildSettings& settings = {},
              NavBakeReport* report = nullptr);
    // Bakes from the registered geometry source, shapes on `layerMask` only.
    bool BakeScene(std::uint32_t layerMask = 0xffffffffu, const NavMeshBuildSettings& settings = {},
                   NavBakeReport* report = nullptr);
    void SetGeometrySource(GeometrySource source) { geometrySource = std::move(source); }

    void SetMesh(std::unique_ptr<NavMesh> mesh);
    void ClearMesh() { SetMesh(nullptr); }
    NavMesh* mesh() const { return mesh_.get(); }
    // Changes whenever the mesh is replaced, so agents know to find their place again.
    std::uint32_t meshGeneration() const { return generation; }

    // The mesh's queries, reporting NoMesh while nothing is baked.
    NavStatus FindNearestPoint(const Vector3& point, Vector3& onMesh);
    NavStatus FindPath(const Vector3& start, const Vector3& end, std::span<Vector3> corners,
                       NavPathInfo& info);
    bool IsReachable(const Vector3& from, const Vector3& to);

    // Enabled agents, in the order they were enabled.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    int agentCount() const { return static_cast<int>(agents.size()); }

private:
    Engine& owner;
    std::unique_ptr<NavMesh> mesh_;
    std::uint32_t generation = 0;
    GeometrySource geometrySource;
    std::vector<NavMeshAgent*> agents;
};

}  // namespace engine
