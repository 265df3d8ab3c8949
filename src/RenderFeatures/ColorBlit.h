#pragma once
// The colour blit family: a full-screen blit with a material, from the camera colour
// or a named texture to the camera colour or a named texture (through "_TempRT" when
// both are the same target), and its two switched kinds: the fog of war (one switch for
// the whole process) and the time-skip distortion (see TimeSkipRenderFeature.h).
#include <memory>
#include <string>

#include "Render/World/RenderPipeline.h"

namespace Game {

enum class BufferType { CameraColor = 0, Custom = 1 };

class ColorBlitPass : public platform::RenderPass {
public:
    struct SettingsData;
    explicit ColorBlitPass(std::string tag);

    platform::FilterMode FilterMode = platform::FilterMode::Point;
    bool Enabled = false;

    void Setup(const SettingsData& settings);
    void OnCameraSetup(platform::CommandBuffer& cmd, const platform::RenderingData& data) override;
    void Execute(platform::RenderContext& context, const platform::RenderingData& data) override;
    void FrameCleanup(platform::CommandBuffer& cmd) override;

    bool isSourceAndDestinationSameTarget() const { return _isSourceAndDestinationSameTarget; }

protected:
    const SettingsData* _settings = nullptr;
    platform::RenderTargetIdentifier _source, _destination;
    int _temporaryRTId;
    int _sourceId = -1;
    int _destinationId = -1;
    bool _isSourceAndDestinationSameTarget = false;
    std::string _profilerTag;
    int _intensityPropertyID;
    platform::CommandBuffer _cmd;
};

struct ColorBlitPass::SettingsData {
    platform::RenderPassEvent renderPassEvent = platform::RenderPassEvent::AfterRenderingOpaques;
    platform::MaterialPtr blitMaterial;
    int blitMaterialPassIndex = -1;
    BufferType sourceType = BufferType::CameraColor;
    BufferType destinationType = BufferType::CameraColor;
    std::string sourceTextureId = "_SourceTexture";
    std::string destinationTextureId = "_DestinationTexture";
};

class ColorBlitRendererFeature : public platform::RendererFeature {
public:
    using SettingsData = ColorBlitPass::SettingsData;
    SettingsData _settings;

    void Create() override;
    void AddRenderPasses(platform::WorldRenderer& renderer, platform::RenderingData& data) override;
    ColorBlitPass* pass() const { return _blitPass.get(); }

protected:
    virtual std::unique_ptr<ColorBlitPass> MakePass();
    // Cameras the feature leaves alone (the derived kinds skip scene-view cameras).
    virtual bool SkipsCamera(const platform::RenderingData&) const { return false; }
    std::unique_ptr<ColorBlitPass> _blitPass;

private:
    bool _warned = false;
};

class FogOfWarPass : public ColorBlitPass {
public:
    using ColorBlitPass::ColorBlitPass;
    // Whether the fog blit runs, for every fog pass at once.
    static inline bool Enabled = false;
    void Execute(platform::RenderContext& context, const platform::RenderingData& data) override;
};

class FogOfWarRendererFeature : public ColorBlitRendererFeature {
protected:
    std::unique_ptr<ColorBlitPass> MakePass() override;
    bool SkipsCamera(const platform::RenderingData& data) const override { return data.isSceneViewCamera; }
};

} // namespace Game
