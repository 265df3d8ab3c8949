#pragma once
// The terrain mask: draws the renderers of chosen layers and pass tags (the clean
// ground patches) into a 16-bit mask the size of the camera target, bound globally as
// "_MaskTex"; the ground shader mixes its dirty and clean looks by it.
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "Render/World/RenderPipeline.h"

namespace Game {

// A data asset: what the mask needs besides its settings.
class TerrainMaskResources {
public:
    static constexpr const char* EffectName = "TerrainMask";
    static constexpr const char* MaskTexName = "_MaskTex";
    static platform::RenderTargetIdentifier MaskTex() { return platform::RenderTargetIdentifier(MaskTexId()); }
    static int MaskTexId();
    // Set by the scene environment to a uniform scale of the map size.
    static inline glm::mat4 TerrainMatrix{1.0f};

    const platform::MaterialPtr& TerrainMaterial() const { return _terrainMaterial; }
    const platform::MeshPtr& TerrainMesh() const { return _terrainMesh; }
    platform::MaterialPtr _terrainMaterial;
    platform::MeshPtr _terrainMesh;
};

struct TerrainMaskSettings {
    std::uint32_t LayerMask = 0;
    std::vector<std::string> ShaderTags;
};

class TerrainRendererFeature;

// The per-frame worker of the pass.
class TerrainRenderer {
public:
    static constexpr platform::RenderTextureFormat RtFormat = platform::RenderTextureFormat::RGB565;
    explicit TerrainRenderer(std::shared_ptr<TerrainMaskResources> resources) : _resources(std::move(resources)) {}
    void Render(platform::RenderContext& context, const platform::RenderingData& data,
                const platform::DrawingSettings& drawing, const platform::FilteringSettings& filtering);

private:
    platform::RenderTextureDescriptor _rtDimension;
    platform::RenderTargetIdentifier _rt;
    platform::CommandBuffer _cmdBuffer{TerrainMaskResources::EffectName};
    std::shared_ptr<TerrainMaskResources> _resources;
};

class TerrainRenderPass : public platform::RenderPass {
public:
    TerrainRenderPass(TerrainRendererFeature* feature, platform::RenderPassEvent when);
    void Setup(platform::WorldRenderer* renderer) { _renderer = renderer; }
    void Execute(platform::RenderContext& context, const platform::RenderingData& data) override;

private:
    TerrainRendererFeature* _feature;
    platform::WorldRenderer* _renderer = nullptr;
    platform::FilteringSettings _filtering;
    platform::DrawingSettings _shaderTags;
    std::unique_ptr<TerrainRenderer> _worker;
};

class TerrainRendererFeature : public platform::RendererFeature {
public:
    std::shared_ptr<TerrainMaskResources> Resources;
    TerrainMaskSettings Settings;
    platform::RenderPassEvent RenderPassEvent = platform::RenderPassEvent::BeforeRenderingOpaques;

    void Create() override;
    void AddRenderPasses(platform::WorldRenderer& renderer, platform::RenderingData& data) override;

private:
    std::unique_ptr<TerrainRenderPass> _terrainPass;
    std::string _featureName;
};

} // namespace Game
