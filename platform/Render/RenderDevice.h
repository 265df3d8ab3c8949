#pragma once
// The render device: what the frame loop drives after each frame's update. It owns the
// list of render stages (the world camera's first, the interface's over it), makes
// GPU resources and takes draws. Two implementations: GlRenderer (OpenGL 3.3 core,
// the window backend) and RecordingRenderer (headless: draws nothing, keeps every
// draw so tests and benchmarks can count them).
//
//   struct MyStage : platform::render::IRenderStage {
//       void Render(platform::render::RenderDevice& r, const platform::render::FrameInfo& f) override {
//           r.BeginPass({});          // the screen, nothing cleared
//           r.Draw(call);
//           r.EndPass();
//       }
//   };
//   platform::render::RenderDevice::Current()->AddStage(&stage, platform::render::RenderOrder::World);
//
// Resources are shared_ptrs and may outlive the renderer (dropping them then frees
// nothing). Everything runs on the main thread.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Display/FrameCapture.h"
#include "Render/RenderTypes.h"
#include "Render/ShaderProgram.h"

namespace platform::render {

// Orders of the standard stages: lower draws first.
namespace RenderOrder {
constexpr int World = 0;         // the world camera
constexpr int WorldOverlay = 500;  // particles and effects over the world, under the interface
constexpr int Interface = 1000;  // the interface camera (canvases)
constexpr int Overlay = 2000;    // debug drawing over everything
} // namespace RenderOrder

struct FrameInfo {
    int width = 0;   // drawable size in pixels
    int height = 0;
    float dpi = 0.0f;
    long long frame = 0;  // frames rendered so far by this renderer
};

class IRenderStage {
public:
    virtual ~IRenderStage() = default;
    virtual void Render(RenderDevice& renderer, const FrameInfo& frame) = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // The renderer the running backend drives (null when none).
    static RenderDevice* Current() { return _current; }
    static void SetCurrent(RenderDevice* renderer) { _current = renderer; }

    // --- frame ---------------------------------------------------------------------
    // Stages run in ascending order (equal orders in the order they were added).
    void AddStage(IRenderStage* stage, int order);
    void RemoveStage(IRenderStage* stage);
    // Clears the screen to the clear colour and runs every stage.
    void RenderFrame(int width, int height, float dpi);
    void SetClearColor(const glm::vec4& rgba) { _clearColor = rgba; }
    const glm::vec4& clearColor() const { return _clearColor; }
    // The finished frame's figures (the running frame's while it renders).
    const FrameStats& lastFrame() const { return _last; }
    const FrameStats& currentFrame() const { return _stats; }
    const FrameInfo& frame() const { return _frame; }

    // --- resources -----------------------------------------------------------------
    // `pixels` (may be null: undefined contents) holds width x height texels, rows bottom up.
    std::shared_ptr<Texture> CreateTexture(const TextureDesc& desc, const void* pixels = nullptr);
    // Replaces `region` with `pixels` (tightly packed rows of region.width texels).
    void UpdateTexture(Texture& texture, const IntRect& region, const void* pixels);
    // New size and contents; the object stays the same, so references to it stay valid.
    void ReallocateTexture(Texture& texture, int width, int height, const void* pixels);
    // Raises platform::Exception with the compiler's log when a stage does not compile or link.
    std::shared_ptr<ShaderProgram> CreateProgram(std::string name, std::string_view vertexSource,
                                                 std::string_view fragmentSource);
    std::shared_ptr<GpuBuffer> CreateBuffer(BufferKind kind, BufferUsage usage);
    // Replaces the contents (grows the storage when needed; never shrinks it).
    void UploadBuffer(GpuBuffer& buffer, const void* data, std::size_t bytes);
    std::shared_ptr<VertexArray> CreateVertexArray(VertexLayout layout);
    std::shared_ptr<RenderTarget> CreateRenderTarget(const RenderTargetDesc& desc);
    void ResizeRenderTarget(RenderTarget& target, int width, int height);

