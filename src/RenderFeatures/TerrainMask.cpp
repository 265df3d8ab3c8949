/*
 * Draws the selected renderers into a mask texture and binds it globally for the shaders that
 * follow. The feature's Create builds the pass, so it has to run before AddRenderPasses; without
 * Resources nothing is enqueued. The pass prepares its filter and tags once, and on its first
 * Execute with a non-empty layer mask creates the worker that does the drawing.
 */
#include "RenderFeatures/TerrainMask.h"

namespace Game {

int TerrainMaskResources::MaskTexId() {
    static const int id = platform::Shader::PropertyToID(MaskTexName);
    return id;
}

void TerrainRendererFeature::Create() {
    _featureName = TerrainMaskResources::EffectName;
    name = _featureName;
    // The event and the shader tags are read only while the pass is constructed, so later changes
    // need another Create. The layer mask is read again at each Execute.
    _terrainPass = std::make_unique<TerrainRenderPass>(this, RenderPassEvent);
}

void TerrainRendererFeature::AddRenderPasses(platform::WorldRenderer& renderer, platform::RenderingData&) {
    if (!Resources) return;
    _terrainPass->Setup(&renderer);
    renderer.EnqueuePass(_terrainPass.get());
}

TerrainRenderPass::TerrainRenderPass(TerrainRendererFeature* feature, platform::RenderPassEvent when) : _feature(feature) {
    renderPassEvent = when;
    // Every queue, the settings' layers, rendering layer 1; the tags as pass tags, once.
    _filtering.renderQueueRange = platform::RenderQueueRange::all();
    _filtering.layerMask = feature->Settings.LayerMask;
    _filtering.renderingLayerMask = 1;
    for (const auto& tag : feature->Settings.ShaderTags) _shaderTags.AddPassTag(platform::Shader::PropertyToID(tag));
}

void TerrainRenderPass::Execute(platform::RenderContext& context, const platform::RenderingData& data) {
    if (_feature->Settings.LayerMask == 0) return;
    // The worker takes its share of Resources at this moment; assigning other Resources to the
    // feature later does not reach it.
    if (!_worker) _worker = std::make_unique<TerrainRenderer>(_feature->Resources);
    platform::DrawingSettings drawing = _shaderTags;
    drawing.sorting = platform::SortingCriteria::CommonOpaque;
    // With no override, the renderers draw with their own materials.
    drawing.overrideMaterial = nullptr;
    drawing.enableDynamicBatching = true;
    _filtering.layerMask = _feature->Settings.LayerMask;
    _worker->Render(context, data, drawing, _filtering);
}

void TerrainRenderer::Render(platform::RenderContext& context, const platform::RenderingData& data,
                             const platform::DrawingSettings& drawing, const platform::FilteringSettings& filtering) {
    _rtDimension = data.cameraTargetDescriptor;
    // Size and the rest come from the camera target; the mask itself needs only colour, without
    // depth or multisampling.
    _rtDimension.colorFormat = RtFormat;
    _rtDimension.depthBufferBits = 0;
    _rtDimension.msaaSamples = 1;
    _rt = TerrainMaskResources::MaskTex();

    _cmdBuffer.Clear();
    _cmdBuffer.GetTemporaryRT(TerrainMaskResources::MaskTexId(), _rtDimension, platform::FilterMode::Bilinear);
    _cmdBuffer.SetRenderTarget(_rt);
    // Colour only, as there is no depth to clear. Pixels that no renderer covers stay 0.
    _cmdBuffer.ClearRenderTarget(false, true, {0.0f, 0.0f, 0.0f, 0.0f});
    // Submitted before DrawRenderers, because those draws go directly to the context and need the
    // mask already bound and cleared.
    context.ExecuteCommandBuffer(_cmdBuffer);
    _cmdBuffer.Clear();

    if (data.cullResults) context.DrawRenderers(*data.cullResults, drawing, filtering);

    // Puts the camera target back, or later draws would land in the mask. Without cull results
    // this still runs, and the bound mask is all zeros.
    _cmdBuffer.SetRenderTarget(platform::RenderTargetIdentifier::CameraTarget());
    _cmdBuffer.SetGlobalTexture(TerrainMaskResources::MaskTexId(), _rt);
    context.ExecuteCommandBuffer(_cmdBuffer);
    _cmdBuffer.Clear();
    // The ground reads map coordinates through the same matrix the scene environment set.
    static const int terrainMatrix = platform::Shader::PropertyToID("_TerrainMatrix");
    platform::Shader::SetGlobalMatrix(terrainMatrix, TerrainMaskResources::TerrainMatrix);
}

} // namespace Game
