/*
 * Turns the live particle systems into triangles and draws them for two layers, the world and the
 * interface. Build writes one shared vertex list, Upload copies it to the layer's own buffer and
 * DrawRange draws part of it. World particles are drawn inside the world pipeline's pass when that
 * runs, otherwise by their own stage; interface particles are built once in PrepareCanvases, drawn
 * canvas by canvas, and the interface stage adds those under no canvas. Each Build overwrites the
 * list and the canvas ranges, so the interface's ranges must be used up before the next Build.
 */
#include "Render/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "Gui/Canvas.h"
#include "Render/CameraMatrices.h"
#include "Render/World/GpuWorldDevice.h"
#include "Scene/Camera.h"

namespace platform {
namespace {

// The attribute locations must match the layout made in Ensure. Positions arrive already in world
// or screen space, so one matrix is all the shader needs.
const char* const VertexSource = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_extra;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
out float v_blend;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_blend = a_extra.x;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Drawn with PremultipliedAlpha, the background keeps 1 - a * v_blend of itself. With a = 0.5, a
// blend of 1 keeps half of it and a blend of 0 keeps all of it, which is additive. Both kinds can
// therefore share one draw call and stay in sorted order.
const char* const FragmentSource = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in float v_blend;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
    vec4 t = texture(u_atlas, v_uv);
    float a = t.a * v_color.a;
    // Premultiplied: alpha-blended particles cover what is behind, additive ones only add.
    o_color = vec4(t.rgb * v_color.rgb * a, a * v_blend);
}
)";

uint32_t Pack(const glm::vec4& c) {
    // Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Anything brighter than
    // 1 is cut off here.
    const auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Red goes into the lowest byte, so on a little-endian machine the bytes lie in memory as r,
    // g, b, a, the order the color attribute reads.
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// The art direction's light: one warm sun from the upper left over a cool ambient.
const glm::vec3 SunDirection = glm::normalize(glm::vec3(-0.4f, -0.8f, -0.45f));
const glm::vec3 SunColor(1.0f, 0xF1 / 255.0f, 0xDA / 255.0f);
const glm::vec3 Ambient = glm::vec3(0x8F / 255.0f, 0xA6 / 255.0f, 0xC7 / 255.0f) * 0.45f;

// The largest axis regardless of sign: a scale of (1, -3, 2) gives 3. Particles grow evenly by it,
// so a mirrored or uneven transform never gives a negative size.
float MaxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

} // namespace

// Lets one renderer be registered twice, once per layer. It holds a plain reference to the owner,
// which is sound because the owner also owns the stage.
class ParticleRenderer::Stage : public render::IRenderStage {
public:
    Stage(ParticleRenderer& owner, ParticleLayer layer) : _owner(owner), _layer(layer) {}
    void Render(render::RenderDevice& renderer, const render::FrameInfo& frame) override { _owner.Draw(_layer, renderer, frame); }

private:
    ParticleRenderer& _owner;
    ParticleLayer _layer;
};

// Forwards the canvas renderer's calls. Prepare has to come before DrawWith in a frame, because it
// builds and uploads the vertices that DrawWith only picks ranges from.
class ParticleRenderer::CanvasOverlay : public render::ICanvasOverlay {
public:
    explicit CanvasOverlay(ParticleRenderer& owner) : _owner(owner) {}
    void Prepare(render::RenderDevice& renderer, const render::FrameInfo& frame, std::vector<const ui::Canvas*>& canvases) override {
        _owner.PrepareCanvases(renderer, frame, canvases);
    }
    void DrawWith(const ui::Canvas& canvas, render::RenderDevice& renderer, const render::FrameInfo& frame) override {
        _owner.DrawWithCanvas(canvas, renderer, frame);
    }

private:
    ParticleRenderer& _owner;
};

ParticleRenderer& ParticleRenderer::Instance() {
    static ParticleRenderer instance;
    return instance;
}

ParticleRenderer::ParticleRenderer()
    : _worldStage(std::make_unique<Stage>(*this, ParticleLayer::World)),
      _interfaceStage(std::make_unique<Stage>(*this, ParticleLayer::Interface)),
      _canvasOverlay(std::make_unique<CanvasOverlay>(*this)) {}

