/*
 * Turns the world's draw lists into draw calls on a render device and runs the world pipeline as
 * one of that device's stages. For each camera, BeginCamera stores the matrices, passes are opened
 * on a target, the batches are drawn in list order and EndCamera closes the pass. Instanced meshes
 * share one per-instance buffer that is refilled before each draw, while a dynamic batch keeps
 * vertices of its own between frames. GPU objects hang on the meshes and textures themselves,
 * marked with the device's serial, so another device makes its own. The current target and the
 * open-pass flag are shared by the methods that draw, and a draw with no pass open starts one
 * without clearing.
 */
#include "Render/World/GpuWorldDevice.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "Log/Log.h"
#include "Render/World/ScreenCover.h"
#include "Render/World/WorldShaders.h"
#include "Scene/Camera.h"

namespace platform {

// Kept in the mesh's own `gpu` slot by GpuOf. The layout also refers to the device's shared
// instance buffer, so it is only of use together with the device that made it.
struct GpuWorldDevice::MeshGpu {
    std::uint64_t device = 0;  // which device made them: objects of another renderer are useless here
    std::shared_ptr<render::GpuBuffer> vertices;
    std::shared_ptr<render::GpuBuffer> indices;
    std::shared_ptr<render::VertexArray> layout;
    int indexCount = 0;
};

namespace {

// Sent to the GPU as raw bytes, so its order and size must agree with MeshLayout: position at byte
// 0, normal at 12, colour at 24, 40 bytes in all.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
};

struct TextureGpu {
    std::uint64_t device = 0;
    std::shared_ptr<render::RenderTarget> target;
};

// Counts from 1, so the 0 that a fresh MeshGpu or TextureGpu starts with never matches a device.
std::uint64_t NextDeviceSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

// The vertex arrays of every mesh: position, normal, colour, then the instance stream.
std::shared_ptr<render::VertexArray> MeshLayout(render::RenderDevice& renderer, const std::shared_ptr<render::GpuBuffer>& vertices,
                                                const std::shared_ptr<render::GpuBuffer>& indices,
                                                const std::shared_ptr<render::GpuBuffer>& instances) {
    render::VertexLayout layout;
    constexpr int stride = sizeof(MeshVertex);
    layout.attributes.push_back({0, 3, render::AttributeType::Float, false, stride, 0, 0, vertices});
    layout.attributes.push_back({1, 3, render::AttributeType::Float, false, stride, 12, 0, vertices});
    layout.attributes.push_back({2, 4, render::AttributeType::Float, false, stride, 24, 0, vertices});
    constexpr int istride = sizeof(InstanceData);
    // A matrix takes four attribute slots, one per column: locations 3 to 6 at bytes 0, 16, 32 and
    // 48. The colour follows at byte 64 as location 7. The divisor of 1 moves these on once per
    // instance instead of once per vertex, and a change to InstanceData must be repeated here.
    for (int column = 0; column < 4; ++column)
        layout.attributes.push_back({3 + column, 4, render::AttributeType::Float, false, istride, column * 16, 1, instances});
    layout.attributes.push_back({7, 4, render::AttributeType::Float, false, istride, 64, 1, instances});
    layout.indices = indices;
    layout.indexType = render::IndexType::UInt;
    return renderer.CreateVertexArray(std::move(layout));
}

// The blend mode also settles the depth mode in the mesh draws: a material above the limit blends
// and only tests depth, one at or below it is opaque and writes depth too.
render::BlendMode BlendOf(const Material& m) {
    return m.renderQueue() > RenderQueue::AlphaTest + 50 ? render::BlendMode::Alpha : render::BlendMode::Opaque;
}

} // namespace

