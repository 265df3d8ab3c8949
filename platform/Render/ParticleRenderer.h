#pragma once
// Draws every particle system in few draws: one for the world (over the world camera's
// picture) and, on the interface, one per canvas that holds systems, drawn after that
// canvas's graphics and before the next canvas (systems under no canvas over them all). All
// textures share one atlas (ParticleArt), and additive particles go into the same draw as
// alpha-blended ones (premultiplied colour, additive ones with no coverage), so systems
// are drawn in order (sorting order, then far to near for the world) without switching.
//   platform::ParticleRenderer::Instance().Attach(*platform::render::RenderDevice::Current());
//   platform::ParticleRenderer::Instance().SetWorldCamera(camera);
// Interface systems live in canvas space (one unit one pixel, origin bottom left). Vertex
// lists keep their capacity, so a steady frame allocates nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "Particles/ParticleArt.h"
#include "Particles/ParticleSystem.h"
#include "Render/CanvasRenderer.h"
#include "Render/RenderDevice.h"
#include "Render/World/RenderPipeline.h"
#include "Scene/Camera.h"

namespace platform {

struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 uv;
    uint32_t color;  // RGBA8, straight
    uint32_t extra;  // byte 0: 255 alpha-blended, 0 additive
};

class ParticleRenderer {
public:
    static ParticleRenderer& Instance();
    ParticleRenderer();
    ~ParticleRenderer();

    // Adds the two stages to the renderer (World overlay and just above the interface).
    void Attach(render::RenderDevice& renderer);
    void Detach();
    bool attached() const { return _renderer != nullptr; }
    // The camera world particles face and are drawn with (none: nothing in the world). It is
    // held weakly: a camera destroyed without being unset draws nothing, not a dangling read.
    void SetWorldCamera(const Camera* camera) {
        _camera = camera;
        _cameraRef = camera ? camera->gameObject().ComponentRef(camera) : std::weak_ptr<const Camera>();
    }
    const Camera* worldCamera() const { return _cameraRef.expired() ? nullptr : _camera; }
    render::RenderDevice* renderer() const { return _renderer; }
    // Draws the world layer into the pass the world renderer has open on the camera's
    // target, depth-tested against the world (WorldParticlesFeature); the overlay pass then
    // leaves this frame's world particles alone.
    void DrawWorldInPass(render::RenderDevice& renderer, const Camera& camera);

    // The vertices of a layer this frame (world: facing the camera's rotation).
    // The vertices of a layer this frame (world: facing the camera's rotation; interface:
    // grouped by the canvas each system draws with, in the canvases' draw order).
    std::span<const ParticleVertex> Build(ParticleLayer layer, const glm::quat& cameraRotation,
                                          const glm::vec3& cameraPosition);
    int lastParticleCount() const { return _lastParticles; }

private:
    class Stage;
    class CanvasOverlay;
    // The interface vertices of one canvas (null: systems under no canvas).
    struct CanvasRange {
        const ui::Canvas* canvas;
        size_t first, count;
    };
    void Draw(ParticleLayer layer, render::RenderDevice& renderer, const render::FrameInfo& frame);
    void Submit(ParticleLayer layer, render::RenderDevice& renderer, const Camera* camera, const render::FrameInfo* frame,
                bool inWorldPass);
    void Ensure(render::RenderDevice& renderer);
    // Uploads the built vertices of `layer` (buffer 0 world, 1 interface).
    void Upload(render::RenderDevice& renderer, size_t buffer);
    void DrawRange(render::RenderDevice& renderer, size_t buffer, size_t first, size_t count, const glm::mat4& viewProjection,
                   render::DepthMode depth);
    void PrepareCanvases(render::RenderDevice& renderer, const render::FrameInfo& frame, std::vector<const ui::Canvas*>& canvases);
    void DrawWithCanvas(const ui::Canvas& canvas, render::RenderDevice& renderer, const render::FrameInfo& frame);

    std::unique_ptr<Stage> _worldStage, _interfaceStage;
    std::unique_ptr<CanvasOverlay> _canvasOverlay;
    std::vector<CanvasRange> _canvasRanges;
    // The canvas renderer asked this frame: the interface stage then draws only the systems
    // under no canvas.
    bool _canvasesPrepared = false;
    render::RenderDevice* _renderer = nullptr;
    const Camera* _camera = nullptr;
    std::weak_ptr<const Camera> _cameraRef;
    // Sized for every system at its fullest; the first _used are this frame's.
    std::vector<ParticleVertex> _vertices;
    size_t _used = 0;
    size_t _grown[2] = {0, 0};  // vertices each buffer's storage was last grown to
    struct Ordered {
        int canvas;  // index in the canvases' draw order; -1: under no canvas (drawn last)
        float key;
        ParticleSystem* system;
        const ui::Canvas* drawsWith;
    };
    std::vector<Ordered> _order;
    int _lastParticles = 0;
    std::shared_ptr<render::Texture> _atlas;
    std::shared_ptr<render::ShaderProgram> _program;
    std::shared_ptr<render::GpuBuffer> _buffers[2];
    std::shared_ptr<render::VertexArray> _arrays[2];
    int _viewProjection = -1;
    bool _worldDrawnInPass = false;
};

// Puts the world particles inside the world pipeline (after the blended draws), so that
// buildings in front of them hide them. Without it they are drawn over the world's picture.
class WorldParticlesFeature : public RendererFeature {
public:
    WorldParticlesFeature();
    ~WorldParticlesFeature() override;
    void Create() override {}
    void AddRenderPasses(WorldRenderer& renderer, RenderingData& data) override;

private:
    class Pass;
    std::unique_ptr<Pass> _pass;
};

} // namespace platform