// Defined here, where Stage and CanvasOverlay are complete types, as their unique_ptr members need
// for deletion.
ParticleRenderer::~ParticleRenderer() = default;

// Moves to another renderer; attaching the current one again changes nothing. GPU objects belong
// to the renderer that made them, so they are all dropped, and Ensure makes new ones at the first
// upload.
void ParticleRenderer::Attach(render::RenderDevice& renderer) {
    if (_renderer == &renderer) return;
    Detach();
    _renderer = &renderer;
    renderer.AddStage(_worldStage.get(), render::RenderOrder::WorldOverlay);
    renderer.AddStage(_interfaceStage.get(), render::RenderOrder::Interface + 1);
    render::CanvasRenderer::SetOverlay(_canvasOverlay.get());
    _atlas.reset();
    _program.reset();
    // The new buffers start without storage, so Upload has to size them again.
    _grown[0] = _grown[1] = 0;
    for (auto& b : _buffers) b.reset();
    for (auto& a : _arrays) a.reset();
}

void ParticleRenderer::Detach() {
    // A renderer that is no longer the current one may be gone already: forget it only.
    if (_renderer && _renderer == render::RenderDevice::Current()) {
        _renderer->RemoveStage(_worldStage.get());
        _renderer->RemoveStage(_interfaceStage.get());
    }
    // Does nothing when no renderer is attached. The GPU objects stay until the next Attach
    // replaces them.
    if (_renderer) render::CanvasRenderer::SetOverlay(nullptr);
    _renderer = nullptr;
}

void ParticleRenderer::Ensure(render::RenderDevice& renderer) {
    // The program stands for the whole set. It is made after the atlas texture, so if it fails to
    // compile the next call starts over.
    if (_program) return;
    const ParticleAtlas& atlas = ParticleArt::Atlas();
    _atlas = renderer.CreateTexture({atlas.width, atlas.height, render::TextureFormat::RGBA8, render::TextureFilter::Linear, false},
                                    atlas.rgba.data());
    _program = renderer.CreateProgram("Particles", VertexSource, FragmentSource);
    _viewProjection = _program->UniformIndex("u_viewProjection");
    // Index 0 is the world, 1 the interface. With separate buffers, uploading one layer does not
    // overwrite vertices the other has still to draw.
    for (int i = 0; i < 2; ++i) {
        _buffers[i] = renderer.CreateBuffer(render::BufferKind::Vertex, render::BufferUsage::Stream);
        const int stride = static_cast<int>(sizeof(ParticleVertex));
        render::VertexLayout layout;
        // Position and uv are floats; color and extra are four normalized bytes each, so an extra
        // of 255 reaches the shader as a blend of 1.0.
        layout.attributes = {
            {0, 3, render::AttributeType::Float, false, stride, static_cast<int>(offsetof(ParticleVertex, position)), 0, _buffers[i]},
            {1, 2, render::AttributeType::Float, false, stride, static_cast<int>(offsetof(ParticleVertex, uv)), 0, _buffers[i]},
            {2, 4, render::AttributeType::UByte, true, stride, static_cast<int>(offsetof(ParticleVertex, color)), 0, _buffers[i]},
            {3, 4, render::AttributeType::UByte, true, stride, static_cast<int>(offsetof(ParticleVertex, extra)), 0, _buffers[i]},
        };
        _arrays[i] = renderer.CreateVertexArray(std::move(layout));
    }
}

