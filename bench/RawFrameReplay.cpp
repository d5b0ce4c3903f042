#include "bench/RawFrameReplay.h"

#include <array>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"

namespace bench {
namespace {
constexpr int kSearchNodes = 8192;
constexpr int kMaxPolygons = 256;
constexpr int kMaxCorners = 32;
}  // namespace

struct RawFrameReplay::Detour {
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    std::array<dtPolyRef, kMaxPolygons> polygons{};
    std::array<float, kMaxCorners * 3> corners{};
    ~Detour() {
        if (query) dtFreeNavMeshQuery(query);
    }
};

RawFrameReplay::RawFrameReplay(engine::Engine& engine) : nav_(std::make_unique<Detour>()) {
    for (engine::BoxCollider* box : engine.FindObjectsOfType<engine::BoxCollider>())
        world_.AddBox(box->Geometry(), box->gameObject().layer(), box->isTrigger());
    if (engine::NavMesh* mesh = engine.GetSubsystem<engine::Navigation>().mesh()) {
        nav_->query = dtAllocNavMeshQuery();
        if (nav_->query && dtStatusFailed(nav_->query->init(mesh->detourMesh(), kSearchNodes))) {
            dtFreeNavMeshQuery(nav_->query);
            nav_->query = nullptr;
        }
    }
}

RawFrameReplay::~RawFrameReplay() = default;

int RawFrameReplay::CapsuleFor(const engine::QueryLog::Capsule& c) {
    const auto key = std::make_tuple(c.radius, c.height, c.skin);
    auto it = capsules_.find(key);
    if (it == capsules_.end()) it = capsules_.emplace(key, world_.AddCapsule(c.radius, c.height, c.skin)).first;
    return it->second;
}

void RawFrameReplay::Nav(const engine::QueryLog::Nav& q) {
    dtNavMeshQuery* query = nav_->query;
    const dtQueryFilter* filter = &nav_->filter;
    if (!query) return;
    using Kind = engine::QueryLog::Nav::Kind;
    dtPolyRef start = 0, end = 0;
    float from[3], to[3];
    query->findNearestPoly(&q.a.x, &q.extents.x, filter, &start, from);
    if (q.kind == Kind::Nearest || !start) return;
    dtPolyRef* polygons = nav_->polygons.data();
    if (q.kind == Kind::MoveAlong) {
        float result[3];
        int visited = 0;
        query->moveAlongSurface(start, from, &q.b.x, filter, result, polygons, &visited, kMaxPolygons);
        float height = 0.0f;
        if (visited > 0) query->getPolyHeight(polygons[visited - 1], result, &height);
        return;
    }
    query->findNearestPoly(&q.b.x, &q.extents.x, filter, &end, to);
    if (!end) return;
    int count = 0, cornerCount = 0;
    query->findPath(start, end, from, to, filter, polygons, &count, kMaxPolygons);
    if (count > 0)
        query->findStraightPath(from, to, polygons, count, nav_->corners.data(), nullptr, nullptr, &cornerCount,
                                 kMaxCorners);
}

void RawFrameReplay::Replay(const engine::QueryLog& log) {
    engine::Vector3 point;
    float fraction = 0.0f;
    for (const auto& r : log.rays) world_.Ray(r.from, r.direction, r.distance, r.mask, point);
    for (const auto& s : log.spheres) world_.SphereContacts(s.center, s.radius, s.mask);
    for (const auto& c : log.capsules) {
        const int capsule = CapsuleFor(c);
        if (c.sweep)
            world_.Sweep(capsule, c.from, c.to, fraction);
        else
            world_.CapsuleContacts(capsule, c.from);
    }
    for (const auto& n : log.nav) Nav(n);
    for (float dt : log.steps) world_.Step(dt);
}

}  // namespace bench
