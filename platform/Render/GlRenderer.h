#pragma once
// The OpenGL 3.3 core renderer (through libepoxy). Needs the GL context current on
// the calling thread for its whole life; the window backend makes one per window.
#include "Render/RenderDevice.h"

namespace platform::render {

class GlRenderer final : public RenderDevice {
public:
    GlRenderer();
    ~GlRenderer() override;

    bool drawsPixels() const override { return true; }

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
    void ApplyState(const DrawCall& call);
    void InvalidateState();

    // What GL has now, so unchanged state is not set again.
    struct State {
        std::uint32_t program = 0;
        std::uint32_t vertexArray = 0;
        std::uint32_t textures[MaxTextureUnits] = {};
        int blend = -1;
        int depth = -1;
        int cull = -1;
        int scissor = -1;
        IntRect scissorRect{-1, -1, -1, -1};
        int stencil = -1;
        int stencilRef = -1;
    } _state;
    std::uint32_t _framebuffer = 0;
    int _screenHeight = 0;
};

} // namespace platform::render