// The vertices of a dynamic batch, already in the world, drawn as one instance that
// moves nothing. What they were made from is kept: a batch of the same meshes, versions,
// matrices and colours as the last frame's (patches of ground lie still) is drawn again
// without building or uploading, and one of the same meshes moves again only the
// meshes whose matrix or colour changed (figures walking among still buildings).
struct GpuWorldDevice::DynamicGeometry {
    // Everything the moved vertices depend on. The material is left out because it changes none of
    // them. Floats are compared exactly, so the smallest movement counts as a change.
    struct Source {
        std::uint32_t mesh;
        std::uint64_t version;
        InstanceData instance;
        bool operator==(const Source& o) const {
            return mesh == o.mesh && version == o.version && o.instance.model == instance.model &&
                   o.instance.color == instance.color;
        }
    };
    // `sources` describes what vertexData holds now; `next` is what the batch asks for this time.
    // DrawDynamic fills `next`, and BuildDynamic swaps the two once the vertices agree with it.
    std::vector<Source> sources;
    std::vector<Source> next;
    std::vector<std::uint32_t> firstVertex;  // per source; a flattened one has no vertices
    std::shared_ptr<render::GpuBuffer> vertices;
    std::shared_ptr<render::GpuBuffer> indices;
    // A single instance with the unit matrix and white, because the matrix and colour of each mesh
    // are already worked into its vertices.
    std::shared_ptr<render::GpuBuffer> identity;
    std::shared_ptr<render::VertexArray> layout;
    // Kept after the upload so that a moved mesh can be rewritten in place among its unmoved
    // neighbours.
    std::vector<MeshVertex> vertexData;
    std::vector<std::uint32_t> indexData;
};

// The instance buffer has to exist before the first GpuOf call, since each mesh layout is built
// around it.
GpuWorldDevice::GpuWorldDevice(render::RenderDevice& renderer)
    : _renderer(renderer), _serial(NextDeviceSerial()), _billboards(renderer) {
    RegisterWorldShaders();
    _instanceBuffer = _renderer.CreateBuffer(render::BufferKind::Vertex, render::BufferUsage::Stream);
}

GpuWorldDevice::~GpuWorldDevice() { EndCamera(); }

// The cast is only valid while nothing but this class fills the texture's `gpu` slot. An entry of
// another device is replaced, and the target itself is made at first use from the texture's size,
// depth bits and filter at that moment.
render::RenderTarget& GpuWorldDevice::TargetOf(RenderTexture& texture) {
    auto* gpu = static_cast<TextureGpu*>(texture.gpu.get());
    if (!gpu || gpu->device != _serial) {
        auto made = std::make_shared<TextureGpu>();
        made->device = _serial;
        gpu = made.get();
        texture.gpu = made;
    }
    if (!gpu->target) {
        render::RenderTargetDesc desc;
        desc.width = texture.width();
        desc.height = texture.height();
        desc.depth = texture.descriptor().depthBufferBits > 0;
        desc.filter = texture.filterMode() == FilterMode::Point ? render::TextureFilter::Nearest : render::TextureFilter::Linear;
        gpu->target = _renderer.CreateRenderTarget(desc);
    }
    return *gpu->target;
}

// Buffers are made once per device, but their contents follow the mesh's version: a changed mesh
// is uploaded again into the same buffers, so its layout stays valid.
GpuWorldDevice::MeshGpu& GpuWorldDevice::GpuOf(const Mesh& mesh) {
    auto* gpu = static_cast<MeshGpu*>(mesh.gpu.get());
    if (!gpu || gpu->device != _serial) {
        auto made = std::make_shared<MeshGpu>();
        made->device = _serial;
        gpu = made.get();
        mesh.gpu = made;
        // The new buffers are empty. Resetting the mark makes the version check below fill them,
        // though an earlier device had already uploaded this same version.
        mesh.gpuVersion = 0;
        gpu->vertices = _renderer.CreateBuffer(render::BufferKind::Vertex, render::BufferUsage::Static);
        gpu->indices = _renderer.CreateBuffer(render::BufferKind::Index, render::BufferUsage::Static);
        gpu->layout = MeshLayout(_renderer, gpu->vertices, gpu->indices, _instanceBuffer);
    }
    if (mesh.gpuVersion != mesh.version()) {
        std::vector<MeshVertex> data(mesh.vertexCount());
        const auto& n = mesh.normals();
        const auto& c = mesh.colors();
        // Normals and colours may be missing or shorter than the positions; the vertices left over
        // point up and are white.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = {mesh.vertices()[i], i < n.size() ? n[i] : glm::vec3(0, 1, 0), i < c.size() ? c[i] : glm::vec4(1.0f)};
        _renderer.UploadBuffer(*gpu->vertices, data.data(), data.size() * sizeof(MeshVertex));
        _renderer.UploadBuffer(*gpu->indices, mesh.triangles().data(), mesh.triangles().size() * sizeof(std::uint32_t));
        gpu->indexCount = static_cast<int>(mesh.triangles().size());
        mesh.gpuVersion = mesh.version();
    }
    return *gpu;
}