std::span<const ParticleVertex> ParticleRenderer::Build(ParticleLayer layer, const glm::quat& cameraRotation,
                                                        const glm::vec3& cameraPosition) {
    // Collects and sorts the layer's systems, reserves room, then writes their triangles. The
    // camera matters only for the world layer. The returned span points into `_vertices` and holds
    // until the next Build.
    _used = 0;
    _order.clear();
    _canvasRanges.clear();
    const bool world = layer == ParticleLayer::World;
    const glm::vec3 forward = cameraRotation * glm::vec3(0, 0, 1);
    const auto canvases = ui::CanvasSystem::DrawOrder();
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (ps->def().layer != layer || ps->particleCount() == 0 || !ps->gameObject().activeInHierarchy()) continue;
        // Distance along the view direction, which is the camera's local +Z, and not the
        // straight-line distance; it is positive in front of the camera.
        const float depth = world ? glm::dot(ps->transform().position() - cameraPosition, forward) : 0.0f;
        int canvasIndex = -1;
        const ui::Canvas* drawsWith = nullptr;
        if (!world)
            if (const ui::Canvas* nearest = ps->gameObject().GetComponentInParent<ui::Canvas>()) {
                // Under a canvas that draws nothing this frame: nothing either.
                drawsWith = nearest->sortingCanvas();
                const auto at = std::find(canvases.begin(), canvases.end(), drawsWith);
                if (at == canvases.end()) continue;
                canvasIndex = static_cast<int>(at - canvases.begin());
            }
        // Sorting order dominates and depth is subtracted so that far systems come first: in order
        // 0, depths 50 and 5 give -50 and -5, while order 1 at depth 20 gives 999980 and is drawn
        // after both.
        _order.push_back({canvasIndex, static_cast<float>(ps->def().sortingOrder) * 1e6f - depth, ps, drawsWith});
    }
    // By canvas in draw order, the systems under none last; then by sorting order and depth.
    std::sort(_order.begin(), _order.end(), [](const Ordered& a, const Ordered& b) {
        // As unsigned, the -1 of a system under no canvas becomes the largest value and sorts
        // last. In the world layer all are -1, so the key alone decides.
        const unsigned ca = static_cast<unsigned>(a.canvas), cb = static_cast<unsigned>(b.canvas);
        return ca != cb ? ca < cb : a.key < b.key;
    });
    // Room for every system at its fullest, so the list does not grow as counts rise.
    size_t most = 0;
    for (const Ordered& entry : _order) {
        const ParticleSystem* ps = entry.system;
        // A quad takes 6 vertices, and a mesh particle may still become a quad when its mesh is
        // not found, so 6 is the least. A system of 100 particles whose largest mesh has 8
        // triangles reserves 100 * 24 = 2400.
        size_t perParticle = 6;
        if (ps->def().renderMode == ParticleRenderMode::Mesh)
            for (const std::string& name : ps->def().meshes)
                if (const ParticleMesh* m = ParticleArt::FindMesh(name)) perParticle = std::max(perParticle, m->triangles.size() * 3);
        most += static_cast<size_t>(ps->def().maxParticles) * perParticle;
    }
    // The list never shrinks. `emit` writes without growing it, so the total above must cover all
    // that the loop writes, and a system's particle count must stay within its maxParticles.
    if (_vertices.size() < most) _vertices.resize(most);
    const auto emit = [this](const ParticleVertex& v) { _vertices[_used++] = v; };

    const ParticleAtlas& atlas = ParticleArt::Atlas();
    const glm::vec3 right = world ? cameraRotation * glm::vec3(1, 0, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 up = world ? cameraRotation * glm::vec3(0, 1, 0) : glm::vec3(0, 1, 0);
    int particles = 0;
    for (const Ordered& entry : _order) {
        ParticleSystem* ps = entry.system;
        // The sort has put each canvas's systems side by side, so a new range starts only when the
        // canvas changes: systems under A, A, B and none give three ranges.
        if (!world && (_canvasRanges.empty() || _canvasRanges.back().canvas != entry.drawsWith))
            _canvasRanges.push_back({entry.drawsWith, _used, 0});
        const ParticleSystemDef& d = ps->def();
        const glm::mat4 toWorld = ps->SimulationToWorld();
        const float scale = MaxAbs(ps->transform().lossyScale());
        const uint32_t extra = d.blend == ParticleBlend::Alpha ? 255u : 0u;
        const bool meshes = d.renderMode == ParticleRenderMode::Mesh && !d.meshes.empty();
        std::array<const ParticleMesh*, 4> meshList{};
        if (meshes)
            for (size_t m = 0; m < d.meshes.size() && m < 4; ++m) meshList[m] = ParticleArt::FindMesh(d.meshes[m]);
        // Mesh triangles carry their own color, so they sample the White cell and the texture
        // leaves that color alone.
        const glm::vec4 uv = atlas.uv[static_cast<size_t>(meshes ? ParticleTexture::White : d.texture)];
        for (int i = 0; i < ps->particleCount(); ++i) {
            const Particle& p = ps->particles()[i];
            // Share of the life that has passed: age 0.5 of a lifetime of 2 gives 0.25. The curves
            // for size and color are read at this point.
            const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            const float size = p.size * d.sizeOverLifetime.Evaluate(t) * scale;
            glm::vec4 color = p.color;
            if (!d.colorOverLifetime.empty()) color *= d.colorOverLifetime.Evaluate(t);
            // Invisible particles produce no vertices and are not counted in `_lastParticles`.
            if (size <= 0.0f || color.a <= 0.0f) continue;
            glm::vec3 center = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
            if (!world) center.z = 0.0f;
            ++particles;
            // Only the first four meshes can be chosen; a higher index falls back to the first. If
            // the chosen slot holds no mesh, the particle is drawn as a quad below.
            const ParticleMesh* mesh = meshes ? meshList[p.mesh < 4 ? p.mesh : 0] : nullptr;
            if (mesh) {
                // Turned about the vertical by its rotation (or to face where it flies), tilted
                // toward the viewer on the interface, flat shaded by the sun.
                const glm::vec3 v = glm::vec3(toWorld * glm::vec4(p.velocity, 0.0f));
                // A flapping mesh turns its local +Z toward its flight: moving along +X gives 90
                // degrees, along +Z gives 0. When it hardly moves sideways that angle would be
                // meaningless, so the particle's own rotation is used.
                const float yaw = mesh->flap && glm::length(glm::vec2(v.x, v.z)) > 1e-4f ? std::atan2(v.x, v.z) : glm::radians(p.rotation);
                glm::quat q = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
                // Multiplied from the left, so the tilt acts after the turn and leans toward the
                // same side whatever the yaw.
                if (!world) q = glm::angleAxis(glm::radians(-25.0f), glm::vec3(1, 0, 0)) * q;
                // 18 radians per second is close to three beats a second; the particle's noise
                // phase keeps a flock from beating in step.
                const float flap = mesh->flap ? std::sin(p.age * 18.0f + p.noisePhase) : 0.0f;
                for (const ParticleMeshTriangle& tri : mesh->triangles) {
                    std::array<glm::vec3, 3> w;
                    for (size_t k = 0; k < 3; ++k) {
                        glm::vec3 local = tri.points[k];
                        if (mesh->flap) {
                            // The old x is kept because both lines need it. A point at x = 0.5
                            // stays there and rises by 0.4 when flap is 1; at flap 0 it is drawn
                            // in to 0.275 and does not rise. Using |x| for the lift moves both
                            // wings up together.
                            const float x = local.x;
                            local.x = x * (0.55f + 0.45f * std::abs(flap));
                            local.y += std::abs(x) * 0.8f * flap;
                        }
                        w[k] = center + q * (local * size);
                        if (!world) w[k].z = 0.0f;
                    }
                    glm::vec3 n = glm::cross(w[1] - w[0], w[2] - w[0]);
                    const float len = glm::length(n);
                    // A triangle without area has no normal; pointing up avoids dividing by zero.
                    n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
                    // The absolute value lights both sides alike, so the winding of a triangle
                    // does not matter.
                    const glm::vec3 light = Ambient + SunColor * std::abs(glm::dot(n, -SunDirection));
                    const uint32_t c = Pack(glm::vec4(tri.color * light * glm::vec3(color), color.a));
                    // The middle of the cell, so linear filtering does not pick up neighboring
                    // cells.
                    const glm::vec2 mid(0.5f * (uv.x + uv.z), 0.5f * (uv.y + uv.w));
                    for (size_t k = 0; k < 3; ++k) emit({w[k], mid, c, extra});
                }
                continue;
            }
            const float r = glm::radians(p.rotation);
            const float cs = std::cos(r), sn = std::sin(r);
            // Half the particle's width and height as turned vectors. With size 2 and a rotation
            // of 90 degrees, rr becomes `up` and uu becomes `-right`, a counter-clockwise turn as
            // the viewer sees it.
            const glm::vec3 rr = (cs * right + sn * up) * (0.5f * size);
            const glm::vec3 uu = (-sn * right + cs * up) * (0.5f * size);
            const uint32_t c = Pack(color);
            const ParticleVertex bl{center - rr - uu, {uv.x, uv.y}, c, extra};
            const ParticleVertex br{center + rr - uu, {uv.z, uv.y}, c, extra};
            const ParticleVertex tr{center + rr + uu, {uv.z, uv.w}, c, extra};
            const ParticleVertex tl{center - rr + uu, {uv.x, uv.w}, c, extra};
            // Two triangles, bl-br-tr and bl-tr-tl; the draw uses no index buffer, so shared
            // corners are written twice.
            emit(bl);
            emit(br);
            emit(tr);
            emit(bl);
            emit(tr);
            emit(tl);
        }
        // Updated after each system, so systems on the same canvas extend one range: 60 vertices
        // followed by 30 give a count of 90.
        if (!world) _canvasRanges.back().count = _used - _canvasRanges.back().first;
    }
    _lastParticles = particles;
    return {_vertices.data(), _used};
}

