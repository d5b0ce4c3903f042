#pragma once
// Named layers (0 to 31) and layer masks.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int Default = 0;

    // Names a layer; scene assembly defines the game's layers once at start.
    static void Define(int layer, std::string_view name);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // Mask of the named layers; unknown names are ignored.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static constexpr LayerMask Bit(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
    static constexpr bool Contains(LayerMask mask, int layer) { return (mask & Bit(layer)) != 0; }
};

}  // namespace engine