// Programs are cached per shader and pass. A failed lookup is cached as well, with a null program,
// so the warning is not logged again at each draw. The returned pointer is owned by the cache or
// by `_copy`, so callers use it for the draw at hand and do not keep it.
render::ShaderProgram* GpuWorldDevice::ProgramFor(const Material* material, int pass) {
    if (!material || !material->shader()) return _copy.get();
    const Shader* shader = material->shader().get();
    // The address alone does not identify a shader, as a new one may be allocated where a dead one
    // stood. The weak pointer tells them apart.
    for (auto& e : _programs)
        if (e.shader == shader && e.pass == pass && !e.alive.expired()) return e.program.get();
    const WorldShaderSource* source = FindWorldShaderSource(shader->name(), pass);
    ProgramEntry entry{shader, material->shader(), pass, nullptr};
    if (source) {
        entry.program = _renderer.CreateProgram(shader->name(), source->vertex, source->fragment);
    } else {
        Log::ForContext("WorldRenderer").Warning("Shader {shader} has no source for pass {pass}; drawn as a copy",
                                                 shader->name(), pass);
    }
    // Entries of shaders that went away make room.
    std::erase_if(_programs, [](const ProgramEntry& e) { return e.alive.expired(); });
    _programs.push_back(entry);
    return entry.program ? entry.program.get() : nullptr;
}

// Has to come before the camera's draws, which read the values set here. Resetting the count hands
// the dynamic geometries out from the first again, so cameras drawn in turn share them, and a
// camera with other batches than the one before it causes rebuilds.
void GpuWorldDevice::BeginCamera(const CameraFrame& frame) {
    _frame = frame;
    _dynamicUsed = 0;
    // What every draw of this camera reads, worked out once.
    _inverseViewProjection = glm::inverse(frame.viewProjection);
    // The view looks along its positive z axis; the w of 0 keeps the camera's position out of the
    // direction.
    _forward = glm::vec3(glm::inverse(frame.view) * glm::vec4(0, 0, 1, 0));
    // Where the view axis meets the ground (the camera's own spot when it looks level).
    float down = -_forward.y;
    // At height 6 above the origin, looking along (0, -0.6, 0.8), the distance is 6 / 0.6 = 10 and
    // the focus is (0, 0, 8). The small limit avoids dividing by nearly zero, and a camera looking
    // upward falls back to its own position too.
    _focus = down > 1e-4f ? frame.position + _forward * (frame.position.y / down) : frame.position;
    EnsureEnvironmentDefaults();
    if (!_copy) {
        const WorldShaderSource* copy = FindWorldShaderSource("Dravolt/Copy", 0);
        _copy = _renderer.CreateProgram("Dravolt/Copy", copy->vertex, copy->fragment);
    }
}

// Records the target and the open pass along with starting it; SetRenderTarget, Draw and
// SetUniforms rely on these two fields to match what the renderer is drawing to.
void GpuWorldDevice::Begin(RenderTexture* target, bool clearColor, bool clearDepth, const glm::vec4& rgba) {
    render::PassDesc pass;
    pass.target = target ? &TargetOf(*target) : nullptr;
    pass.clearColor = clearColor;
    pass.clearDepth = clearDepth;
    pass.color = rgba;
    _renderer.BeginPass(pass);
    _target = target;
    _inPass = true;
}

// Setting the target that is already open does nothing, which saves a needless pass. A new target
// is opened without clearing.
void GpuWorldDevice::SetRenderTarget(RenderTexture* target) {
    if (_inPass && target == _target) return;
    Begin(target, false, false, {});
}

// Depth comes first in these parameters but colour comes first in Begin, so the two flags change
// places in the call.
void GpuWorldDevice::Clear(bool depth, bool color, const glm::vec4& rgba) {
    // A clear starts the target's pass again with the clear asked for.
    Begin(_target, color, depth, rgba);
}