void ParticleRenderer::Draw(ParticleLayer layer, render::RenderDevice& renderer, const render::FrameInfo& frame) {
    // The flag serves one frame only. If the world pipeline does not draw the particles next time,
    // this stage does it itself.
    if (layer == ParticleLayer::World && _worldDrawnInPass) {
        _worldDrawnInPass = false;  // the world pipeline drew them this frame
        return;
    }
    if (layer == ParticleLayer::Interface && _canvasesPrepared) {
        // The canvases drew theirs; what lies under no canvas goes over them all.
        _canvasesPrepared = false;
        // At most one range has no canvas, because those systems sort last. Its vertices are
        // already in buffer 1 from PrepareCanvases.
        for (const CanvasRange& range : _canvasRanges)
            if (!range.canvas && range.count > 0) {
                renderer.BeginPass({});
                DrawRange(renderer, 1, range.first, range.count, render::ScreenProjection(frame.width, frame.height), render::DepthMode::Off);
                renderer.EndPass();
            }
        return;
    }
    Submit(layer, renderer, layer == ParticleLayer::World ? worldCamera() : nullptr, &frame, false);
}

// Needs a pass already open, since it begins none. The flag is set even if nothing turns out to be
// visible, so the stage does not build the layer again.
void ParticleRenderer::DrawWorldInPass(render::RenderDevice& renderer, const Camera& camera) {
    _worldDrawnInPass = true;
    Submit(ParticleLayer::World, renderer, &camera, nullptr, true);
}

