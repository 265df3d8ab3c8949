#pragma once
// The plain descriptions the renderer works with: resources (textures, buffers, vertex
// layouts, render targets, shader programs) and one draw. Both renderers (OpenGL and
// recording) take the same descriptions, so code that draws runs headless unchanged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace platform::render {

class RenderDevice;
class ShaderProgram;

// Pixel rectangle; (0, 0) is the bottom left of the target, as in GL.
struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const IntRect&, const IntRect&) = default;
};

// What a resource is to the renderer that made it. Kept alive by its owners'
// shared_ptrs; once the renderer is gone, dropping a resource frees nothing more.
class RenderResource {
public:
    virtual ~RenderResource();
    RenderResource(const RenderResource&) = delete;
    RenderResource& operator=(const RenderResource&) = delete;
    // The GL name (OpenGL) or a serial number (recording); 0 for none.
    std::uint32_t id() const { return _id; }
    // The renderer that made it, or null once that one is gone.
    RenderDevice* owner() const { return _owner ? *_owner : nullptr; }

protected:
    RenderResource() = default;

private:
    friend class RenderDevice;
    std::uint32_t _id = 0;
    int _resourceKind = 0;
    std::shared_ptr<RenderDevice*> _owner;  // null pointee once the renderer was destroyed
};

enum class TextureFormat { RGBA8, R8 };
enum class TextureFilter { Linear, Nearest };

struct TextureDesc {
    int width = 1;
    int height = 1;
    TextureFormat format = TextureFormat::RGBA8;
    TextureFilter filter = TextureFilter::Linear;
    bool mipmaps = false;
};

class Texture : public RenderResource {
public:
    const TextureDesc& desc() const { return _desc; }
    int width() const { return _desc.width; }
    int height() const { return _desc.height; }

private:
    friend class RenderDevice;
    TextureDesc _desc;
};

enum class BufferKind { Vertex, Index };
// Static: written once; Dynamic: rewritten now and then; Stream: rewritten every frame.
enum class BufferUsage { Static, Dynamic, Stream };

class GpuBuffer : public RenderResource {
public:
    BufferKind kind() const { return _kind; }
    BufferUsage usage() const { return _usage; }
    // Bytes of the last upload.
    std::size_t size() const { return _size; }
    // Bytes the buffer holds room for (it grows by doubling).
    std::size_t capacity() const { return _capacity; }

private:
    friend class RenderDevice;
    BufferKind _kind = BufferKind::Vertex;
    BufferUsage _usage = BufferUsage::Static;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
};

enum class AttributeType { Float, UByte, UShort, Int };

// One shader input read from a vertex buffer. `divisor` 1 makes it per instance.
struct VertexAttribute {
    int location = 0;
    int components = 4;
    AttributeType type = AttributeType::Float;
    bool normalized = false;
    int stride = 0;  // bytes between two elements
    int offset = 0;  // bytes from the start of the buffer
    int divisor = 0;
    std::shared_ptr<GpuBuffer> buffer;
};

enum class IndexType { UShort, UInt };

struct VertexLayout {
    std::vector<VertexAttribute> attributes;
    std::shared_ptr<GpuBuffer> indices;  // null: draws read vertices in order
    IndexType indexType = IndexType::UShort;
};

// A vertex array object: the buffers and how the shader reads them.
class VertexArray : public RenderResource {
public:
    const VertexLayout& layout() const { return _layout; }

private:
    friend class RenderDevice;
    VertexLayout _layout;
};

struct RenderTargetDesc {
    int width = 1;
    int height = 1;
    bool depth = true;  // depth 24 + stencil 8
    TextureFilter filter = TextureFilter::Linear;
};

// Something to draw into other than the screen; its colour texture can be sampled
// afterwards (a render texture shown in an interface image, a post-processing input).
class RenderTarget : public RenderResource {
public:
    const RenderTargetDesc& desc() const { return _desc; }
    int width() const { return _desc.width; }
    int height() const { return _desc.height; }
    const std::shared_ptr<Texture>& color() const { return _color; }

private:
    friend class RenderDevice;
    RenderTargetDesc _desc;
    std::shared_ptr<Texture> _color;
    std::uint32_t _depthId = 0;
};

enum class BlendMode {
    Opaque,
    Alpha,               // straight alpha
    PremultipliedAlpha,  // colour already multiplied by alpha
    Additive,
};

enum class DepthMode { Off, TestAndWrite, TestOnly };
enum class CullMode { None, Back, Front };
enum class Primitive { Triangles, TriangleStrip, Lines, Points };

// Stencil use of one draw: Write puts `ref` where it draws (with colour writes off),
// Test draws only where the stencil equals `ref`.
enum class StencilMode { Off, Write, Test };

constexpr int MaxTextureUnits = 8;

// One draw. The program's uniform values are its current ones (ShaderProgram::Set).
struct DrawCall {
    ShaderProgram* program = nullptr;
    const VertexArray* vertices = nullptr;  // null: no inputs (e.g. the full-screen triangle)
    Primitive primitive = Primitive::Triangles;
    int first = 0;       // first vertex or index
    int count = 0;       // vertices or indices
    int instances = 1;   // instanced when above 1
    bool indexed = false;
    std::array<const Texture*, MaxTextureUnits> textures{};  // by sampler unit
    BlendMode blend = BlendMode::Opaque;
    DepthMode depth = DepthMode::Off;
    CullMode cull = CullMode::None;
    bool scissorEnabled = false;
    IntRect scissor;
    StencilMode stencil = StencilMode::Off;
    int stencilRef = 0;
};

// Where a pass draws and what it clears first.
struct PassDesc {
    const RenderTarget* target = nullptr;  // null: the screen
    bool clearColor = false;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    bool clearDepth = false;  // depth and stencil
    // Empty (0 x 0): the whole target.
    IntRect viewport;
};

// What one frame cost; kept by the renderer for the last finished frame.
struct FrameStats {
    int drawCalls = 0;
    long long vertices = 0;  // vertices or indices drawn, times instances
    int passes = 0;
    int textureUploads = 0;
    std::size_t bufferBytes = 0;  // uploaded to buffers
    int programSwitches = 0;
    int textureSwitches = 0;
};

} // namespace platform::render
