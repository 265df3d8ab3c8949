#pragma once
// Named object layers and masks over them. A mask has bit n set for layer n; cameras
// draw only objects whose layer is in their culling mask, ray casts hit by mask.
//   int ground = platform::LayerMask::NameToLayer("Ground");
//   camera->SetCullingMask(platform::LayerMask::GetMask({"Default", "Ground"}));
#include <cstdint>
#include <initializer_list>
#include <string>

namespace platform {

class LayerMask {
public:
    static constexpr int LayerCount = 32;
    static constexpr std::uint32_t Everything = 0xFFFFFFFFu;
    static constexpr std::uint32_t Nothing = 0u;

    // The layer of a name, or -1 for a name no layer has.
    static int NameToLayer(const std::string& name);
    // The name of a layer, empty for an unnamed one (or out of range).
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<const char*> names);
    // Names a layer (the project's layer table); an empty name clears it.
    static void SetLayerName(int layer, const std::string& name);
    static constexpr std::uint32_t Bit(int layer) { return layer >= 0 && layer < LayerCount ? 1u << layer : 0u; }
    static bool Contains(std::uint32_t mask, int layer) { return layer >= 0 && layer < LayerCount && (mask >> layer) & 1u; }
};

// The project's layer table: which object kinds live on which layer.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Ground = 8;
inline constexpr int Props = 9;
inline constexpr int Buildings = 10;
inline constexpr int Units = 11;
inline constexpr int TerrainMask = 12;
inline constexpr int FogOfWar = 13;
inline constexpr int WorldUi = 14;
inline constexpr int Interactive = 15;
inline constexpr int LootBoxScene = 16;
} // namespace Layers

} // namespace platform
