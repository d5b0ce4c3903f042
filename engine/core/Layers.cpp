/*
 * Keeps one process-wide table of layer names, indexed by layer number, in which an empty string
 * marks an unnamed layer; lookups scan it and masks are built from the results.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void Layers::Define(int layer, std::string_view name) {
    if (layer >= 0 && layer < kCount) Names()[layer] = std::string(name);
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    // Unnamed layers are skipped, so an empty name gives -1 rather than the first unnamed layer.
    for (int i = 0; i < kCount; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    // An unknown name becomes -1, for which Bit gives 0; Water and UI give 16 | 32 = 48.
    for (auto n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace engine