// A property whose name the program lacks, or whose kind does not fit the uniform's type, is
// passed over without an error. Numbers go to the program, while textures go into the draw call at
// the sampler's unit.
void GpuWorldDevice::SetValue(render::ShaderProgram& program, render::DrawCall& call, const ShaderProperty& value) {
    int index = program.UniformIndex(Shader::IdToName(value.id));
    if (index < 0) return;
    const render::Uniform& u = program.uniforms()[static_cast<size_t>(index)];
    switch (value.kind) {
    case ShaderPropertyKind::Float:
        if (u.type == render::UniformType::Float) program.Set(index, value.vector.x);
        break;
    case ShaderPropertyKind::Vector:
        if (u.type == render::UniformType::Vec4) program.Set(index, value.vector);
        else if (u.type == render::UniformType::Vec3) program.Set(index, glm::vec3(value.vector));
        else if (u.type == render::UniformType::Vec2) program.Set(index, glm::vec2(value.vector));
        else if (u.type == render::UniformType::Float) program.Set(index, value.vector.x);
        break;
    case ShaderPropertyKind::Matrix:
        if (u.type == render::UniformType::Mat4) program.Set(index, value.matrix);
        break;
    case ShaderPropertyKind::Texture:
        // A null texture leaves the unit as it was, so a block's empty texture does not remove the
        // one its material set.
        if (u.type == render::UniformType::Sampler && value.texture && u.samplerUnit >= 0 &&
            u.samplerUnit < render::MaxTextureUnits)
            call.textures[static_cast<size_t>(u.samplerUnit)] = TargetOf(*value.texture).color().get();
        break;
    }
}

// Later values win: camera and defaults first, then the globals, the material and last the block.
// A caller that binds textures of its own must do so after this call, or a property could replace
// them.
void GpuWorldDevice::SetUniforms(render::ShaderProgram& program, render::DrawCall& call, const Material* material,
                                 const MaterialPropertyBlock* block) {
    program.Set("u_viewProjection", _frame.viewProjection);
    program.Set("u_inverseViewProjection", _inverseViewProjection);
    program.Set("u_cameraPosition", _frame.position);
    program.Set("u_cameraForward", _forward);
    program.Set("u_cameraFocus", _focus);
    glm::vec2 size(_target ? _target->width() : _frame.width, _target ? _target->height() : _frame.height);
    program.Set("u_targetSize", size);
    // Uniforms stay in a program from one draw to the next. Without these two defaults, a material
    // that sets neither would take over the values of the last one drawn with the same program.
    program.Set("_Color", glm::vec4(1.0f));
    program.Set("_TerrainMatrix", glm::mat4(1.0f));
    for (const ShaderProperty& p : Shader::Globals().values()) SetValue(program, call, p);
    if (material)
        for (const ShaderProperty& p : material->values().values()) SetValue(program, call, p);
    if (block)
        for (const ShaderProperty& p : block->values().values()) SetValue(program, call, p);
    // Shaders that read the terrain mask know whether there is one.
    int mask = program.UniformIndex("_MaskTex");
    // Comes after the loops above because it looks at the textures they put into the call.
    if (mask >= 0) {
        int unit = program.uniforms()[static_cast<size_t>(mask)].samplerUnit;
        bool bound = unit >= 0 && unit < render::MaxTextureUnits && call.textures[static_cast<size_t>(unit)];
        program.Set("_HasMask", bound ? 1.0f : 0.0f);
    }
}

// The shared instance buffer is overwritten at each call, from its start, so the upload and the
// draw that reads it must stay together. Three instances of 80 bytes send 240 bytes.
void GpuWorldDevice::DrawInstances(const Mesh& mesh, const Material& material, int pass, const MaterialPropertyBlock* block,
                                   const InstanceData* instances, std::uint32_t count) {
    render::ShaderProgram* program = ProgramFor(&material, pass);
    if (!program || count == 0 || mesh.triangles().empty()) return;
    MeshGpu& gpu = GpuOf(mesh);
    _renderer.UploadBuffer(*_instanceBuffer, instances, count * sizeof(InstanceData));
    render::DrawCall call;
    call.program = program;
    call.vertices = gpu.layout.get();
    call.count = gpu.indexCount;
    call.indexed = true;
    call.instances = static_cast<int>(count);
    call.blend = BlendOf(material);
    // Blended surfaces leave depth unwritten, so that one drawn later but lying behind is not cut
    // away.
    call.depth = call.blend == render::BlendMode::Opaque ? render::DepthMode::TestAndWrite : render::DepthMode::TestOnly;
    SetUniforms(*program, call, &material, block);
    _renderer.Draw(call);
}

