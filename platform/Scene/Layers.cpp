/*
 * Keeps one table of 32 layer names, shared by the whole program, and answers lookups in both
 * directions from it. A rename through SetLayerName shows in the next lookup, while masks built
 * earlier keep their bits.
 */
#include "Scene/Layers.h"

#include <array>

namespace platform {
namespace {

// Built on the first call. Slots given no name here (3, 6, 7 and 17 to 31) hold empty strings.
std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names = [] {
        std::array<std::string, LayerMask::LayerCount> n;
        n[Layers::Default] = "Default";
        n[Layers::TransparentFX] = "TransparentFX";
        n[Layers::IgnoreRaycast] = "Ignore Raycast";
        n[Layers::Water] = "Water";
        n[Layers::UI] = "UI";
        n[Layers::Ground] = "Ground";
        n[Layers::Props] = "Props";
        n[Layers::Buildings] = "Buildings";
        n[Layers::Units] = "Units";
        n[Layers::TerrainMask] = "TerrainMask";
        n[Layers::FogOfWar] = "FogOfWar";
        n[Layers::WorldUi] = "WorldUi";
        n[Layers::Interactive] = "Interactive";
        n[Layers::LootBoxScene] = "LootBoxScene";
        return n;
    }();
    return names;
}

} // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Without this test an empty name would match the first unnamed slot, layer 3 in the initial
    // table.
    if (name.empty()) return -1;
    const auto& names = Names();
    // When two layers share a name, the lower number wins.
    for (int i = 0; i < LayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

std::uint32_t LayerMask::GetMask(std::initializer_list<const char*> names) {
    std::uint32_t mask = 0;
    for (const char* name : names) {
        // A null entry becomes the empty name, which gives -1 and adds no bit. {"Default",
        // "Ground"} gives 1 | 256 = 257.
        int layer = NameToLayer(name ? name : "");
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= LayerCount) return;
    Names()[static_cast<size_t>(layer)] = name;
}

} // namespace platform
