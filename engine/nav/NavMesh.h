#pragma once
// A baked navigation mesh and the queries walkers make on it. Queries reuse one search
// state and fixed buffers, so they allocate nothing; that also means one thread at a time.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <span>

#include "engine/core/QueryLog.h"
#include "engine/nav/NavMeshTileSet.h"
#include "engine/nav/NavStatus.h"

class dtNavMesh;

namespace engine {

// A point on the mesh together with the polygon it lies on, so a walker that moves a little
// each step does not have to search for its polygon again.
struct NavLocation {
    std::uint64_t polygon = 0;  // 0: not on the mesh
    glm::vec3 position{0.0f};

    bool OnMesh() const { return polygon != 0; }
};

struct NavPathInfo {
    int cornerCount = 0;     // corners written, the start and the end included
    float length = 0.0f;     // along the corners
    bool truncated = false;  // the buffer or the search budget ran out before the end
};

struct NavMeshQuerySettings {
    glm::vec3 searchExtents{2.0f, 4.0f, 2.0f};
    int maxNodes = 8192;
};

class NavMesh {
public:
    // Records every query while set (benchmarks).
    QueryLog* queryLog = nullptr;

    // Null (logged) when the tiles cannot be loaded.
    static std::unique_ptr<NavMesh> Create(NavMeshTileSet&& tiles,
                                           const NavMeshQuerySettings& settings = {});
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Closest point on the mesh within `halfExtents` of `point` (the mesh's search extents
    // when none are given).
    NavStatus FindNearestPoint(glm::vec3 point, glm::vec3 halfExtents, glm::vec3& onMesh);
    NavStatus FindNearestPoint(glm::vec3 point, glm::vec3& onMesh);
    NavStatus Locate(glm::vec3 point, NavLocation& location);

    // Corners of the shortest path from `start` to `end` into `corners` (the first is the
    // start taken onto the mesh). Partial when `end` is on a part of the mesh `start` cannot
    // reach: the path then ends at the closest point it can.
    NavStatus FindPath(glm::vec3 start, glm::vec3 end, std::span<glm::vec3> corners,
                       NavPathInfo& info);

    // Both points on the mesh and joined by it.
    bool IsReachable(glm::vec3 from, glm::vec3 to);

    // Slides `location` towards `target` over the surface, stopping at walls and edges; the
    // height follows the mesh.
    NavStatus MoveAlongSurface(NavLocation& location, glm::vec3 target);

    int TileCount() const;
    int PolygonCount() const;
    // Parts of the mesh not joined to each other.
    int IslandCount() const;
    glm::vec3 SearchExtents() const;
    // The library's own mesh, for benchmarks that query it directly.
    const dtNavMesh* detourMesh() const;

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
