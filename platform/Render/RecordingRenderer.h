#pragma once
// The headless renderer: makes no GPU objects and draws nothing, but keeps every
// draw of the frame (and the bytes last uploaded to each buffer), so tests and
// benchmarks can count and inspect what would have been drawn. Its steady frames
// allocate nothing once the lists have grown to the frame's size.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Render/RenderDevice.h"

namespace platform::render {

struct RecordedDraw {
    int pass = 0;                     // index of the pass within the frame (0 is the clear)
    const ShaderProgram* program = nullptr;
    std::string_view programName;     // valid while the program lives
    std::uint32_t texture = 0;        // id of the texture on unit 0 (0: none)
    std::uint32_t target = 0;         // id of the render target (0: the screen)
    std::uint32_t vertices = 0;       // id of the vertex array
    const VertexArray* vertexArray = nullptr;  // valid while it lives
    Primitive primitive = Primitive::Triangles;
    int first = 0;
    int count = 0;
    int instances = 1;
    bool indexed = false;
    BlendMode blend = BlendMode::Opaque;
    DepthMode depth = DepthMode::Off;
    bool scissorEnabled = false;
    IntRect scissor;
    StencilMode stencil = StencilMode::Off;
    int stencilRef = 0;
};

struct RecordedPass {
    std::uint32_t target = 0;
    IntRect viewport;
    bool clearColor = false;
    glm::vec4 color{0.0f};
    bool clearDepth = false;
};

class RecordingRenderer final : public RenderDevice {
public:
    RecordingRenderer();
    ~RecordingRenderer() override;

    bool drawsPixels() const override { return false; }

    // The draws and passes of the frame being rendered, or of the last one once it ended.
    const std::vector<RecordedDraw>& draws() const { return _draws; }
    const std::vector<RecordedPass>& passes() const { return _passes; }
    // The bytes last uploaded to a buffer (empty for an unknown id).
    const std::vector<std::uint8_t>& bufferBytes(std::uint32_t bufferId) const;
    // Keep buffer bytes (on by default; benchmarks may switch it off).
    void SetKeepBufferBytes(bool keep) { _keepBytes = keep; }

protected:
    std::uint32_t DoCreateTexture(const TextureDesc& desc, const void* pixels) override;
    void DoUpdateTexture(Texture& texture, const IntRect& region, const void* pixels) override;
    void DoReallocateTexture(Texture& texture, const void* pixels) override;
    std::uint32_t DoCreateProgram(ShaderProgram& program) override;
    std::uint32_t DoCreateBuffer(GpuBuffer& buffer) override;
    void DoUploadBuffer(GpuBuffer& buffer, const void* data, std::size_t bytes, bool grow) override;
    std::uint32_t DoCreateVertexArray(VertexArray& vertices) override;
    std::uint32_t DoCreateRenderTarget(RenderTarget& target, std::uint32_t& depthId) override;
    void DoResizeRenderTarget(RenderTarget& target) override;
    void DoBeginFrame(int width, int height) override;
    void DoBeginPass(const PassDesc& pass, const IntRect& viewport) override;
    void DoDraw(const DrawCall& call) override;
    void DoEndPass() override;
    void DoEndFrame() override;
    CapturedFrame DoReadPixels(const RenderTarget* target) override;
    void DoRelease(int kind, std::uint32_t id, std::uint32_t extraId) override;

private:
    std::uint32_t _next = 1;
    std::vector<RecordedDraw> _draws;
    std::vector<RecordedPass> _passes;
    std::uint32_t _target = 0;
    bool _keepBytes = true;
    std::unordered_map<std::uint32_t, std::vector<std::uint8_t>> _bytes;
};

} // namespace platform::render
