/*
 * Turns triangles into packed Detour tiles and, in Bake, into a loaded mesh. BakeTiles checks the
 * settings, lays a grid over the bounds of the triangles, lists the triangles near each tile and
 * lets workers take tiles from a shared atomic counter. BuildTile runs Recast's chain for one tile
 * and returns data, an empty result or an error, stored in that tile's own slot, so the workers
 * need no lock. Once they are joined, one thread gathers the slots: a single tile's error discards
 * the whole bake, otherwise the data passes to the tile set in grid order.
 */
#include "engine/nav/NavMeshBaker.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

#include "DetourAlloc.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Every baked polygon is plain ground; queries take any polygon with this flag.
constexpr unsigned short kWalkableFlag = 1;
// Polygon ids are 32 bits shared between tile number, polygon number and a reuse counter
// that needs at least 10; a tile keeps at least 1024 polygons of room.
constexpr int kIdBits = 22;
// A grid of 4096 tiles takes 12 of the 22 bits and leaves exactly these 10; a single tile more is
// refused in BakeTiles.
constexpr int kMinPolygonBits = 10;

// Recast reports failures through its context; keep the first error of a tile.
class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(true) { enableTimer(false); }
    std::string error;

protected:
    // Runs on the worker's thread; BuildTile makes a context per tile, so no two threads write the
    // same string.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR && error.empty()) error.assign(message, length);
    }
};

// World box of the geometry and the tiles over it. Tiles are numbered row by row, z * tilesX + x:
// with tilesX 5, number 13 is x 3, z 2. The last row and column may reach past max.
struct Grid {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    int tilesX = 0;
    int tilesZ = 0;
    float tileWorld = 0.0f;
};

// Ends in one of three states: data set; data null with no error, meaning nothing walkable here;
// or data null with an error, which fails the bake. The data is Detour's allocation and has no
// owner in this struct, so BakeTiles must either give it to the tile set or dtFree it.
struct TileOutput {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    std::string error;
};

// One worker's Recast objects; freed after each tile so a big course does not pile up.
struct TileWork {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polyMesh = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    std::vector<unsigned short> flags;

    // Runs several times on the same object, at each exit of BuildTile and again from the
    // destructor, so the pointers must go back to null or they would be freed twice. The vectors
    // keep their capacity for the next tile.
    void Free() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polyMesh);
        rcFreePolyMeshDetail(detail);
        solid = nullptr;
        compact = nullptr;
        contours = nullptr;
        polyMesh = nullptr;
        detail = nullptr;
    }
    ~TileWork() { Free(); }
};

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

bool CheckSettings(const NavMeshBuildSettings& s, std::string& error) {
    // Infinity would pass a plain comparison with zero, so finiteness is tested as well; NaN fails
    // too.
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (!positive(s.cellSize) || !positive(s.cellHeight))
        return Fail(error, "cell size and cell height must be positive");
    // Recast wants a walkable height of at least three cells. This also relies on cellHeight
    // having passed the check above.
    if (!positive(s.agentHeight) || s.agentHeight < 3.0f * s.cellHeight)
        return Fail(error, "agent height must be at least three cell heights");
    if (!nonNegative(s.agentRadius) || !nonNegative(s.agentMaxClimb))
        return Fail(error, "agent radius and climb must not be negative");
    if (!std::isfinite(s.agentMaxSlope) || s.agentMaxSlope < 0.0f || s.agentMaxSlope >= 90.0f)
        return Fail(error, "agent slope must be at least 0 and below 90 degrees");
    if (!nonNegative(s.minRegionArea) || !nonNegative(s.mergeRegionArea) ||
        !nonNegative(s.maxEdgeLength) || !nonNegative(s.maxSimplificationError) ||
        !nonNegative(s.detailSampleDistance) || !nonNegative(s.detailSampleMaxError))
        return Fail(error, "region, edge and detail settings must not be negative");
    if (s.tileSize < 16 || s.tileSize > 1024)
        return Fail(error, "tile size must be 16 to 1024 cells");
    return true;
}

