/*
 * Loads baked tiles into a Detour mesh and answers point, path, reachability and movement queries
 * on it. Create adds the tiles, sets up the search, seals the spare tree nodes and labels the
 * islands, in that order, before a query can run. Point, path and reachability queries snap their
 * points to the nearest polygon within the search extents and carry on from its reference, where 0
 * means nothing was found. A move starts from the polygon kept in the location instead, and
 * searches only when that one is unset or stale.
 */
#include "engine/nav/NavMesh.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "DetourStatus.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "corners are handed over as float triples");
static_assert(sizeof(dtPolyRef) <= sizeof(std::uint64_t));

// Enough for a path across the largest course; a longer one comes back truncated.
constexpr int kMaxPathPolygons = 2048;
constexpr int kMaxVisited = 16;

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool ValidExtents(glm::vec3 e) {
    return Finite(e) && e.x > 0.0f && e.y > 0.0f && e.z > 0.0f;
}

}  // namespace

// Holds the Detour objects and the buffers that queries write into. Create fills it once; after
// that the mesh, the islands and the counts stay as they are.
struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    NavMeshQuerySettings settings;
    std::vector<dtPolyRef> pathPolygons;
    std::array<dtPolyRef, kMaxVisited> visited{};
    // Island number of each polygon, by tile index then polygon index.
    std::vector<std::vector<int>> islands;
    int islandCount = 0;
    int tileCount = 0;
    int polygonCount = 0;

    // Tiles from this library version carry one node more in their bounding-volume tree
    // than the tree uses, left zeroed: a leaf for polygon 0 at the tile's lowest corner, so
    // any query touching that corner found polygon 0 however far off it was. Turn the spare
    // nodes into ones nothing overlaps.
    void SealSpareTreeNodes() {
        // Detour's non-const getTile is private, so the tiles are reached through a const pointer.
        const dtNavMesh* m = mesh;
        for (int i = 0; i < m->getMaxTiles(); ++i) {
            const dtMeshTile* tile = m->getTile(i);
            if (!tile || !tile->header || !tile->bvTree || tile->header->bvNodeCount == 0) continue;
            // A negative i is the number of nodes to skip to get past a node's subtree, so at the
            // root it is the size of the tree. With a root of -5, nodes 0 to 4 are in use and
            // sealing starts at 5; a root that is itself a leaf has i >= 0 and is the only node.
            const int used = tile->bvTree[0].i < 0 ? -tile->bvTree[0].i : 1;
            for (int n = used; n < tile->header->bvNodeCount; ++n) {
                dtBVNode& node = tile->bvTree[n];
                for (int k = 0; k < 3; ++k) {
                    node.bmin[k] = 0xffff;
                    node.bmax[k] = 0;
                }
                // A negative value marks it as no leaf, so it cannot report a polygon, and a skip
                // of 1 leads to the next node.
                node.i = -1;
            }
        }
    }

    ~Impl() {
        // The query points into the mesh, so it goes first. Both functions accept null, which lets
        // Create return early from any step.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    int IslandOf(dtPolyRef ref) const {
        const unsigned tile = mesh->decodePolyIdTile(ref);
        const unsigned poly = mesh->decodePolyIdPoly(ref);
        if (tile >= islands.size() || poly >= islands[tile].size()) return -1;
        return islands[tile][poly];
    }

    // Flood fill over polygon links: two points are joined exactly when their polygons
    // share an island, which answers reachability without a search.
    void LabelIslands() {
        const dtNavMesh* m = mesh;
        // Needs all tiles added first, as adding a tile is what links it to its neighbours.
        islands.assign(static_cast<std::size_t>(m->getMaxTiles()), {});
        for (int i = 0; i < m->getMaxTiles(); ++i) {
            const dtMeshTile* tile = m->getTile(i);
            if (tile && tile->header) islands[i].assign(tile->header->polyCount, -1);
        }
        std::vector<dtPolyRef> stack;
        for (int i = 0; i < m->getMaxTiles(); ++i) {
            const dtMeshTile* tile = m->getTile(i);
            if (!tile || !tile->header) continue;
            ++tileCount;
            polygonCount += tile->header->polyCount;
            const dtPolyRef base = m->getPolyRefBase(tile);
            for (int p = 0; p < tile->header->polyCount; ++p) {
                if (islands[i][p] >= 0) continue;
                const int island = islandCount++;
                islands[i][p] = island;
                stack.assign(1, base | static_cast<dtPolyRef>(p));
                while (!stack.empty()) {
                    const dtPolyRef ref = stack.back();
                    stack.pop_back();
                    const dtMeshTile* t = nullptr;
                    const dtPoly* poly = nullptr;
                    m->getTileAndPolyByRefUnsafe(ref, &t, &poly);
                    for (unsigned k = poly->firstLink; k != DT_NULL_LINK; k = t->links[k].next) {
                        const dtPolyRef next = t->links[k].ref;
                        if (!next) continue;
                        const unsigned nt = m->decodePolyIdTile(next);
                        const unsigned np = m->decodePolyIdPoly(next);
                        if (islands[nt][np] >= 0) continue;
                        // Labelled when pushed, not when popped, so a polygon with several
                        // neighbours goes on the stack only once.
                        islands[nt][np] = island;
                        stack.push_back(next);
                    }
                }
            }
        }
    }

    // A search that finds nothing still succeeds, with a reference of 0, so 0 covers both that and
    // a failure. onMesh means something only with a non-zero result.
    dtPolyRef Nearest(glm::vec3 point, glm::vec3 halfExtents, glm::vec3& onMesh) const {
        dtPolyRef ref = 0;
        const dtStatus status =
            query->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, &onMesh.x);
        return dtStatusFailed(status) ? 0 : ref;
    }
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Create(NavMeshTileSet&& tiles,
                                         const NavMeshQuerySettings& settings) {
    if (tiles.TileCount() == 0) {
        LogError("Navigation: no tiles to load");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    if (!ValidExtents(impl->settings.searchExtents)) {
        LogWarning("Navigation: search extents must be positive, using the defaults");
        impl->settings.searchExtents = NavMeshQuerySettings{}.searchExtents;
    }
    if (impl->settings.maxNodes < 64 || impl->settings.maxNodes > 65535) {
        LogWarning("Navigation: {} search nodes is out of range, using the default",
                   impl->settings.maxNodes);
        impl->settings.maxNodes = NavMeshQuerySettings{}.maxNodes;
    }

    dtNavMeshParams params{};
    params.orig[0] = tiles.origin.x;
    params.orig[1] = tiles.origin.y;
    params.orig[2] = tiles.origin.z;
    params.tileWidth = tiles.tileSize;
    params.tileHeight = tiles.tileSize;
    params.maxTiles = tiles.maxTiles;
    params.maxPolys = tiles.maxPolysPerTile;

    impl->mesh = dtAllocNavMesh();
    impl->query = dtAllocNavMeshQuery();
    if (!impl->mesh || !impl->query || dtStatusFailed(impl->mesh->init(&params))) {
        LogError("Navigation: cannot set up a mesh of {} tiles of {} polygons", tiles.maxTiles,
                 tiles.maxPolysPerTile);
        return nullptr;
    }
    for (int i = 0; i < tiles.TileCount(); ++i) {
        int size = 0;
        unsigned char* data = tiles.ReleaseTile(i, size);
        // With DT_TILE_FREE_DATA the mesh frees the data itself, but only once the tile is
        // accepted; a refused one still belongs to the caller and is freed here. Tiles added
        // earlier go with the mesh.
        if (dtStatusFailed(impl->mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            LogError("Navigation: tile {} of {} could not be loaded", i, tiles.TileCount());
            return nullptr;
        }
    }
    if (dtStatusFailed(impl->query->init(impl->mesh, impl->settings.maxNodes))) {
        LogError("Navigation: cannot set up the path search");
        return nullptr;
    }
    impl->SealSpareTreeNodes();
    impl->pathPolygons.resize(kMaxPathPolygons);
    impl->LabelIslands();
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

NavStatus NavMesh::FindNearestPoint(glm::vec3 point, glm::vec3 halfExtents, glm::vec3& onMesh) {
    if (!Finite(point) || !ValidExtents(halfExtents)) return NavStatus::InvalidInput;
    // Recorded before the search, so a miss is in the log too; invalid input is not.
    if (queryLog) queryLog->nav.push_back({QueryLog::Nav::Kind::Nearest, point, point, halfExtents});
    glm::vec3 found;
    if (!impl->Nearest(point, halfExtents, found)) return NavStatus::OffMesh;
    onMesh = found;
    return NavStatus::Ok;
}

NavStatus NavMesh::FindNearestPoint(glm::vec3 point, glm::vec3& onMesh) {
    return FindNearestPoint(point, impl->settings.searchExtents, onMesh);
}

// Same search as FindNearestPoint with the default extents, but it keeps the polygon too, for
// MoveAlongSurface to start from. location changes only on Ok.
NavStatus NavMesh::Locate(glm::vec3 point, NavLocation& location) {
    if (!Finite(point)) return NavStatus::InvalidInput;
    if (queryLog)
        queryLog->nav.push_back({QueryLog::Nav::Kind::Nearest, point, point, impl->settings.searchExtents});
    glm::vec3 found;
    const dtPolyRef ref = impl->Nearest(point, impl->settings.searchExtents, found);
    if (!ref) return NavStatus::OffMesh;
    location.polygon = ref;
    location.position = found;
    return NavStatus::Ok;
}

NavStatus NavMesh::FindPath(glm::vec3 start, glm::vec3 end, std::span<glm::vec3> corners,
                            NavPathInfo& info) {
    // Cleared before the checks, so a failed call never leaves figures of an earlier path.
    info = {};
    if (!Finite(start) || !Finite(end) || corners.empty()) return NavStatus::InvalidInput;
    const glm::vec3 extents = impl->settings.searchExtents;
    if (queryLog) queryLog->nav.push_back({QueryLog::Nav::Kind::Path, start, end, extents});
    glm::vec3 from, to;
    const dtPolyRef startRef = impl->Nearest(start, extents, from);
    if (!startRef) return NavStatus::StartOffMesh;
    const dtPolyRef endRef = impl->Nearest(end, extents, to);
    if (!endRef) return NavStatus::EndOffMesh;
    // The islands tell beforehand whether the end can be reached. findPath can stop at another
    // polygon in either case, and this is what separates Partial from a truncated path.
    const bool joined = impl->IslandOf(startRef) == impl->IslandOf(endRef);

    int polygonCount = 0;
    const dtStatus found =
        impl->query->findPath(startRef, endRef, &from.x, &to.x, &impl->filter,
                              impl->pathPolygons.data(), &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(found) || polygonCount == 0) return NavStatus::Failed;
    // On one island a short answer only means the search budget ran out.
    if (joined && impl->pathPolygons[polygonCount - 1] != endRef) info.truncated = true;

    int cornerCount = 0;
    // When the last polygon is not the one holding the end, Detour moves the end onto that last
    // polygon, so the corners finish at its closest point.
    const dtStatus straight = impl->query->findStraightPath(
        &from.x, &to.x, impl->pathPolygons.data(), polygonCount, &corners[0].x, nullptr, nullptr,
        &cornerCount, static_cast<int>(corners.size()));
    if (dtStatusFailed(straight) || cornerCount == 0) return NavStatus::Failed;
    // The corners that fitted are still valid, so this is a shortened path, not a failure: with
    // room for 4 corners on a path of 6, 4 come back and truncated is set.
    if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) info.truncated = true;

    info.cornerCount = cornerCount;
    // Sums the gaps between corners: (0, 0, 0), (3, 0, 0), (3, 0, 4) give 3 + 4 = 7, and a single
    // corner gives 0.
    for (int i = 1; i < cornerCount; ++i) info.length += glm::distance(corners[i - 1], corners[i]);
    return joined ? NavStatus::Ok : NavStatus::Partial;
}

bool NavMesh::IsReachable(glm::vec3 from, glm::vec3 to) {
    if (!Finite(from) || !Finite(to)) return false;
    glm::vec3 a, b;
    const dtPolyRef fromRef = impl->Nearest(from, impl->settings.searchExtents, a);
    const dtPolyRef toRef = impl->Nearest(to, impl->settings.searchExtents, b);
    // Both references have to be found first: two missing points must not count as joined.
    // Comparing island numbers takes the place of a path search.
    return fromRef && toRef && impl->IslandOf(fromRef) == impl->IslandOf(toRef);
}

NavStatus NavMesh::MoveAlongSurface(NavLocation& location, glm::vec3 target) {
    if (!Finite(target) || !Finite(location.position)) return NavStatus::InvalidInput;
    if (queryLog)
        queryLog->nav.push_back(
            {QueryLog::Nav::Kind::MoveAlong, location.position, target, impl->settings.searchExtents});
    dtPolyRef start = static_cast<dtPolyRef>(location.polygon);
    if (!start || !impl->mesh->isValidPolyRef(start)) {
        // Stale or unset polygon: find it again where the walker stands.
        glm::vec3 onMesh;
        start = impl->Nearest(location.position, impl->settings.searchExtents, onMesh);
        if (!start) {
            // Cleared so OnMesh() turns false; the position stays, and the next call searches from
            // it again.
            location.polygon = 0;
            return NavStatus::OffMesh;
        }
        location.position = onMesh;
    }
    glm::vec3 result;
    int visitedCount = 0;
    const dtStatus moved =
        impl->query->moveAlongSurface(start, &location.position.x, &target.x, &impl->filter,
                                      &result.x, impl->visited.data(), &visitedCount, kMaxVisited);
    if (dtStatusFailed(moved) || visitedCount == 0) return NavStatus::Failed;
    const dtPolyRef now = impl->visited[visitedCount - 1];
    float height = 0.0f;
    // Detour does not project the result of a move onto the surface, so the height is looked up
    // here. If this polygon gives none, the y from the move stays.
    if (dtStatusSucceed(impl->query->getPolyHeight(now, &result.x, &height))) result.y = height;
    location.polygon = now;
    location.position = result;
    return NavStatus::Ok;
}

// Owned by this object and freed with it, so the pointer must not outlive the NavMesh or be freed
// by the caller.
const dtNavMesh* NavMesh::detourMesh() const {
    return impl->mesh;
}

int NavMesh::TileCount() const {
    return impl->tileCount;
}
int NavMesh::PolygonCount() const {
    return impl->polygonCount;
}
int NavMesh::IslandCount() const {
    return impl->islandCount;
}
glm::vec3 NavMesh::SearchExtents() const {
    return impl->settings.searchExtents;
}

}  // namespace engine
