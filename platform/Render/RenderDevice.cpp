#include "Render/RenderDevice.h"

#include <algorithm>

#include "Base/Exceptions.h"
#include "Render/SdlBackend.h"

namespace platform::render {

RenderResource::~RenderResource() = default;

RenderDevice::RenderDevice() : _self(std::make_shared<RenderDevice*>(this)) {}

RenderDevice::~RenderDevice() {
    if (_current == this) _current = nullptr;
    *_self = nullptr;
}

void RenderDevice::Detach() {
    // The implementation's objects go with it: no resource may call back into it now.
    _emptyVertices.reset();
    *_self = nullptr;
}

template <typename T>
std::shared_ptr<T> RenderDevice::Adopt(T* resource, Kind kind) {
    resource->_owner = _self;
    resource->_resourceKind = static_cast<int>(kind);
    return std::shared_ptr<T>(resource, [](T* r) {
        Release(r);
        delete r;
    });
}

void RenderDevice::Release(RenderResource* resource) {
    RenderDevice* owner = resource->_owner ? *resource->_owner : nullptr;
    if (!owner || resource->_id == 0) return;
    std::uint32_t extra = 0;
    if (resource->_resourceKind == static_cast<int>(Kind::RenderTarget)) extra = static_cast<RenderTarget*>(resource)->_depthId;
    owner->DoRelease(resource->_resourceKind, resource->_id, extra);
}

// --- frame -------------------------------------------------------------------------

void RenderDevice::AddStage(IRenderStage* stage, int order) {
    if (!stage) throw ArgumentException("stage is null");
    RemoveStage(stage);
    StageEntry entry{stage, order, _sequence++};
    auto at = std::upper_bound(_stages.begin(), _stages.end(), entry, [](const StageEntry& a, const StageEntry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    _stages.insert(at, entry);
}

void RenderDevice::RemoveStage(IRenderStage* stage) {
    // Null entries are skipped and swept after the frame, so a stage may remove itself.
    for (auto& e : _stages)
        if (e.stage == stage) e.stage = nullptr;
}

void RenderDevice::RenderFrame(int width, int height, float dpi) {
    _stats = FrameStats{};
    _lastProgram = nullptr;
    _lastTexture = nullptr;
    _frame.width = std::max(width, 1);
    _frame.height = std::max(height, 1);
    _frame.dpi = dpi;
    DoBeginFrame(_frame.width, _frame.height);
    PassDesc clear;
    clear.clearColor = true;
    clear.color = _clearColor;
    clear.clearDepth = true;
    BeginPass(clear);
    EndPass();
    // The frame runs the stages registered when it began (in a kept list, so steady frames
    // allocate nothing): stages added meanwhile start with the next frame, removed ones stop
    // at once.
    _running.assign(_stages.begin(), _stages.end());
    for (const StageEntry& entry : _running) {
        bool removed = std::none_of(_stages.begin(), _stages.end(), [&](const StageEntry& e) { return e.stage == entry.stage; });
        if (entry.stage && !removed) entry.stage->Render(*this, _frame);
    }
    if (_inPass) EndPass();
    std::erase_if(_stages, [](const StageEntry& e) { return e.stage == nullptr; });
    DoEndFrame();
    ++_frame.frame;
    _last = _stats;
}

// --- resources ---------------------------------------------------------------------

std::shared_ptr<Texture> RenderDevice::CreateTexture(const TextureDesc& desc, const void* pixels) {
    if (desc.width <= 0 || desc.height <= 0) throw ArgumentException("texture size must be positive");
    auto texture = Adopt(new Texture(), Kind::Texture);
    texture->_desc = desc;
    texture->_id = DoCreateTexture(desc, pixels);
    if (pixels) ++_stats.textureUploads;
    return texture;
}

void RenderDevice::UpdateTexture(Texture& texture, const IntRect& region, const void* pixels) {
    if (region.width <= 0 || region.height <= 0) return;
    if (region.x < 0 || region.y < 0 || region.x + region.width > texture.width() ||
        region.y + region.height > texture.height())
        throw ArgumentException("texture region lies outside the texture");
    DoUpdateTexture(texture, region, pixels);
    ++_stats.textureUploads;
}

void RenderDevice::ReallocateTexture(Texture& texture, int width, int height, const void* pixels) {
    if (width <= 0 || height <= 0) throw ArgumentException("texture size must be positive");
    texture._desc.width = width;
    texture._desc.height = height;
    DoReallocateTexture(texture, pixels);
    ++_stats.textureUploads;
}

std::shared_ptr<ShaderProgram> RenderDevice::CreateProgram(std::string name, std::string_view vertexSource,
                                                       std::string_view fragmentSource) {
    auto program = Adopt(new ShaderProgram(), Kind::Program);
    program->_name = std::move(name);
    program->_vertexSource = std::string(vertexSource);
    program->_fragmentSource = std::string(fragmentSource);
    ShaderProgram::ParseUniforms(vertexSource, program->_uniforms);
    ShaderProgram::ParseUniforms(fragmentSource, program->_uniforms);
    int unit = 0;
    for (auto& u : program->_uniforms)
        if (u.type == UniformType::Sampler) {
            u.samplerUnit = unit;
            u.value.assign(1, static_cast<float>(unit));
            ++unit;
        }
    if (unit > MaxTextureUnits) throw ArgumentException("shader '" + program->_name + "' uses too many samplers");
    program->_id = DoCreateProgram(*program);
    return program;
}

std::shared_ptr<GpuBuffer> RenderDevice::CreateBuffer(BufferKind kind, BufferUsage usage) {
    auto buffer = Adopt(new GpuBuffer(), Kind::Buffer);
    buffer->_kind = kind;
    buffer->_usage = usage;
    buffer->_id = DoCreateBuffer(*buffer);
    return buffer;
}

void RenderDevice::UploadBuffer(GpuBuffer& buffer, const void* data, std::size_t bytes) {
    bool grow = bytes > buffer._capacity;
    if (grow) buffer._capacity = std::max(bytes, buffer._capacity * 2);
    buffer._size = bytes;
    DoUploadBuffer(buffer, data, bytes, grow);
    _stats.bufferBytes += bytes;
}

std::shared_ptr<VertexArray> RenderDevice::CreateVertexArray(VertexLayout layout) {
    for (const auto& a : layout.attributes) {
        if (!a.buffer) throw ArgumentException("vertex attribute without a buffer");
        if (a.components < 1 || a.components > 4) throw ArgumentException("vertex attribute needs 1 to 4 components");
    }
    auto vertices = Adopt(new VertexArray(), Kind::VertexArray);
    vertices->_layout = std::move(layout);
    vertices->_id = DoCreateVertexArray(*vertices);
    return vertices;
}

std::shared_ptr<RenderTarget> RenderDevice::CreateRenderTarget(const RenderTargetDesc& desc) {
    if (desc.width <= 0 || desc.height <= 0) throw ArgumentException("render target size must be positive");
    auto target = Adopt(new RenderTarget(), Kind::RenderTarget);
    target->_desc = desc;
    TextureDesc color;
    color.width = desc.width;
    color.height = desc.height;
    color.filter = desc.filter;
    target->_color = CreateTexture(color, nullptr);
    std::uint32_t depth = 0;
    target->_id = DoCreateRenderTarget(*target, depth);
    target->_depthId = depth;
    return target;
}

void RenderDevice::ResizeRenderTarget(RenderTarget& target, int width, int height) {
    if (width <= 0 || height <= 0) throw ArgumentException("render target size must be positive");
    if (width == target.width() && height == target.height()) return;
    target._desc.width = width;
    target._desc.height = height;
    target._color->_desc.width = width;
    target._color->_desc.height = height;
    DoResizeRenderTarget(target);
}

// --- drawing -----------------------------------------------------------------------

void RenderDevice::BeginPass(const PassDesc& pass) {
    if (_inPass) EndPass();
    IntRect viewport = pass.viewport;
    if (viewport.width <= 0 || viewport.height <= 0) {
        viewport = pass.target ? IntRect{0, 0, pass.target->width(), pass.target->height()}
                               : IntRect{0, 0, _frame.width, _frame.height};
    }
    _viewport = viewport;
    _inPass = true;
    ++_stats.passes;
    DoBeginPass(pass, viewport);
}

void RenderDevice::Draw(const DrawCall& call) {
    if (!_inPass) throw InvalidOperationException("Draw outside a pass");
    if (!call.program) throw ArgumentException("draw without a program");
    if (call.count <= 0 || call.instances <= 0) return;
    ++_stats.drawCalls;
    _stats.vertices += static_cast<long long>(call.count) * call.instances;
    if (call.program != _lastProgram) ++_stats.programSwitches;
    if (call.textures[0] != _lastTexture) ++_stats.textureSwitches;
    _lastProgram = call.program;
    _lastTexture = call.textures[0];
    if (!call.vertices) {
        // GL core draws only with a vertex array bound, even one without inputs.
        if (!_emptyVertices) _emptyVertices = CreateVertexArray({});
        DrawCall withEmpty = call;
        withEmpty.vertices = _emptyVertices.get();
        DoDraw(withEmpty);
        return;
    }
    DoDraw(call);
}

void RenderDevice::DrawFullScreenTriangle(ShaderProgram& program, const Texture* texture0, BlendMode blend) {
    DrawCall call;
    call.program = &program;
    call.count = 3;
    call.textures[0] = texture0;
    call.blend = blend;
    Draw(call);
}

void RenderDevice::EndPass() {
    if (!_inPass) return;
    DoEndPass();
    _inPass = false;
}

CapturedFrame RenderDevice::ReadPixels(const RenderTarget* target) { return DoReadPixels(target); }

bool RenderDevice::SavePng(const std::string& path, const RenderTarget* target) {
    CapturedFrame frame = ReadPixels(target);
    return frame.Width > 0 && WritePng(path, frame.Width, frame.Height, frame.Pixels);
}

const char* RenderDevice::FullScreenTriangleVertexSource() {
    return R"(#version 330 core
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

} // namespace platform::render
