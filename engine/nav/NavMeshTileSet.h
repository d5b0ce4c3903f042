#pragma once
// Baked tiles in the layout the runtime reads, before a NavMesh takes them. Kept apart
// from the bake so a course can be baked once and its tiles cached or reused.
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class NavMeshTileSet {
public:
    NavMeshTileSet() = default;
    ~NavMeshTileSet();
    NavMeshTileSet(NavMeshTileSet&& other) noexcept;
    NavMeshTileSet& operator=(NavMeshTileSet&& other) noexcept;
    NavMeshTileSet(const NavMeshTileSet&) = delete;
    NavMeshTileSet& operator=(const NavMeshTileSet&) = delete;

    // Grid the tiles sit on: corner, edge length in world units, and the id budget.
    glm::vec3 origin{0.0f};
    float tileSize = 0.0f;
    int maxTiles = 0;
    int maxPolysPerTile = 0;

    // Takes ownership of tile data made by the bake.
    void AddTile(unsigned char* data, int size);
    int TileCount() const { return static_cast<int>(tiles.size()); }
    // Hands tile `i` over; the set no longer frees it.
    unsigned char* ReleaseTile(int i, int& size);
    void Clear();

private:
    struct Tile {
        unsigned char* data = nullptr;
        int size = 0;
    };
    std::vector<Tile> tiles;
};

}  // namespace engine
