/*
 * Holds the current mesh and the agents that walk it. Bakes and ready-made meshes both arrive
 * through SetMesh, queries pass on to the mesh or answer NoMesh, and the physics phase steps the
 * registered agents.
 */
#include "engine/nav/Navigation.h"

#include <algorithm>
#include <bit>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Navigation::Navigation(Engine& engine) : owner(engine) {
    // A scene bake takes the static solid colliders by default; tools and tests may set another source.
    geometrySource = [&engine](NavInputGeometry& geometry) {
        const std::uint32_t mask = geometry.LayerMask();
        // No layer is wanted, and countr_zero would give 32, which is no layer. For mask 12,
        // binary 1100, it gives layer 2.
        if (mask == 0) return;
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        engine.GetSubsystem<PhysicsWorld>().CollectStaticGeometry(mask, vertices, indices);
        // Physics has already chosen by layer: the mesh goes in on a layer the mask takes.
        geometry.AddMesh(Matrix4(1.0f), vertices, indices, std::countr_zero(mask));
    };
}
Navigation::~Navigation() = default;

void Navigation::RunPhase(FramePhase phase) {
    if (phase != FramePhase::PhysicsStep) return;
    // Uses the fixed step, not the frame time, to keep pace with physics.
    const float dt = owner.time().fixedDeltaTime;
    // Goes by index and reads the size each round, so an agent registered during a step does not
    // invalidate the loop.
    for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->Step(dt);
}

bool Navigation::Bake(const NavInputGeometry& geometry, const NavMeshBuildSettings& settings,
                      NavBakeReport* report) {
    std::unique_ptr<NavMesh> baked = NavMeshBaker::Bake(geometry, settings, report);
    // A failed bake leaves the old mesh and generation in place.
    if (!baked) return false;
    SetMesh(std::move(baked));
    return true;
}

bool Navigation::BakeScene(std::uint32_t layerMask, const NavMeshBuildSettings& settings,
                           NavBakeReport* report) {
    if (!geometrySource) {
        LogError("Navigation: nothing gathers the scene's shapes, the scene is not baked");
        if (report) {
            *report = {};
            report->error = "no geometry source";
        }
        return false;
    }
    // The mask travels inside the geometry, where the source reads it back.
    NavInputGeometry geometry(layerMask);
    geometrySource(geometry);
    return Bake(geometry, settings, report);
}

void Navigation::SetMesh(std::unique_ptr<NavMesh> mesh) {
    mesh_ = std::move(mesh);
    // Changes with every call, even for a null mesh or one at the same address, so a remembered
    // count shows that the mesh was replaced.
    ++generation;
}

NavStatus Navigation::FindNearestPoint(const Vector3& point, Vector3& onMesh) {
    return mesh_ ? mesh_->FindNearestPoint(point, onMesh) : NavStatus::NoMesh;
}

NavStatus Navigation::FindPath(const Vector3& start, const Vector3& end, std::span<Vector3> corners,
                               NavPathInfo& info) {
    // Cleared first, so without a mesh the caller does not read an earlier result.
    info = {};
    return mesh_ ? mesh_->FindPath(start, end, corners, info) : NavStatus::NoMesh;
}

bool Navigation::IsReachable(const Vector3& from, const Vector3& to) {
    return mesh_ && mesh_->IsReachable(from, to);
}

void Navigation::Register(NavMeshAgent& agent) {
    // A second entry would step the agent twice per phase.
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) agents.push_back(&agent);
}

void Navigation::Unregister(NavMeshAgent& agent) {
    // The list holds plain pointers, so an agent must leave before it is destroyed. Removing one
    // that is absent does nothing.
    std::erase(agents, &agent);
}

}  // namespace engine