void ParticleRenderer::PrepareCanvases(render::RenderDevice& renderer, const render::FrameInfo&, std::vector<const ui::Canvas*>& canvases) {
    // Cleared first, so that for another renderer the early return leaves the interface stage to
    // build and draw by itself.
    _canvasesPrepared = false;
    if (&renderer != _renderer) return;
    Build(ParticleLayer::Interface, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(0.0f));
    // Set before the empty check: an empty result is still a result, and the stage need not repeat
    // the Build.
    _canvasesPrepared = true;
    if (_used == 0) return;
    Upload(renderer, 1);
    for (const CanvasRange& range : _canvasRanges)
        if (range.canvas && range.count > 0) canvases.push_back(range.canvas);
}

// Draws into the pass the caller has open, from vertices uploaded by PrepareCanvases; a canvas
// without particles matches no range.
void ParticleRenderer::DrawWithCanvas(const ui::Canvas& canvas, render::RenderDevice& renderer, const render::FrameInfo& frame) {
    if (&renderer != _renderer) return;
    for (const CanvasRange& range : _canvasRanges)
        if (range.canvas == &canvas && range.count > 0)
            DrawRange(renderer, 1, range.first, range.count, render::ScreenProjection(frame.width, frame.height), render::DepthMode::Off);
}

