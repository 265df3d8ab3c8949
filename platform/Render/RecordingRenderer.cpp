#include "Render/RecordingRenderer.h"

#include <algorithm>

namespace platform::render {

RecordingRenderer::RecordingRenderer() {
    _draws.reserve(256);
    _passes.reserve(16);
}

RecordingRenderer::~RecordingRenderer() { Detach(); }

const std::vector<std::uint8_t>& RecordingRenderer::bufferBytes(std::uint32_t bufferId) const {
    static const std::vector<std::uint8_t> none;
    auto it = _bytes.find(bufferId);
    return it == _bytes.end() ? none : it->second;
}

std::uint32_t RecordingRenderer::DoCreateTexture(const TextureDesc&, const void*) { return _next++; }
void RecordingRenderer::DoUpdateTexture(Texture&, const IntRect&, const void*) {}
void RecordingRenderer::DoReallocateTexture(Texture&, const void*) {}
std::uint32_t RecordingRenderer::DoCreateProgram(ShaderProgram&) { return _next++; }

std::uint32_t RecordingRenderer::DoCreateBuffer(GpuBuffer&) {
    std::uint32_t id = _next++;
    _bytes[id];
    return id;
}

void RecordingRenderer::DoUploadBuffer(GpuBuffer& buffer, const void* data, std::size_t bytes, bool) {
    if (!_keepBytes) return;
    auto& kept = _bytes[buffer.id()];
    kept.reserve(buffer.capacity());  // grows like the buffer: a growing stream settles
    const auto* p = static_cast<const std::uint8_t*>(data);
    kept.assign(p, p + (data ? bytes : 0));
}

std::uint32_t RecordingRenderer::DoCreateVertexArray(VertexArray&) { return _next++; }

std::uint32_t RecordingRenderer::DoCreateRenderTarget(RenderTarget&, std::uint32_t& depthId) {
    depthId = 0;
    return _next++;
}

void RecordingRenderer::DoResizeRenderTarget(RenderTarget&) {}

void RecordingRenderer::DoBeginFrame(int, int) {
    _draws.clear();
    _passes.clear();
}

void RecordingRenderer::DoBeginPass(const PassDesc& pass, const IntRect& viewport) {
    _target = pass.target ? pass.target->id() : 0;
    _passes.push_back({_target, viewport, pass.clearColor, pass.color, pass.clearDepth});
}

void RecordingRenderer::DoDraw(const DrawCall& call) {
    RecordedDraw d;
    d.pass = static_cast<int>(_passes.size()) - 1;
    d.program = call.program;
    d.programName = call.program->name();
    d.texture = call.textures[0] ? call.textures[0]->id() : 0;
    d.target = _target;
    d.vertices = call.vertices ? call.vertices->id() : 0;
    d.vertexArray = call.vertices;
    d.primitive = call.primitive;
    d.first = call.first;
    d.count = call.count;
    d.instances = call.instances;
    d.indexed = call.indexed;
    d.blend = call.blend;
    d.depth = call.depth;
    d.scissorEnabled = call.scissorEnabled;
    d.scissor = call.scissor;
    d.stencil = call.stencil;
    d.stencilRef = call.stencilRef;
    _draws.push_back(d);
    for (auto& u : UniformsOf(*call.program)) MarkClean(u);
}

void RecordingRenderer::DoEndPass() {}
void RecordingRenderer::DoEndFrame() {}
CapturedFrame RecordingRenderer::DoReadPixels(const RenderTarget*) { return {}; }

void RecordingRenderer::DoRelease(int kind, std::uint32_t id, std::uint32_t) {
    if (kind == static_cast<int>(Kind::Buffer)) _bytes.erase(id);
}

} // namespace platform::render