namespace {

// A flattened copy covers no pixel: nothing to move.
bool Drawable(const Mesh* mesh, const InstanceData& instance) {
    // Also keeps matrices without an inverse away from MoveVertices, which inverts this same 3x3
    // part for the normals.
    return mesh && !mesh->triangles().empty() && glm::determinant(glm::mat3(instance.model)) != 0.0f;
}

// The mesh's vertices moved into the world, written from `out` on. The products are
// summed in the order glm's matrix times vector sums them (the same floats), written
// out because the figures' thousands of vertices a frame are this loop.
void MoveVertices(const Mesh& mesh, const InstanceData& instance, MeshVertex* out) {
    // Keeps normals upright on their surface under uneven scale: a scale of (2, 1, 1) multiplies
    // them by (0.5, 1, 1). Their length is not restored here.
    const glm::mat3 normals = glm::inverseTranspose(glm::mat3(instance.model));
    const glm::vec3 m0(instance.model[0]), m1(instance.model[1]), m2(instance.model[2]), m3(instance.model[3]);
    const auto& p = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& c = mesh.colors();
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec3 v = p[i];
        const glm::vec3 normal = i < n.size() ? n[i] : glm::vec3(0, 1, 0);
        out[i].position = (m0 * v.x + m1 * v.y) + (m2 * v.z + m3);
        out[i].normal = (normals[0] * normal.x + normals[1] * normal.y) + normals[2] * normal.z;
        out[i].color = (i < c.size() ? c[i] : glm::vec4(1.0f)) * instance.color;
    }
}

} // namespace

// Expects `d.next` to describe this batch, one entry per instance in the same order. Either
// patches the moved meshes or rebuilds everything, and both ways end with `sources` describing the
// new vertices.
void GpuWorldDevice::BuildDynamic(const DrawList& list, const DrawBatch& batch, DynamicGeometry& d) {
    // The same meshes as last time, each still drawable or still flattened: only the moved
    // ones are moved again, in place.
    bool sameMeshes = d.next.size() == d.sources.size();
    for (size_t s = 0; sameMeshes && s < d.next.size(); ++s) {
        const DynamicGeometry::Source& was = d.sources[s];
        const DynamicGeometry::Source& now = d.next[s];
        const Mesh* mesh = list.meshes[batch.firstInstance + s];
        // A mesh that becomes flat or stops being flat changes which vertices and indices exist,
        // so it needs the full rebuild even though mesh and version are the same.
        sameMeshes = was.mesh == now.mesh && was.version == now.version &&
                     Drawable(mesh, was.instance) == Drawable(mesh, now.instance);
    }
    if (sameMeshes) {
        for (size_t s = 0; s < d.next.size(); ++s) {
            if (d.next[s] == d.sources[s]) continue;
            const Mesh* mesh = list.meshes[batch.firstInstance + s];
            // A flattened mesh owns no vertices, and its firstVertex is where the next mesh
            // begins, so writing there would damage that neighbour.
            if (Drawable(mesh, d.next[s].instance)) MoveVertices(*mesh, d.next[s].instance, &d.vertexData[d.firstVertex[s]]);
        }
        // The vertices are sent whole, but the indices are still right, because no mesh or version
        // changed.
        if (!d.indexData.empty())
            _renderer.UploadBuffer(*d.vertices, d.vertexData.data(), d.vertexData.size() * sizeof(MeshVertex));
        d.sources.swap(d.next);
        return;
    }
    d.vertexData.clear();
    d.indexData.clear();
    d.firstVertex.clear();
    for (std::uint32_t k = batch.firstInstance; k < batch.firstInstance + batch.instanceCount; ++k) {
        const Mesh* mesh = list.meshes[k];
        const auto base = static_cast<std::uint32_t>(d.vertexData.size());
        // Recorded before the skip below, so that entry s of firstVertex always belongs to entry s
        // of `sources`.
        d.firstVertex.push_back(base);
        if (!Drawable(mesh, list.instances[k])) continue;
        d.vertexData.resize(base + mesh->vertexCount());
        MoveVertices(*mesh, list.instances[k], &d.vertexData[base]);
        // Indices count from the start of the joined array: after a first mesh of 4 vertices, the
        // second one's 0, 1, 2 become 4, 5, 6.
        for (std::uint32_t t : mesh->triangles()) d.indexData.push_back(base + t);
    }
    if (!d.indexData.empty()) {
        _renderer.UploadBuffer(*d.vertices, d.vertexData.data(), d.vertexData.size() * sizeof(MeshVertex));
        _renderer.UploadBuffer(*d.indices, d.indexData.data(), d.indexData.size() * sizeof(std::uint32_t));
    }
    d.sources.swap(d.next);
}

