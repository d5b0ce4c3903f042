/*
 * Owns blocks of tile data allocated by Detour until they are released one by one or freed by
 * Clear, which the destructor and move assignment also use.
 */
#include "engine/nav/NavMeshTileSet.h"

#include "DetourAlloc.h"

namespace engine {

NavMeshTileSet::~NavMeshTileSet() {
    Clear();
}

NavMeshTileSet::NavMeshTileSet(NavMeshTileSet&& other) noexcept
    : origin(other.origin),
      tileSize(other.tileSize),
      maxTiles(other.maxTiles),
      maxPolysPerTile(other.maxPolysPerTile),
      tiles(std::move(other.tiles)) {
    other.tiles.clear();
}

NavMeshTileSet& NavMeshTileSet::operator=(NavMeshTileSet&& other) noexcept {
    if (this != &other) {
        // Frees the tiles held so far; the self-check above keeps this from destroying the source.
        Clear();
        origin = other.origin;
        tileSize = other.tileSize;
        maxTiles = other.maxTiles;
        maxPolysPerTile = other.maxPolysPerTile;
        tiles = std::move(other.tiles);
        other.tiles.clear();
    }
    return *this;
}

void NavMeshTileSet::AddTile(unsigned char* data, int size) {
    tiles.push_back({data, size});
}

unsigned char* NavMeshTileSet::ReleaseTile(int i, int& size) {
    if (i < 0 || i >= TileCount()) {
        size = 0;
        return nullptr;
    }
    unsigned char* data = tiles[i].data;
    size = tiles[i].size;
    // The emptied slot stays, so other indices hold and Clear finds a null there instead of
    // freeing the block again.
    tiles[i] = {};
    return data;
}

void NavMeshTileSet::Clear() {
    for (Tile& tile : tiles) dtFree(tile.data);
    tiles.clear();
}

}  // namespace engine
