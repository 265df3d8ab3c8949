#pragma once
// From what a camera sees to the draws the GPU makes. The visible renderers that
// pass the filter (queue range, layers) and have a pass of the wanted tags are
// sorted and grouped: every mesh and material pair becomes one instanced batch
// (per-instance matrix and "_Color"), so thousands of props cost a few draws.
// A renderer whose property block holds more than "_Color", or whose material turns
// instancing off, draws alone. With dynamic batching asked for, the small meshes that
// would each draw once (own copies, one-offs) of one material and pass come after that
// material's instanced batches and become one draw whose vertices the device moves into
// the world.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "Render/World/Culling.h"
#include "Render/World/Renderer.h"
#include "Scene/Layers.h"

namespace platform {

struct RenderQueueRange {
    int lowerBound = 0;
    int upperBound = 5000;
    static RenderQueueRange all() { return {0, 5000}; }
    static RenderQueueRange opaque() { return {0, 2500}; }
    static RenderQueueRange transparent() { return {2501, 5000}; }
};

struct FilteringSettings {
    RenderQueueRange renderQueueRange = RenderQueueRange::all();
    std::uint32_t layerMask = LayerMask::Everything;
    std::uint32_t renderingLayerMask = 0xFFFFFFFFu;
};

enum class SortingCriteria { CommonOpaque, CommonTransparent };

// Meshes bigger than this draw on their own by default: moving their vertices every
// frame costs more than the draw saves. The device moves only the meshes whose matrix
// or colour changed, so a pass of mostly still one-offs may take bigger ones.
constexpr std::uint32_t MaxDynamicBatchVertices = 300;

struct DrawingSettings {
    static constexpr size_t MaxPassTags = 8;
    std::array<int, MaxPassTags> passTags{};
    size_t passTagCount = 0;
    SortingCriteria sorting = SortingCriteria::CommonOpaque;
    // Drawn with this material's pass instead of the renderer's own (null: none).
    const Material* overrideMaterial = nullptr;
    int overrideMaterialPassIndex = 0;
    bool enableDynamicBatching = false;
    // The largest mesh a dynamic batch takes.
    std::uint32_t maxDynamicBatchVertices = MaxDynamicBatchVertices;
    bool enableInstancing = true;

    DrawingSettings() = default;
    DrawingSettings(int passTag, SortingCriteria criteria) : sorting(criteria) { AddPassTag(passTag); }
    void AddPassTag(int passTag) {
        if (passTagCount < MaxPassTags) passTags[passTagCount++] = passTag;
    }
};

struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};

struct DrawBatch {
    RendererKind kind = RendererKind::Mesh;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    int pass = 0;
    // The renderer of a draw of its own (a sprite, a text, or an own property block).
    const Renderer* renderer = nullptr;
    const MaterialPropertyBlock* block = nullptr;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    // Each instance its own mesh (`DrawList::meshes`), moved into the world on the CPU;
    // `mesh` is null.
    bool dynamic = false;
};

struct DrawList {
    std::vector<DrawBatch> batches;
    std::vector<InstanceData> instances;
    std::vector<const Mesh*> meshes;  // per instance: what it draws (null: a sprite or text)
    // Working storage kept between frames.
    struct Item {
        std::uint64_t order;     // queue and grouping
        const void* material;
        const void* mesh;
        float depth;
        std::uint32_t visible;   // index into the culling results
        int pass;
        bool instanced;
    };
    std::vector<Item> items;
    std::vector<Item> sorted;
    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> bucketOf;
    std::vector<std::uint32_t> offsets;
    void Clear() {
        batches.clear();
        instances.clear();
        meshes.clear();
        items.clear();
    }
};

// Appends the draws of `culled` that the settings select to `out`.
void BuildDrawList(const CullingResults& culled, const DrawingSettings& drawing, const FilteringSettings& filtering,
                   DrawList& out);

} // namespace platform