void GpuWorldDevice::DrawDynamic(const DrawList& list, const DrawBatch& batch) {
    render::ShaderProgram* program = ProgramFor(batch.material, batch.pass);
    if (!program) return;
    // The pool grows to the largest number of dynamic batches one camera has needed and keeps them
    // all for reuse.
    if (_dynamicUsed == _dynamic.size()) {
        auto made = std::make_unique<DynamicGeometry>();
        made->vertices = _renderer.CreateBuffer(render::BufferKind::Vertex, render::BufferUsage::Dynamic);
        made->indices = _renderer.CreateBuffer(render::BufferKind::Index, render::BufferUsage::Dynamic);
        made->identity = _renderer.CreateBuffer(render::BufferKind::Vertex, render::BufferUsage::Static);
        const InstanceData identity;
        _renderer.UploadBuffer(*made->identity, &identity, sizeof(identity));
        made->layout = MeshLayout(_renderer, made->vertices, made->indices, made->identity);
        _dynamic.push_back(std::move(made));
    }
    // Geometry is matched by position: the third dynamic batch of a camera gets the third entry.
    // An extra batch ahead of it shifts the rest onto entries made from other meshes, which are
    // then rebuilt.
    DynamicGeometry& d = *_dynamic[_dynamicUsed++];
    d.next.clear();
    for (std::uint32_t k = batch.firstInstance; k < batch.firstInstance + batch.instanceCount; ++k) {
        const Mesh* mesh = list.meshes[k];
        // A null mesh still gets an entry, with zeros, so that positions here and in the list's
        // instances stay the same.
        d.next.push_back({mesh ? mesh->serial() : 0, mesh ? mesh->version() : 0, list.instances[k]});
    }
    if (d.next != d.sources) BuildDynamic(list, batch, d);
    if (d.indexData.empty()) return;
    render::DrawCall call;
    call.program = program;
    call.vertices = d.layout.get();
    call.count = static_cast<int>(d.indexData.size());
    call.indexed = true;
    call.instances = 1;
    call.blend = BlendOf(*batch.material);
    call.depth = call.blend == render::BlendMode::Opaque ? render::DepthMode::TestAndWrite : render::DepthMode::TestOnly;
    // No block is passed: a renderer whose block holds more than "_Color" is drawn alone, and the
    // colours are already in the vertices.
    SetUniforms(*program, call, batch.material, nullptr);
    _renderer.Draw(call);
}

// The program is that of the default billboard material, while the values come from the run's own
// material and block.
void GpuWorldDevice::DrawBillboards(const WorldBillboards::Run& run) {
    if (run.quads == 0) return;
    render::ShaderProgram* program = ProgramFor(DefaultBillboardMaterial().get(), 0);
    if (!program) return;
    render::DrawCall call;
    call.program = program;
    call.vertices = &_billboards.vertexArray();
    call.indexed = true;
    // Each quad has six indices: a run of 2 quads from quad 3 starts at index 18 and draws 12.
    call.first = run.firstQuad * 6;
    call.count = run.quads * 6;
    call.blend = render::BlendMode::PremultipliedAlpha;
    call.depth = render::DepthMode::TestOnly;
    SetUniforms(*program, call, run.material, run.block);
    const render::Texture& glyphs = _billboards.glyphTexture();
    // Bound after SetUniforms so that these win over textures from properties. A run without
    // sprites gets the glyphs in both units, which leaves neither empty.
    call.textures[0] = run.sprites ? run.sprites : &glyphs;
    call.textures[1] = &glyphs;
    _renderer.Draw(call);
}

