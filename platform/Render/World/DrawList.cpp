#include "Render/World/DrawList.h"

#include <algorithm>

namespace platform {
namespace {

// Whether a property block leaves the renderer in its batch: only the colour varies.
bool BlockIsInstanceColor(const MaterialPropertyBlock* block) {
    if (!block) return true;
    const auto& values = block->values().values();
    return values.size() == 1 && values.front().id == ShaderIds::Color() &&
           values.front().kind == ShaderPropertyKind::Vector;
}

// A mesh small enough to move on the CPU, with nothing of its own but a colour.
bool DynamicCandidate(const DrawList::Item& item, const Renderer& r, const DrawingSettings& drawing) {
    const auto* mesh = static_cast<const Mesh*>(item.mesh);
    return mesh && mesh->vertexCount() <= drawing.maxDynamicBatchVertices && BlockIsInstanceColor(r.propertyBlock());
}

// Whether the item is the first of several copies that instancing draws better.
bool StartsInstancedGroup(const std::vector<DrawList::Item>& items, size_t n) {
    if (!items[n].instanced || n + 1 >= items.size()) return false;
    const DrawList::Item& next = items[n + 1];
    return next.instanced && next.mesh == items[n].mesh && next.material == items[n].material && next.pass == items[n].pass;
}

int FindPass(const Material& material, const DrawingSettings& drawing) {
    if (!material.shader()) return -1;
    for (size_t i = 0; i < drawing.passTagCount; ++i) {
        int pass = material.shader()->FindPass(drawing.passTags[i]);
        if (pass >= 0) return pass;
    }
    return -1;
}

// A scene has a few dozen mesh and material pairs: count them and place every item
// in its group (stable, linear) instead of sorting thousands. False when there are too
// many groups for that to pay.
bool GroupByOrder(DrawList& out) {
    constexpr size_t MaxGroups = 64;
    out.keys.clear();
    out.bucketOf.resize(out.items.size());
    size_t last = 0;
    for (size_t i = 0; i < out.items.size(); ++i) {
        std::uint64_t order = out.items[i].order;
        if (last < out.keys.size() && out.keys[last] == order) {
            out.bucketOf[i] = static_cast<std::uint32_t>(last);
            continue;
        }
        size_t k = 0;
        while (k < out.keys.size() && out.keys[k] != order) ++k;
        if (k == out.keys.size()) {
            if (k == MaxGroups) return false;
            out.keys.push_back(order);
        }
        out.bucketOf[i] = static_cast<std::uint32_t>(k);
        last = k;
    }
    // Groups in ascending order: rank each key among the keys (few of them).
    size_t n = out.keys.size();
    out.offsets.assign(n, 0);
    for (size_t i = 0; i < out.items.size(); ++i) ++out.offsets[out.bucketOf[i]];
    // offsets[k] becomes the start of group k once groups are laid out by key rank.
    std::array<std::uint32_t, MaxGroups> start{};
    for (size_t k = 0; k < n; ++k) {
        std::uint32_t before = 0;
        for (size_t j = 0; j < n; ++j)
            if (out.keys[j] < out.keys[k]) before += out.offsets[j];
        start[k] = before;
    }
    out.sorted.resize(out.items.size());
    for (size_t i = 0; i < out.items.size(); ++i) out.sorted[start[out.bucketOf[i]]++] = out.items[i];
    out.items.swap(out.sorted);
    return true;
}

// The grouped opaque items with each material's lone dynamic candidates (a mesh seen
// once) moved after its other batches, in their order, so that they make one run
// instead of runs broken by every instanced mesh that sorts between them. Opaque
// draws test and write depth, so only exactly equal depths could tell the order.
void GatherLoneMeshes(const CullingResults& culled, const DrawingSettings& drawing, DrawList& out) {
    constexpr std::uint64_t meshBits = std::uint64_t{0x7FFFFFF} << 8;
    const size_t count = out.items.size();
    out.sorted.resize(count);
    size_t written = 0;
    for (size_t span = 0; span < count;) {
        // One material, queue and pass: equal numbers but for the mesh.
        size_t end = span;
        while (end < count && (out.items[end].order & ~meshBits) == (out.items[span].order & ~meshBits)) ++end;
        const auto lone = [&](size_t i) {
            const std::uint64_t order = out.items[i].order;
            const bool alone = (i == span || out.items[i - 1].order != order) && (i + 1 == end || out.items[i + 1].order != order);
            return alone && DynamicCandidate(out.items[i], *culled.visible[out.items[i].visible].renderer, drawing);
        };
        for (size_t i = span; i < end; ++i)
            if (!lone(i)) out.sorted[written++] = out.items[i];
        for (size_t i = span; i < end; ++i)
            if (lone(i)) out.sorted[written++] = out.items[i];
        span = end;
    }
    out.items.swap(out.sorted);
}

} // namespace

void BuildDrawList(const CullingResults& culled, const DrawingSettings& drawing, const FilteringSettings& filtering,
                   DrawList& out) {
    out.items.clear();
    for (size_t i = 0; i < culled.visible.size(); ++i) {
        const VisibleRenderer& v = culled.visible[i];
        const Renderer& r = *v.renderer;
        const Material& material = *r.sharedMaterial();
        int queue = material.renderQueue();
        if (queue < filtering.renderQueueRange.lowerBound || queue > filtering.renderQueueRange.upperBound) continue;
        if (!LayerMask::Contains(filtering.layerMask, v.layer)) continue;
        if ((r.renderingLayerMask() & filtering.renderingLayerMask) == 0) continue;
        int pass = FindPass(material, drawing);
        if (pass < 0) continue;
        const Material* drawn = drawing.overrideMaterial ? drawing.overrideMaterial : &material;
        if (drawing.overrideMaterial) pass = drawing.overrideMaterialPassIndex;
        const Mesh* mesh = r.kind() == RendererKind::Mesh ? static_cast<const MeshRenderer&>(r).sharedMesh().get() : nullptr;
        bool instanced = drawing.enableInstancing && drawn->enableInstancing() && mesh &&
                         BlockIsInstanceColor(r.propertyBlock());
        // Blended draws keep their sorting order first; opaque ones group by material, mesh
        // and pass, all in one number (queue 13 bits, material 16, mesh 27, pass 8).
        std::uint64_t order;
        if (drawing.sorting == SortingCriteria::CommonTransparent)
            order = static_cast<std::uint64_t>(queue) << 40 |
                    static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.sortingOrder()) ^ 0x80000000u) << 8;
        else
            order = static_cast<std::uint64_t>(queue & 0x1FFF) << 51 | static_cast<std::uint64_t>(drawn->serial() & 0xFFFF) << 35 |
                    static_cast<std::uint64_t>(mesh ? mesh->serial() & 0x7FFFFFF : 0) << 8 | static_cast<std::uint64_t>(pass & 0xFF);
        out.items.push_back({order, drawn, mesh, v.depth, static_cast<std::uint32_t>(i), pass, instanced});
    }

    if (drawing.sorting == SortingCriteria::CommonOpaque) {
        // Equal numbers are the same batch (serials wrap only past 65,536 materials); the
        // culling order inside a batch keeps the draw stable.
        if (!GroupByOrder(out))
            std::sort(out.items.begin(), out.items.end(), [](const DrawList::Item& a, const DrawList::Item& b) {
                return a.order != b.order ? a.order < b.order : a.visible < b.visible;
            });
        if (drawing.enableDynamicBatching) GatherLoneMeshes(culled, drawing, out);
    } else {
        // Back to front; equal depths keep the material grouping.
        std::sort(out.items.begin(), out.items.end(), [](const DrawList::Item& a, const DrawList::Item& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.depth != b.depth) return a.depth > b.depth;
            if (a.material != b.material) return std::less<const void*>()(a.material, b.material);
            if (a.mesh != b.mesh) return std::less<const void*>()(a.mesh, b.mesh);
            return a.visible < b.visible;
        });
    }

    const int colorId = ShaderIds::Color();
    for (size_t n = 0; n < out.items.size(); ++n) {
        const DrawList::Item& item = out.items[n];
        const VisibleRenderer& v = culled.visible[item.visible];
        const Renderer& r = *v.renderer;
        InstanceData& data = out.instances.emplace_back();
        out.meshes.push_back(static_cast<const Mesh*>(item.mesh));
        data.model = v.localToWorld;
        if (const MaterialPropertyBlock* block = r.propertyBlock())
            if (const ShaderProperty* c = block->values().Find(colorId)) data.color = c->vector;
        if (r.kind() == RendererKind::Sprite) data.color *= static_cast<const SpriteRenderer&>(r).color();
        if (r.kind() == RendererKind::Text) data.color *= static_cast<const TextLabel&>(r).color();
        auto index = static_cast<std::uint32_t>(out.instances.size() - 1);
        if (item.instanced && !out.batches.empty()) {
            DrawBatch& last = out.batches.back();
            if (last.renderer == nullptr && !last.dynamic && last.mesh == item.mesh && last.material == item.material &&
                last.pass == item.pass && last.firstInstance + last.instanceCount == index) {
                ++last.instanceCount;
                continue;
            }
        }
        if (drawing.enableDynamicBatching && DynamicCandidate(item, r, drawing) && !StartsInstancedGroup(out.items, n) &&
            !out.batches.empty()) {
            DrawBatch& last = out.batches.back();
            const bool lastFits = last.dynamic || (last.kind == RendererKind::Mesh && last.instanceCount == 1 && last.mesh &&
                                                   last.mesh->vertexCount() <= drawing.maxDynamicBatchVertices &&
                                                   BlockIsInstanceColor(last.block));
            if (lastFits && last.material == item.material && last.pass == item.pass &&
                last.firstInstance + last.instanceCount == index) {
                last.dynamic = true;
                last.mesh = nullptr;
                last.renderer = nullptr;
                last.block = nullptr;
                ++last.instanceCount;
                continue;
            }
        }
        DrawBatch& batch = out.batches.emplace_back();
        batch.kind = r.kind();
        batch.mesh = static_cast<const Mesh*>(item.mesh);
        batch.material = static_cast<const Material*>(item.material);
        batch.pass = item.pass;
        batch.renderer = item.instanced ? nullptr : &r;
        batch.block = item.instanced ? nullptr : r.propertyBlock();
        batch.firstInstance = index;
        batch.instanceCount = 1;
    }
}

} // namespace platform