// Converts world units to Recast's cell counts, which relies on CheckSettings having ruled out
// zero cell sizes. The bounds stay unset here, since BuildTile fills them in for its own tile.
rcConfig BaseConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding never lets a walker through a
    // tighter gap or up a higher step than asked. The defaults give 10 cells of height, 2 of climb
    // and 2 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // Areas are counted in cells, hence the division by the square of the cell size: 2 square
    // units at 0.25 become 32 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = 6;
    // Recast takes no detail sampling below 0.9 units; treat that as "none".
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;
    cfg.tileSize = s.tileSize;
    // Room around each tile so polygons meet their neighbours' at the seams.
    cfg.borderSize = cfg.walkableRadius + 3;
    // With the defaults the border is 2 + 3 = 5 cells, so a 48 cell tile is voxelised as 58 by 58.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    return cfg;
}

// Bakes one tile on the calling worker's thread. It only reads the shared inputs and writes to its
// own result and to `work`, which must belong to one thread. Every return after the first Recast
// allocation frees `work`, so the next tile starts empty.
TileOutput BuildTile(int tx, int tz, const std::vector<int>& tileTriangles,
                     const NavInputGeometry& geometry, const NavMeshBuildSettings& settings,
                     const rcConfig& base, const Grid& grid, int maxPolygons, TileWork& work) {
    TileOutput out;
    if (tileTriangles.empty()) return out;

    rcConfig cfg = base;
    // The box grows by the border on all four sides but not in height. With 12 unit tiles, a pad
    // of 1.25 and the grid starting at x 0, tile 1 covers 10.75 to 25.25, which is 58 cells of
    // 0.25.
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = grid.min.x + static_cast<float>(tx) * grid.tileWorld - pad;
    cfg.bmin[1] = grid.min.y;
    cfg.bmin[2] = grid.min.z + static_cast<float>(tz) * grid.tileWorld - pad;
    cfg.bmax[0] = grid.min.x + static_cast<float>(tx + 1) * grid.tileWorld + pad;
    cfg.bmax[1] = grid.max.y;
    cfg.bmax[2] = grid.min.z + static_cast<float>(tz + 1) * grid.tileWorld + pad;

    BakeContext ctx;
    // Builds the message before freeing and returns a copy of `out` whose data is still null, so
    // BakeTiles sees an error and no tile.
    auto failed = [&](const char* step) {
        out.error = fmt::format("tile ({}, {}): {} failed{}{}", tx, tz, step,
                                ctx.error.empty() ? "" : ": ", ctx.error);
        work.Free();
        return out;
    };

    const std::span<const float> verts = geometry.Vertices();
    const std::span<const int> allTriangles = geometry.Triangles();
    const int vertexCount = geometry.VertexCount();
    const int triangleCount = static_cast<int>(tileTriangles.size());
    // Copies this tile's index triples but not the vertices; the indices still point into the
    // whole vertex array, which is why the full vertex count is passed on below.
    work.triangles.resize(tileTriangles.size() * 3);
    for (int i = 0; i < triangleCount; ++i)
        for (int k = 0; k < 3; ++k)
            work.triangles[i * 3 + k] = allTriangles[tileTriangles[i] * 3 + k];
    // Starts each triangle as unwalkable; the slope test below only raises those that are flat
    // enough. Steep ones are still rasterised, so they block as obstacles.
    work.areas.assign(tileTriangles.size(), RC_NULL_AREA);

    work.solid = rcAllocHeightfield();
    if (!work.solid || !rcCreateHeightfield(&ctx, *work.solid, cfg.width, cfg.height, cfg.bmin,
                                            cfg.bmax, cfg.cs, cfg.ch))
        return failed("heightfield");
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertexCount,
                            work.triangles.data(), triangleCount, work.areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertexCount, work.triangles.data(),
                              work.areas.data(), triangleCount, *work.solid, cfg.walkableClimb))
        return failed("rasterising");
    // The order matters: low obstacles within the climb become walkable first, then spans beside a
    // drop and spans without headroom lose it again.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *work.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *work.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *work.solid);

    work.compact = rcAllocCompactHeightfield();
    if (!work.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb,
                                                    *work.solid, *work.compact))
        return failed("compacting");
    // The compact field replaces the voxels, so their memory goes early. Without the null, Free
    // would release them a second time.
    rcFreeHeightField(work.solid);
    work.solid = nullptr;
    // Shrinks the walkable area by the radius, so a path for the walker's centre keeps its body
    // clear of walls. It has to come before the regions, which are cut from what is left, and the
    // distance field must exist before they are built.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *work.compact)) return failed("eroding");
    if (!rcBuildDistanceField(&ctx, *work.compact)) return failed("distance field");
    if (!rcBuildRegions(&ctx, *work.compact, cfg.borderSize, cfg.minRegionArea,
                        cfg.mergeRegionArea))
        return failed("regions");

    work.contours = rcAllocContourSet();
    if (!work.contours || !rcBuildContours(&ctx, *work.compact, cfg.maxSimplificationError,
                                           cfg.maxEdgeLen, *work.contours))
        return failed("contours");
    // Not an error: the tile holds triangles but no walkable surface, and comes back empty like a
    // tile without triangles.
    if (work.contours->nconts == 0) {
        work.Free();
        return out;
    }
    work.polyMesh = rcAllocPolyMesh();
    if (!work.polyMesh ||
        !rcBuildPolyMesh(&ctx, *work.contours, cfg.maxVertsPerPoly, *work.polyMesh))
        return failed("polygons");
    work.detail = rcAllocPolyMeshDetail();
    if (!work.detail ||
        !rcBuildPolyMeshDetail(&ctx, *work.polyMesh, *work.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *work.detail))
        return failed("detail mesh");

    rcPolyMesh& pm = *work.polyMesh;
    if (pm.npolys == 0) {
        work.Free();
        return out;
    }
    // Detour numbers a tile's vertices with 16 bits, and polygon numbers must fit the id bits
    // BakeTiles left over. Checking here gives a message that names the cure.
    if (pm.nverts >= 0xffff || pm.npolys > maxPolygons) {
        out.error = fmt::format(
            "tile ({}, {}) holds {} polygons and {} vertices, more than a tile can; "
            "use a smaller tile size",
            tx, tz, pm.npolys, pm.nverts);
        work.Free();
        return out;
    }
    // A polygon left at 0 would match no query's include flags and so could not be walked on.
    work.flags.assign(static_cast<std::size_t>(pm.npolys), 0);
    for (int i = 0; i < pm.npolys; ++i)
        if (pm.areas[i] == RC_WALKABLE_AREA) work.flags[i] = kWalkableFlag;

    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = work.flags.data();
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = work.detail->meshes;
    params.detailVerts = work.detail->verts;
    params.detailVertsCount = work.detail->nverts;
    params.detailTris = work.detail->tris;
    params.detailTriCount = work.detail->ntris;
    params.tileX = tx;
    // Detour's second grid axis is the world's z.
    params.tileY = tz;
    params.tileLayer = 0;
    // Recast has already taken the border off these bounds, so they are the tile's own square, 12
    // to 24 in the example above, and neighbouring tiles meet edge to edge.
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    // These three are world units from the settings, not the cell counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // Packs everything into one block of its own, so `work` can be freed while the data lives on.
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        out.error = fmt::format("tile ({}, {}): packing the polygons failed", tx, tz);
        out.data = nullptr;
        work.Free();
        return out;
    }
    out.polygons = pm.npolys;
    work.Free();
    return out;
}