void GpuWorldDevice::Draw(const DrawList& list) {
    if (!_inPass) Begin(_target, false, false, {});
    bool billboards = std::any_of(list.batches.begin(), list.batches.end(),
                                  [](const DrawBatch& b) { return b.kind != RendererKind::Mesh; });
    if (billboards) {
        _billboards.Build(list, _frame);
        _billboards.Upload();
    }
    const auto& runs = _billboards.runs();
    // Only moves forward, so the runs must come in the order of their first batches. With runs
    // starting at batches 2 and 5, batches 3 and 4 draw nothing themselves, being part of the
    // first run.
    size_t run = 0;
    for (std::uint32_t i = 0; i < list.batches.size(); ++i) {
        const DrawBatch& b = list.batches[i];
        if (b.kind != RendererKind::Mesh) {
            // Sprites and labels draw as runs of quads, each where its first batch stands.
            for (; billboards && run < runs.size() && runs[run].firstBatch == i; ++run) DrawBillboards(runs[run]);
            continue;
        }
        // Tested before the null mesh check below, which would drop every dynamic batch, as their
        // `mesh` is null.
        if (b.dynamic && b.material) {
            DrawDynamic(list, b);
            continue;
        }
        if (!b.mesh || !b.material) continue;
        DrawInstances(*b.mesh, *b.material, b.pass, b.block, &list.instances[b.firstInstance], b.instanceCount);
    }
}

void GpuWorldDevice::DrawMesh(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int pass) {
    if (!_inPass) Begin(_target, false, false, {});
    InstanceData one{matrix, glm::vec4(1.0f)};
    DrawInstances(mesh, material, pass, nullptr, &one, 1);
}

// Leaves `destination` as the current target, so later draws land there until another is set. The
// three vertices come without a vertex array, so the vertex shader has to place them itself.
void GpuWorldDevice::Blit(RenderTexture* source, RenderTexture* destination, const Material* material, int pass) {
    if (!source) return;
    render::Texture* input = TargetOf(*source).color().get();
    Begin(destination, false, false, {});
    int first = pass < 0 ? 0 : pass;
    // A negative pass means all of them: a material of 3 passes runs 0 to 2, and no material runs
    // pass 0 once, with the copy program.
    int last = pass < 0 ? (material ? std::max(material->passCount(), 1) : 1) - 1 : pass;
    for (int p = first; p <= last; ++p) {
        render::ShaderProgram* program = ProgramFor(material, p);
        if (!program) continue;
        render::DrawCall call;
        call.program = program;
        call.count = 3;
        SetUniforms(*program, call, material, nullptr);
        // Set last, so that the source takes unit 0 even if the material has a texture there.
        call.textures[0] = input;
        _renderer.Draw(call);
    }
}

// Harmless when no pass is open, which lets the destructor call it too. Forgetting the target
// keeps the next camera from drawing into this one's.
void GpuWorldDevice::EndCamera() {
    if (_inPass) _renderer.EndPass();
    _inPass = false;
    _target = nullptr;
}

// --- installation -------------------------------------------------------------------

namespace {
std::unique_ptr<WorldRendering>& Installed() {
    static std::unique_ptr<WorldRendering> installed;
    return installed;
}
} // namespace

// The world holds the device, so `_device` must stay declared before `_world`: it is then built
// first and destroyed last.
WorldRendering::WorldRendering(render::RenderDevice& renderer) : _host(renderer), _device(renderer), _world(_device) {}

// Leaves the host's stages before the members are destroyed. The host must therefore still exist,
// so uninstall before the renderer goes away.
WorldRendering::~WorldRendering() { _host.RemoveStage(this); }

// Installing again on the same renderer returns the existing pipeline with its features. For
// another renderer the new pipeline is built first, then the old one is destroyed, which removes
// its stage, and only then is the new stage added.
WorldRendering& WorldRendering::Install(render::RenderDevice& renderer) {
    auto& slot = Installed();
    if (slot && &slot->_host == &renderer) return *slot;
    slot.reset(new WorldRendering(renderer));
    renderer.AddStage(slot.get(), render::RenderOrder::World);
    return *slot;
}

WorldRendering* WorldRendering::Current() { return Installed().get(); }

void WorldRendering::Uninstall() { Installed().reset(); }

// Screen cameras get the frame's size before the world renders, so a resized window takes effect
// in the same frame. Cameras with a target texture keep their own size.
void WorldRendering::Render(render::RenderDevice& renderer, const render::FrameInfo& frame) {
    for (Camera* camera : Camera::allCameras())
        if (!camera->targetTexture()) camera->SetPixelSize(frame.width, frame.height);
    // Set anew each frame, so the world shows again as soon as the interface no longer covers it.
    // The cover test runs only when skipping is on and the renderer draws pixels.
    _world.SetScreenHidden(_skipCovered && renderer.drawsPixels() && InterfaceCoversScreen(frame.width, frame.height));
    _world.Render();
}

} // namespace platform
