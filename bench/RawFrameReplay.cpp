/*
 * Asks a recorded query log again with plain collision and navigation library calls, dropping the
 * answers. The constructor copies the scene's boxes into the collision world and opens a
 * navigation query on its mesh. Replay then runs rays, spheres, capsules and navigation queries,
 * and after them the steps. Capsules and movers are made when a log first names them and looked up
 * afterwards, so a first replay also pays for building them.
 */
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

// Owns the query and the output buffers, which are reused from call to call so that a replayed
// query allocates nothing here. A corner takes three floats, so 32 corners need 96.
struct RawFrameReplay::Detour {
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    std::array<dtPolyRef, kMaxPolygons> polygons{};
    std::array<float, kMaxCorners * 3> corners{};
    ~Detour() {
        if (query) dtFreeNavMeshQuery(query);
    }
};

// The filters serve twice: their presence turns the faithful mode on, and they are passed on to
// the still boxes. Without them, boxes on bodies are added as still boxes too.
RawFrameReplay::RawFrameReplay(engine::Engine& engine, const engine::QueryLog::StillFilters* faithful)
    : nav_(std::make_unique<Detour>()), faithful_(faithful != nullptr) {
    for (engine::BoxCollider* box : engine.FindObjectsOfType<engine::BoxCollider>()) {
        // A box on a body moves with it: a mover, placed at each step.
        if (faithful_ && box->attachedRigidbody()) continue;
        world_.AddBox(box->Geometry(), box->gameObject().layer(), box->isTrigger(), faithful);
    }
    if (engine::NavMesh* mesh = engine.GetSubsystem<engine::Navigation>().mesh()) {
        nav_->query = dtAllocNavMeshQuery();
        // The query keeps a pointer to the scene's mesh, so that mesh must outlive this object. A
        // failed init leaves the query null, which Nav treats like a scene without a mesh.
        if (nav_->query && dtStatusFailed(nav_->query->init(mesh->detourMesh(), kSearchNodes))) {
            dtFreeNavMeshQuery(nav_->query);
            nav_->query = nullptr;
        }
    }
}

// Defined here, where Detour is a complete type, as the unique_ptr needs to delete it.
RawFrameReplay::~RawFrameReplay() = default;

// Sizes are matched by exact float equality. In faithful mode the capsule stays out of the world
// and serves sweeps and contact tests alone.
int RawFrameReplay::CapsuleFor(const engine::QueryLog::Capsule& c) {
    const auto key = std::make_tuple(c.radius, c.height, c.skin);
    auto it = capsules_.find(key);
    if (it == capsules_.end())
        it = capsules_.emplace(key, world_.AddCapsule(c.radius, c.height, c.skin, !faithful_)).first;
    return it->second;
}

void RawFrameReplay::Nav(const engine::QueryLog::Nav& q) {
    dtNavMeshQuery* query = nav_->query;
    const dtQueryFilter* filter = &nav_->filter;
    if (!query) return;
    using Kind = engine::QueryLog::Nav::Kind;
    dtPolyRef start = 0, end = 0;
    float from[3], to[3];
    // Passing the address of x relies on the vector's x, y and z lying next to each other as three
    // floats.
    query->findNearestPoly(&q.a.x, &q.extents.x, filter, &start, from);
    if (q.kind == Kind::Nearest || !start) return;
    dtPolyRef* polygons = nav_->polygons.data();
    if (q.kind == Kind::MoveAlong) {
        float result[3];
        int visited = 0;
        query->moveAlongSurface(start, from, &q.b.x, filter, result, polygons, &visited, kMaxPolygons);
        float height = 0.0f;
        // The surface move does not settle the height of its result, so it is asked of the last
        // polygon visited, the one the move ended in.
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
        const std::uintptr_t family = faithful_ ? c.family : 0;
        if (c.sweep)
            world_.Sweep(capsule, c.from, c.to, fraction, family);
        else
            world_.CapsuleContacts(capsule, c.from, family);
    }
    for (const auto& n : log.nav) Nav(n);
    // Steps follow the queries, so in faithful mode the queries meet the movers where the previous
    // Step left them.
    for (std::size_t i = 0; i < log.steps.size(); ++i) {
        if (faithful_) Step(log, i);
        world_.Step(log.steps[i]);
    }
}

// Tries the id that stood at this position in the last listing before falling back to the map.
// Keeping pointers to map values is sound because an unordered_map does not move its elements when
// it grows.
int RawFrameReplay::MoverFor(const engine::QueryLog::Mover& m, std::size_t position) {
    const bool inOrder = position < order_.size() && order_[position].first == m.id;
    Known* known = inOrder ? order_[position].second : nullptr;
    if (!known) {
        auto it = movers_.find(m.id);
        if (it == movers_.end()) {
            it = movers_.emplace(m.id, Known{-1, m.shape, m.size, 0}).first;
            everyMover_.push_back(&it->second);
        }
        known = &it->second;
        if (position >= order_.size()) order_.resize(position + 1);
        order_[position] = {m.id, known};
    }
    // Reshaped (or its slot taken by another collider): a new library object.
    if (known->index >= 0 && (known->shape != m.shape || known->size != m.size)) {
        // The old object leaves the world before the new one enters, so the two never collide with
        // each other.
        world_.SetMoverInWorld(known->index, false);
        known->index = -1;
    }
    if (known->index < 0) {
        known->index = world_.AddMover(m);
        known->shape = m.shape;
        known->size = m.size;
    }
    known->seen = stepCount_;
    return known->index;
}

void RawFrameReplay::Step(const engine::QueryLog& log, std::size_t step) {
    ++stepCount_;
    // The ends are running totals into one mover list: with ends 3 and 5, step 0 takes movers 0 to
    // 2 and step 1 takes 3 and 4.
    const int begin = step == 0 ? 0 : log.stepMoversEnd[step - 1];
    const int end = log.stepMoversEnd[step];
    for (int i = begin; i < end; ++i) {
        const engine::QueryLog::Mover& m = log.movers[i];
        const int index = MoverFor(m, static_cast<std::size_t>(i - begin));
        world_.SetMoverInWorld(index, true);
        world_.PlaceMover(index, m);
    }
    // Movers the scene no longer steps leave the world.
    for (const Known* known : everyMover_)
        if (known->seen != stepCount_ && known->index >= 0) world_.SetMoverInWorld(known->index, false);
}

}  // namespace bench
