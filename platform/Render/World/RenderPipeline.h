#pragma once
// The world render pipeline. Per camera and frame: cull, let every renderer feature
// enqueue its passes, run the passes in order of their event (the built-in opaque and
// transparent draws sit after the passes of their own event), release what they took,
// and show the camera's colour target on the screen or in its target texture.
// Each pass may prepare per camera (OnCameraSetup), draws in Execute and releases in
// FrameCleanup. Temporary targets are taken and released by name; their textures are
// pooled by descriptor, so steady frames allocate nothing.
//   class Outline : public platform::RendererFeature { ... };
//   renderer.AddFeature(std::make_shared<Outline>());
//   renderer.Render();   // every world camera, by depth
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Render/World/CommandBuffer.h"
#include "Render/World/Culling.h"
#include "Render/World/DrawList.h"
#include "Render/World/WorldDevice.h"

namespace platform {

class Camera;

enum class RenderPassEvent : int {
    BeforeRendering = 150,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    AfterRendering = 1000,
};

struct RenderingData {
    Camera* camera = nullptr;
    CameraFrame frame;
    // The camera colour target's size and format (with a depth buffer).
    RenderTextureDescriptor cameraTargetDescriptor;
    const CullingResults* cullResults = nullptr;
    bool isSceneViewCamera = false;
};

// Textures taken by name for a camera's frame, from a pool kept between frames.
class TemporaryRenderTargets {
public:
    std::shared_ptr<RenderTexture> Get(int nameId, const RenderTextureDescriptor& descriptor, FilterMode filter);
    // The texture bound to a name now, or null.
    const std::shared_ptr<RenderTexture>& Find(int nameId) const;
    void Release(int nameId);
    void ReleaseAll();
    int boundCount() const;
    int pooledCount() const { return static_cast<int>(_pool.size()); }

private:
    struct Bound {
        int nameId;
        std::shared_ptr<RenderTexture> texture;
    };
    std::vector<Bound> _bound;
    std::vector<std::shared_ptr<RenderTexture>> _pool;
};

class WorldRenderer;

// Runs command buffers and draws for the passes of one camera.
class RenderContext {
public:
    RenderContext(WorldRenderer& renderer, IWorldDevice& device) : _renderer(renderer), _device(device) {}
    void ExecuteCommandBuffer(const CommandBuffer& cmd);
    // Draws the culled renderers the settings select into the current target.
    void DrawRenderers(const CullingResults& culled, const DrawingSettings& drawing, const FilteringSettings& filtering);
    IWorldDevice& device() { return _device; }
    // The texture an identifier names now (null: the screen or nothing).
    RenderTexture* Resolve(const RenderTargetIdentifier& id);
    std::shared_ptr<RenderTexture> ResolveShared(const RenderTargetIdentifier& id);

private:
    WorldRenderer& _renderer;
    IWorldDevice& _device;
    DrawList _list;
};

class RenderPass {
public:
    virtual ~RenderPass() = default;
    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
    virtual void OnCameraSetup(CommandBuffer& /*cmd*/, const RenderingData& /*data*/) {}
    virtual void Execute(RenderContext& context, const RenderingData& data) = 0;
    virtual void FrameCleanup(CommandBuffer& /*cmd*/) {}
};

class RendererFeature {
public:
    virtual ~RendererFeature() = default;
    std::string name;
    bool isActive = true;
    // Once, when the feature joins a renderer.
    virtual void Create() = 0;
    // Every camera, every frame: enqueue the passes wanted now.
    virtual void AddRenderPasses(WorldRenderer& renderer, RenderingData& data) = 0;
};

// The built-in draw of the renderers that have a pass of one tag.
class DrawObjectsPass : public RenderPass {
public:
    DrawObjectsPass(RenderPassEvent when, const std::string& passTag, RenderQueueRange range, SortingCriteria sorting);
    void Execute(RenderContext& context, const RenderingData& data) override;
    DrawingSettings& drawingSettings() { return _drawing; }

private:
    DrawingSettings _drawing;
    FilteringSettings _filtering;
};

class WorldRenderer {
public:
    explicit WorldRenderer(IWorldDevice& device);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Joins the feature and runs its Create.
    void AddFeature(std::shared_ptr<RendererFeature> feature);
    const std::vector<std::shared_ptr<RendererFeature>>& features() const { return _features; }
    void EnqueuePass(RenderPass* pass);

    // The camera colour target of the camera being drawn.
    RenderTargetIdentifier cameraColorTarget() const { return RenderTargetIdentifier::CameraTarget(); }
    TemporaryRenderTargets& temporaries() { return _temporaries; }
    RenderTexture* currentCameraColor() const { return _currentColor; }
    IWorldDevice& device() { return _device; }

    // Every enabled world camera in depth order (cameras that draw only the interface
    // layer are the interface renderer's). Visible flags are reset first.
    void Render();
    void RenderCamera(Camera& camera);
    // While the screen is hidden (the interface covers it), cameras that draw to the screen
    // are only culled (their renderers' visible flags stay as if drawn) and draw nothing:
    // their picture would never show. Cameras with a target texture draw as ever.
    void SetScreenHidden(bool hidden) { _screenHidden = hidden; }
    bool screenHidden() const { return _screenHidden; }

    // Counts of the last Render.
    struct Stats {
        int cameras = 0;
        int visibleRenderers = 0;
        int passes = 0;
        int hiddenCameras = 0;  // culled only: the screen was hidden
    };
    const Stats& stats() const { return _stats; }
    // The built-in opaque pass's drawing settings (a test draws a frame with its one-off
    // models each alone, to hold the joined draws to the same picture).
    DrawingSettings& opaqueDrawing() { return _opaque.drawingSettings(); }

private:
    friend class RenderContext;
    std::shared_ptr<RenderTexture> ColorTargetFor(const Camera& camera, const RenderTextureDescriptor& descriptor);

    IWorldDevice& _device;
    std::vector<std::shared_ptr<RendererFeature>> _features;
    std::vector<RenderPass*> _queue;
    std::vector<int> _queueOrder;
    DrawObjectsPass _opaque;
    DrawObjectsPass _transparent;
    TemporaryRenderTargets _temporaries;
    CullingResults _culled;
    CommandBuffer _setupBuffer{"CameraSetup"};
    RenderContext _context;
    struct CameraTarget {
        const Camera* camera;
        std::shared_ptr<RenderTexture> color;
    };
    std::vector<CameraTarget> _cameraTargets;
    std::vector<Camera*> _cameras;
    RenderTexture* _currentColor = nullptr;
    Stats _stats;
    bool _screenHidden = false;
};

} // namespace platform
