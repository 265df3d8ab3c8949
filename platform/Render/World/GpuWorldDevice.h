#pragma once
// The world renderer's device over the renderer seam (platform::render::RenderDevice):
// meshes become vertex arrays (position, normal, colour) with a per-instance stream
// of matrix and colour, render textures become render targets, materials pick the
// program of their shader's pass and send their values, the globals and the camera's.
// Over the GL renderer it draws; over the recording renderer the same draws are kept.
//
// WorldRendering puts the whole world pipeline on a renderer as its World stage:
//   auto& world = platform::WorldRendering::Install(*platform::render::RenderDevice::Current());
//   world.renderer().AddFeature(feature);
#include <memory>
#include <string>
#include <vector>

#include "Render/RenderDevice.h"
#include "Render/World/Billboards.h"
#include "Render/World/RenderPipeline.h"
#include "Render/World/WorldDevice.h"

namespace platform {

class GpuWorldDevice : public IWorldDevice {
public:
    explicit GpuWorldDevice(render::RenderDevice& renderer);
    ~GpuWorldDevice() override;

    void BeginCamera(const CameraFrame& frame) override;
    void SetRenderTarget(RenderTexture* target) override;
    void Clear(bool depth, bool color, const glm::vec4& rgba) override;
    void Draw(const DrawList& list) override;
    void Blit(RenderTexture* source, RenderTexture* destination, const Material* material, int pass) override;
    void DrawMesh(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int pass) override;
    void EndCamera() override;

    render::RenderDevice& renderer() { return _renderer; }
    // The render target behind a render texture (made or resized on demand).
    render::RenderTarget& TargetOf(RenderTexture& texture);
    WorldBillboards& billboards() { return _billboards; }

private:
    struct MeshGpu;
    struct DynamicGeometry;
    struct ProgramEntry {
        const Shader* shader;
        std::weak_ptr<Shader> alive;
        int pass;
        std::shared_ptr<render::ShaderProgram> program;
    };
    render::ShaderProgram* ProgramFor(const Material* material, int pass);
    MeshGpu& GpuOf(const Mesh& mesh);
    void Begin(RenderTexture* target, bool clearColor, bool clearDepth, const glm::vec4& rgba);
    void SetUniforms(render::ShaderProgram& program, render::DrawCall& call, const Material* material,
                     const MaterialPropertyBlock* block);
    void SetValue(render::ShaderProgram& program, render::DrawCall& call, const ShaderProperty& value);
    void DrawInstances(const Mesh& mesh, const Material& material, int pass, const MaterialPropertyBlock* block,
                       const InstanceData* instances, std::uint32_t count);
    void DrawDynamic(const DrawList& list, const DrawBatch& batch);
    void BuildDynamic(const DrawList& list, const DrawBatch& batch, DynamicGeometry& d);
    void DrawBillboards(const WorldBillboards::Run& run);

    render::RenderDevice& _renderer;
    std::uint64_t _serial;
    std::vector<ProgramEntry> _programs;
    std::shared_ptr<render::ShaderProgram> _copy;
    std::shared_ptr<render::GpuBuffer> _instanceBuffer;
    // One per dynamic batch of a camera's frame, in drawing order.
    std::vector<std::unique_ptr<DynamicGeometry>> _dynamic;
    size_t _dynamicUsed = 0;
    WorldBillboards _billboards;
    CameraFrame _frame;
    glm::mat4 _inverseViewProjection{1.0f};
    glm::vec3 _forward{0.0f, 0.0f, 1.0f};
    glm::vec3 _focus{0.0f};
    RenderTexture* _target = nullptr;
    bool _inPass = false;
};

// The world pipeline on a renderer: one device, one WorldRenderer, drawn in the
// renderer's World stage each frame (cameras without a texture take the screen's size).
class WorldRendering : public render::IRenderStage {
public:
    static WorldRendering& Install(render::RenderDevice& renderer);
    // The installed one, or null.
    static WorldRendering* Current();
    static void Uninstall();
    ~WorldRendering() override;

    WorldRenderer& renderer() { return _world; }
    GpuWorldDevice& device() { return _device; }
    void Render(render::RenderDevice& renderer, const render::FrameInfo& frame) override;
    // On a renderer that draws pixels, the screen cameras are left out of frames whose
    // screen the interface covers (InterfaceCoversScreen); on by default. A recording
    // renderer keeps every draw.
    void SetSkipCoveredScreen(bool skip) { _skipCovered = skip; }

private:
    explicit WorldRendering(render::RenderDevice& renderer);
    bool _skipCovered = true;
    render::RenderDevice& _host;
    GpuWorldDevice _device;
    WorldRenderer _world;
};

} // namespace platform