void ParticleRenderer::Upload(render::RenderDevice& renderer, size_t i) {
    Ensure(renderer);
    // The buffer's storage grows once to the whole list, not at every new peak of particles.
    if (_grown[i] < _vertices.size()) {
        renderer.UploadBuffer(*_buffers[i], _vertices.data(), _vertices.size() * sizeof(ParticleVertex));
        _grown[i] = _vertices.size();
    }
    renderer.UploadBuffer(*_buffers[i], _vertices.data(), _used * sizeof(ParticleVertex));
}

void ParticleRenderer::DrawRange(render::RenderDevice& renderer, size_t i, size_t first, size_t count, const glm::mat4& viewProjection,
                                 render::DepthMode depth) {
    // `first` and `count` are in vertices. Upload must have run before, because it creates the
    // program, arrays and atlas used here.
    _program->Set(_viewProjection, viewProjection);
    render::DrawCall call;
    call.program = _program.get();
    call.vertices = _arrays[i].get();
    call.first = static_cast<int>(first);
    call.count = static_cast<int>(count);
    call.textures[0] = _atlas.get();
    call.blend = render::BlendMode::PremultipliedAlpha;
    call.depth = depth;
    renderer.Draw(call);
}

void ParticleRenderer::Submit(ParticleLayer layer, render::RenderDevice& renderer, const Camera* camera,
                              const render::FrameInfo* frame, bool inWorldPass) {
    glm::mat4 viewProjection(1.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 position(0.0f);
    if (layer == ParticleLayer::World) {
        // Without a camera there is no view to draw the world from, so nothing is built. The
        // interface branch needs `frame` instead, which may be null only for the world.
        if (!camera) return;
        viewProjection = render::ViewProjectionMatrix(*camera);
        rotation = camera->transform().rotation();
        position = camera->transform().position();
    } else {
        viewProjection = render::ScreenProjection(frame->width, frame->height);
    }
    Build(layer, rotation, position);
    if (_used == 0) return;
    const size_t i = layer == ParticleLayer::World ? 0 : 1;
    Upload(renderer, i);
    if (inWorldPass) {
        // TestOnly hides particles behind solid things but writes no depth, so one transparent
        // particle does not cut out those drawn after it. The separate pass below ignores depth.
        DrawRange(renderer, i, 0, _used, viewProjection, render::DepthMode::TestOnly);
        return;
    }
    renderer.BeginPass({});
    DrawRange(renderer, i, 0, _used, viewProjection, render::DepthMode::Off);
    renderer.EndPass();
}

class WorldParticlesFeature::Pass : public RenderPass {
public:
    Pass() { renderPassEvent = RenderPassEvent::AfterRenderingTransparents; }
    void Execute(RenderContext& context, const RenderingData& data) override {
        ParticleRenderer& particles = ParticleRenderer::Instance();
        auto* gpu = dynamic_cast<GpuWorldDevice*>(&context.device());
        // Leaves without marking the world as drawn, so the particle stage still draws it. The
        // renderer must be the attached one, because the buffers and the program belong to it.
        if (!gpu || !data.camera || &gpu->renderer() != particles.renderer()) return;
        particles.DrawWorldInPass(gpu->renderer(), *data.camera);
    }
};

WorldParticlesFeature::WorldParticlesFeature() : _pass(std::make_unique<Pass>()) { name = "WorldParticles"; }
WorldParticlesFeature::~WorldParticlesFeature() = default;

void WorldParticlesFeature::AddRenderPasses(WorldRenderer& renderer, RenderingData& data) {
    const ParticleRenderer& particles = ParticleRenderer::Instance();
    // Only the camera the particles are meant for gets the pass; other cameras rendered in the
    // same frame do not draw them again. The queue receives a plain pointer, so the feature must
    // outlive its use.
    if (particles.attached() && data.camera && data.camera == particles.worldCamera()) renderer.EnqueuePass(_pass.get());
}

} // namespace platform