// Smallest number of bits that can number `count` things: 1 gives 0, 5 gives 3, 8 gives 3 and 9
// gives 4.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

}  // namespace

bool NavMeshBaker::BakeTiles(const NavInputGeometry& geometry, const NavMeshBuildSettings& settings,
                             NavMeshTileSet& tiles, NavBakeReport* report) {
    const auto started = std::chrono::steady_clock::now();
    NavBakeReport local;
    NavBakeReport& r = report ? *report : local;
    r = {};
    r.inputTriangles = geometry.TriangleCount();
    tiles.Clear();
    // Takes its text by value, so r.error itself can be passed in and written back.
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        LogError("Navigation: bake failed: {}", r.error);
        return false;
    };

    if (!CheckSettings(settings, r.error)) return fail(r.error);
    if (geometry.Empty()) return fail("no geometry to bake");

    // Bounds of what the triangles use.
    const std::span<const float> verts = geometry.Vertices();
    const std::span<const int> triangles = geometry.Triangles();
    Grid grid;
    // Seeded from a vertex in use, not from zero, which would stretch the box to the world origin.
    // The empty check above guarantees that there is a first index.
    grid.min = glm::vec3(verts[triangles[0] * 3], verts[triangles[0] * 3 + 1],
                         verts[triangles[0] * 3 + 2]);
    grid.max = grid.min;
    for (int index : triangles) {
        const glm::vec3 v(verts[index * 3], verts[index * 3 + 1], verts[index * 3 + 2]);
        grid.min = glm::min(grid.min, v);
        grid.max = glm::max(grid.max, v);
    }
    // Headroom over the highest floor.
    grid.max.y += settings.agentHeight;
    // Recast stores span heights in a few bits, so the number of vertical cells is limited.
    if ((grid.max.y - grid.min.y) / settings.cellHeight >= static_cast<float>(RC_SPAN_MAX_HEIGHT))
        return fail(fmt::format("the course is {:.0f} units tall, too tall for a cell height of {}",
                                grid.max.y - grid.min.y, settings.cellHeight));

    const rcConfig base = BaseConfig(settings);
    grid.tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
    // Geometry flat along one axis, such as a single wall, has zero width there and still needs
    // one tile.
    grid.tilesX =
        std::max(1, static_cast<int>(std::ceil((grid.max.x - grid.min.x) / grid.tileWorld)));
    grid.tilesZ =
        std::max(1, static_cast<int>(std::ceil((grid.max.z - grid.min.z) / grid.tileWorld)));
    // Tiles and polygons share the 22 bits: 6 x 5 = 30 tiles take 5 bits, leaving 17, or 131072
    // polygons per tile.
    const int tileBits = BitsFor(grid.tilesX * grid.tilesZ);
    if (kIdBits - tileBits < kMinPolygonBits)
        return fail(fmt::format("{} x {} tiles are too many; use a larger tile size", grid.tilesX,
                                grid.tilesZ));
    const int maxPolygons = 1 << (kIdBits - tileBits);

    // Hand each tile the triangles that touch it, its border included.
    const int tileCount = grid.tilesX * grid.tilesZ;
    std::vector<std::vector<int>> tileTriangles(static_cast<std::size_t>(tileCount));
    const float pad = static_cast<float>(base.borderSize) * settings.cellSize;
    // Goes by the triangle's bounding box, so a tile may list a triangle that misses it;
    // rasterising clips that away. With 12 unit tiles and a pad of 1.25, a triangle from x 10.9 to
    // 11 reaches 12.25 and goes to tiles 0 and 1.
    for (int t = 0; t < geometry.TriangleCount(); ++t) {
        float minX = verts[triangles[t * 3] * 3], maxX = minX;
        float minZ = verts[triangles[t * 3] * 3 + 2], maxZ = minZ;
        for (int k = 1; k < 3; ++k) {
            const int v = triangles[t * 3 + k];
            minX = std::min(minX, verts[v * 3]);
            maxX = std::max(maxX, verts[v * 3]);
            minZ = std::min(minZ, verts[v * 3 + 2]);
            maxZ = std::max(maxZ, verts[v * 3 + 2]);
        }
        // The clamp catches the pad reaching outside the grid, and a point right on its far edge:
        // 24 / 12 gives 2 where the last tile is 1.
        auto cell = [&](float v, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((v - origin) / grid.tileWorld)), 0,
                              count - 1);
        };
        const int x0 = cell(minX - pad, grid.min.x, grid.tilesX);
        const int x1 = cell(maxX + pad, grid.min.x, grid.tilesX);
        const int z0 = cell(minZ - pad, grid.min.z, grid.tilesZ);
        const int z1 = cell(maxZ + pad, grid.min.z, grid.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) tileTriangles[z * grid.tilesX + x].push_back(t);
    }

    // Busiest tiles first, so one heavy tile picked up last does not keep the others waiting.
    std::vector<int> order(static_cast<std::size_t>(tileCount));
    for (int i = 0; i < tileCount; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return tileTriangles[a].size() > tileTriangles[b].size();
    });
    std::vector<TileOutput> outputs(static_cast<std::size_t>(tileCount));
    std::atomic<int> next{0};
    auto worker = [&] {
        TileWork work;
        // fetch_add gives each number to one worker only, and the loop ends once they run out. The
        // slots exist before any thread starts, so the vector never moves under them.
        for (int k = next.fetch_add(1); k < tileCount; k = next.fetch_add(1)) {
            const int i = order[k];
            outputs[i] = BuildTile(i % grid.tilesX, i / grid.tilesX, tileTriangles[i], geometry,
                                   settings, base, grid, maxPolygons, work);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown.
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The calling thread works too, so a count of 3 starts two more. Having more threads than
    // tiles would leave some idle.
    const int threadCount = std::clamp(std::min(settings.bakeThreads, hardware), 1, tileCount);
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(threadCount - 1));
    // If the system refuses a thread, those already running and this one still empty the counter,
    // so no tile is lost.
    try {
        for (int i = 1; i < threadCount; ++i) threads.emplace_back(worker);
    } catch (const std::system_error& e) {
        LogWarning("Navigation: baking on fewer threads ({})", e.what());
    }
    worker();
    for (std::thread& thread : threads) thread.join();

    // Tiles are added in grid order whatever thread made them, so ids are the same each bake.
    std::string firstError;
    for (TileOutput& out : outputs) {
        if (!out.error.empty() && firstError.empty()) firstError = out.error;
        r.polygons += out.polygons;
        if (out.data) ++r.tiles;
    }
    if (!firstError.empty() || r.tiles == 0) {
        // Nothing has been handed to the tile set yet, so the finished tiles must be freed here or
        // they would leak.
        for (TileOutput& out : outputs) dtFree(out.data);
        r.tiles = 0;
        r.polygons = 0;
        return fail(firstError.empty() ? "no walkable surface in the geometry" : firstError);
    }
    tiles.origin = grid.min;
    tiles.tileSize = grid.tileWorld;
    // Rounded up to a power of two to match the id bits: 30 tiles give 32.
    tiles.maxTiles = 1 << tileBits;
    tiles.maxPolysPerTile = maxPolygons;
    // Ownership of each block moves to the set here; empty tiles are left out.
    for (TileOutput& out : outputs)
        if (out.data) tiles.AddTile(out.data, out.size);

    r.ok = true;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return true;
}

std::unique_ptr<NavMesh> NavMeshBaker::Bake(const NavInputGeometry& geometry,
                                            const NavMeshBuildSettings& settings,
                                            NavBakeReport* report) {
    const auto started = std::chrono::steady_clock::now();
    NavBakeReport local;
    NavBakeReport& r = report ? *report : local;
    NavMeshTileSet tiles;
    if (!BakeTiles(geometry, settings, tiles, &r)) return nullptr;
    NavMeshQuerySettings query;
    query.searchExtents = settings.searchExtents;
    query.maxNodes = settings.queryMaxNodes;
    // The tiles are moved from, so the local set is not to be used after this.
    std::unique_ptr<NavMesh> mesh = NavMesh::Create(std::move(tiles), query);
    if (!mesh) {
        r.ok = false;
        r.error = "the baked tiles could not be loaded";
        return nullptr;
    }
    // Replaces the time from BakeTiles with one that includes loading the mesh.
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Log("Navigation: baked {} polygons in {} tiles from {} triangles in {:.0f} ms", r.polygons,
        r.tiles, r.inputTriangles, r.seconds * 1000.0);
    return mesh;
}

}  // namespace engine
