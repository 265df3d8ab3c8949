/*
 * Draws a source through a material into a destination, both chosen by the feature's settings.
 * AddRenderPasses hands the settings to the pass with Setup and enqueues it; OnCameraSetup then
 * resolves them to render targets, Execute records and submits the blit, and FrameCleanup releases
 * the destination. The pass keeps a pointer to the settings, not a copy, so they have to outlive
 * its use. The fog of war kind reuses all of this and puts a switch in front of Execute.
 */
#include "RenderFeatures/ColorBlit.h"

#include "Base/TypeName.h"
#include "Log/Log.h"

namespace Game {

ColorBlitPass::ColorBlitPass(std::string tag)
    : _temporaryRTId(platform::Shader::PropertyToID("_TempRT")), _profilerTag(std::move(tag)),
      _intensityPropertyID(platform::Shader::PropertyToID("_Intensity")), _cmd(_profilerTag) {}

void ColorBlitPass::Setup(const SettingsData& settings) {
    _settings = &settings;
    // Copied on each Setup, so a changed event in the settings counts from the next
    // AddRenderPasses.
    renderPassEvent = settings.renderPassEvent;
}

void ColorBlitPass::OnCameraSetup(platform::CommandBuffer& cmd, const platform::RenderingData& data) {
    if (!_settings) return;
    platform::RenderTextureDescriptor descriptor = data.cameraTargetDescriptor;
    descriptor.depthBufferBits = 0;
    const SettingsData& s = *_settings;
    // Two camera colours match whatever the texture names say; two custom targets match only when
    // their names are equal, so "_A" to "_A" is the same target and "_A" to "_B" is not.
    _isSourceAndDestinationSameTarget =
        s.sourceType == s.destinationType &&
        (s.sourceType == BufferType::CameraColor || s.sourceTextureId == s.destinationTextureId);

    if (s.sourceType == BufferType::Custom) {
        _sourceId = platform::Shader::PropertyToID(s.sourceTextureId);
        cmd.GetTemporaryRT(_sourceId, descriptor, FilterMode);
        _source = platform::RenderTargetIdentifier(_sourceId);
    } else {
        _sourceId = -1;
        _source = platform::RenderTargetIdentifier::CameraTarget();
    }

    if (_isSourceAndDestinationSameTarget) {
        _destinationId = _temporaryRTId;
        cmd.GetTemporaryRT(_destinationId, descriptor, FilterMode);
        _destination = platform::RenderTargetIdentifier(_destinationId);
    } else if (s.destinationType == BufferType::CameraColor) {
        // -1 means no temporary texture was taken, which FrameCleanup reads as nothing to release.
        _destinationId = -1;
        _destination = platform::RenderTargetIdentifier::CameraTarget();
    } else {
        _destinationId = platform::Shader::PropertyToID(s.destinationTextureId);
        cmd.GetTemporaryRT(_destinationId, descriptor, FilterMode);
        _destination = platform::RenderTargetIdentifier(_destinationId);
    }
}

void ColorBlitPass::Execute(platform::RenderContext& context, const platform::RenderingData&) {
    if (!_settings || !_settings->blitMaterial) return;
    const platform::Material* material = _settings->blitMaterial.get();
    _cmd.Clear();
    if (_isSourceAndDestinationSameTarget) {
        // A target should not be read and written in one draw, so the material's result goes to
        // the temporary and a plain blit carries it back.
        _cmd.Blit(_source, _destination, material, _settings->blitMaterialPassIndex);
        _cmd.Blit(_destination, _source);
    } else {
        _cmd.Blit(_source, _destination, material, _settings->blitMaterialPassIndex);
    }
    context.ExecuteCommandBuffer(_cmd);
    _cmd.Clear();
}

void ColorBlitPass::FrameCleanup(platform::CommandBuffer& cmd) {
    if (_destinationId != -1) cmd.ReleaseTemporaryRT(_destinationId);
}

// The pass takes its tag from the feature's name here, so the name has to be set before Create.
void ColorBlitRendererFeature::Create() { _blitPass = MakePass(); }

std::unique_ptr<ColorBlitPass> ColorBlitRendererFeature::MakePass() { return std::make_unique<ColorBlitPass>(name); }

void ColorBlitRendererFeature::AddRenderPasses(platform::WorldRenderer& renderer, platform::RenderingData& data) {
    if (SkipsCamera(data)) return;
    if (!_settings.blitMaterial) {
        // Said once per feature: every frame would bury the log at the frame rate.
        if (!_warned)
            platform::Log::ForContext("ColorBlitRendererFeature")
                .Warning("Missing Blit Material. {0} blit pass will not execute. Check for missing reference in the "
                         "assigned renderer.",
                         platform::ShortTypeNameOf(*this));
        _warned = true;
        return;
    }
    // Arms the warning again, so a material that goes missing later is reported once more.
    _warned = false;
    _blitPass->Setup(_settings);
    renderer.EnqueuePass(_blitPass.get());
}

void FogOfWarPass::Execute(platform::RenderContext& context, const platform::RenderingData& data) {
    // This is the static switch, which hides the per-pass Enabled of the base class. When off, the
    // pass is still enqueued and set up; only the blit is skipped.
    if (FogOfWarPass::Enabled) ColorBlitPass::Execute(context, data);
}

std::unique_ptr<ColorBlitPass> FogOfWarRendererFeature::MakePass() { return std::make_unique<FogOfWarPass>(name); }

} // namespace Game