    // --- drawing -------------------------------------------------------------------
    void BeginPass(const PassDesc& pass);
    void Draw(const DrawCall& call);
    // Three vertices covering the viewport; the vertex shader makes them from gl_VertexID:
    //   vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2); gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
    void DrawFullScreenTriangle(ShaderProgram& program, const Texture* texture0 = nullptr,
                                BlendMode blend = BlendMode::Opaque);
    void EndPass();
    // The pixels of a target (the screen when null) as RGBA, top row first. The
    // recording renderer has none (an empty frame).
    CapturedFrame ReadPixels(const RenderTarget* target = nullptr);
    // ReadPixels written as PNG; false when there is nothing to write or the file can't be.
    bool SavePng(const std::string& path, const RenderTarget* target = nullptr);

    // Whether draws reach a GPU (false for the recording renderer).
    virtual bool drawsPixels() const = 0;

    // The full-screen triangle's vertex shader (see DrawFullScreenTriangle): passes
    // `v_uv` (0..1 across the viewport).
    static const char* FullScreenTriangleVertexSource();

protected:
    RenderDevice();
    enum class Kind { Texture = 1, Buffer, VertexArray, RenderTarget, Program };

    // The implementations. Ids given back are stored in the resource.
    virtual std::uint32_t DoCreateTexture(const TextureDesc& desc, const void* pixels) = 0;
    virtual void DoUpdateTexture(Texture& texture, const IntRect& region, const void* pixels) = 0;
    virtual void DoReallocateTexture(Texture& texture, const void* pixels) = 0;
    virtual std::uint32_t DoCreateProgram(ShaderProgram& program) = 0;
    virtual std::uint32_t DoCreateBuffer(GpuBuffer& buffer) = 0;
    // `grow`: the storage must be made at least `bytes` large first.
    virtual void DoUploadBuffer(GpuBuffer& buffer, const void* data, std::size_t bytes, bool grow) = 0;
    virtual std::uint32_t DoCreateVertexArray(VertexArray& vertices) = 0;
    // Makes the target's objects (colour texture already made); returns its id and sets the depth id.
    virtual std::uint32_t DoCreateRenderTarget(RenderTarget& target, std::uint32_t& depthId) = 0;
    virtual void DoResizeRenderTarget(RenderTarget& target) = 0;
    virtual void DoBeginFrame(int width, int height) = 0;
    virtual void DoBeginPass(const PassDesc& pass, const IntRect& viewport) = 0;
    virtual void DoDraw(const DrawCall& call) = 0;
    virtual void DoEndPass() = 0;
    virtual void DoEndFrame() = 0;
    virtual CapturedFrame DoReadPixels(const RenderTarget* target) = 0;
    // Frees the native object of a resource that was dropped.
    virtual void DoRelease(int kind, std::uint32_t id, std::uint32_t extraId) = 0;
    // Called by the implementation's destructor: later drops of resources free nothing.
    void Detach();

    static void SetDepthId(RenderTarget& target, std::uint32_t id) { target._depthId = id; }
    static std::uint32_t DepthId(const RenderTarget& target) { return target._depthId; }
    static void SetTextureDesc(Texture& texture, const TextureDesc& desc) { texture._desc = desc; }
    static std::size_t Capacity(const GpuBuffer& buffer) { return buffer._capacity; }
    static void MarkClean(Uniform& u) { u.dirty = false; }
    static std::vector<Uniform>& UniformsOf(ShaderProgram& program) { return program._uniforms; }

private:
    template <typename T>
    std::shared_ptr<T> Adopt(T* resource, Kind kind);
    static void Release(RenderResource* resource);

    struct StageEntry {
        IRenderStage* stage;
        int order;
        long long sequence;
    };
    static inline RenderDevice* _current = nullptr;
    std::shared_ptr<RenderDevice*> _self;
    std::vector<StageEntry> _stages;
    std::vector<StageEntry> _running;
    long long _sequence = 0;
    glm::vec4 _clearColor{0.10f, 0.12f, 0.18f, 1.0f};
    FrameStats _stats;
    FrameStats _last;
    FrameInfo _frame;
    bool _inPass = false;
    IntRect _viewport;
    const ShaderProgram* _lastProgram = nullptr;
    const Texture* _lastTexture = nullptr;
    std::shared_ptr<VertexArray> _emptyVertices;
};

} // namespace platform::render
