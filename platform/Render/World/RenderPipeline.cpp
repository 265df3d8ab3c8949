/*
 * Draws every eligible camera in depth order: it culls the scene, collects passes from the active
 * features, adds the built-in opaque and transparent ones, sorts them and runs them against the
 * device. Passes record commands into a buffer, and the context replays these, turning target
 * identifiers into textures. The context relies on the renderer's current color target and
 * temporaries, which are set up and released per camera, so identifiers resolve properly only
 * while a camera is being rendered. The finished picture is then copied to the camera's texture or
 * the screen.
 */
#include "Render/World/RenderPipeline.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "Scene/Camera.h"

namespace platform {
namespace {

// Built-in passes run after the feature passes of their own event.
int SortKey(const RenderPass* pass, bool builtIn) { return static_cast<int>(pass->renderPassEvent) * 2 + (builtIn ? 1 : 0); }

// A mask with just the UI layer's bit; Render uses it to skip cameras that see nothing else.
constexpr std::uint32_t kInterfaceOnly = 1u << Layers::UI;

// The opaque pass's dynamic batches take the biggest one-off building (about 1,100
// vertices) and every part of a figure.
constexpr std::uint32_t kOpaqueDynamicBatchVertices = 2048;

} // namespace

// --- temporary targets ----------------------------------------------------------

std::shared_ptr<RenderTexture> TemporaryRenderTargets::Get(int nameId, const RenderTextureDescriptor& descriptor,
                                                           FilterMode filter) {
    for (auto& b : _bound)
        if (b.nameId == nameId) {
            // Asking again for a bound name with the same descriptor gives the same texture, with
            // only the filter updated.
            if (b.texture->descriptor() == descriptor) {
                b.texture->SetFilterMode(filter);
                return b.texture;
            }
            // Release erases from the vector being looped over, so b and the loop's iterators are
            // invalid afterwards and the break must follow at once.
            Release(nameId);
            break;
        }
    std::shared_ptr<RenderTexture> texture;
    for (size_t i = 0; i < _pool.size(); ++i)
        if (_pool[i]->descriptor() == descriptor) {
            // The texture leaves the pool before it is bound, so it can't be handed out under two
            // names at once. Matching is by descriptor alone, so a reused texture keeps the name
            // it was created with.
            texture = std::move(_pool[i]);
            _pool.erase(_pool.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    if (!texture) texture = std::make_shared<RenderTexture>(descriptor, Shader::IdToName(nameId));
    texture->SetFilterMode(filter);
    _bound.push_back({nameId, texture});
    return texture;
}

const std::shared_ptr<RenderTexture>& TemporaryRenderTargets::Find(int nameId) const {
    // Gives the not-found case something to return by reference. A reference to a bound entry
    // lasts only until the bindings change.
    static const std::shared_ptr<RenderTexture> none;
    for (const auto& b : _bound)
        if (b.nameId == nameId) return b.texture;
    return none;
}

void TemporaryRenderTargets::Release(int nameId) {
    for (size_t i = 0; i < _bound.size(); ++i)
        if (_bound[i].nameId == nameId) {
            // Moved to the pool before the erase, so the texture survives for a later Get.
            // Releasing an unbound name does nothing.
            _pool.push_back(std::move(_bound[i].texture));
            _bound.erase(_bound.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void TemporaryRenderTargets::ReleaseAll() {
    for (auto& b : _bound) _pool.push_back(std::move(b.texture));
    _bound.clear();
}

int TemporaryRenderTargets::boundCount() const { return static_cast<int>(_bound.size()); }

// --- context --------------------------------------------------------------------

RenderTexture* RenderContext::Resolve(const RenderTargetIdentifier& id) {
    // A temporary that is not bound resolves to null.
    switch (id.type) {
    case RenderTargetIdentifier::Type::CameraTarget: return _renderer._currentColor;
    case RenderTargetIdentifier::Type::Texture: return id.texture;
    case RenderTargetIdentifier::Type::Temporary: return _renderer._temporaries.Find(id.nameId).get();
    }
    return nullptr;
}

std::shared_ptr<RenderTexture> RenderContext::ResolveShared(const RenderTargetIdentifier& id) {
    if (id.type == RenderTargetIdentifier::Type::Temporary) return _renderer._temporaries.Find(id.nameId);
    // The current target is held as a bare pointer, so its owning pointer is found by comparing
    // addresses in the per-camera list.
    if (id.type == RenderTargetIdentifier::Type::CameraTarget)
        for (const auto& t : _renderer._cameraTargets)
            if (t.color.get() == _renderer._currentColor) return t.color;
    return nullptr;  // a plain texture object is owned by whoever made it
}

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& cmd) {
    // Commands run strictly in recorded order, so a temporary has to be requested before the
    // commands that use it.
    for (const RenderCommand& c : cmd.commands()) {
        switch (c.kind) {
        case RenderCommand::Kind::GetTemporaryRT: _renderer._temporaries.Get(c.nameId, c.descriptor, c.filter); break;
        case RenderCommand::Kind::ReleaseTemporaryRT: _renderer._temporaries.Release(c.nameId); break;
        case RenderCommand::Kind::SetRenderTarget: _device.SetRenderTarget(Resolve(c.destination)); break;
        case RenderCommand::Kind::ClearRenderTarget: _device.Clear(c.clearDepth, c.clearColor, c.value); break;
        case RenderCommand::Kind::Blit: {
            RenderTexture* source = Resolve(c.source);
            RenderTexture* destination = Resolve(c.destination);
            // Copying a texture onto itself is skipped, as is a missing source. A null destination
            // is passed on, since null means the screen.
            if (source && source != destination) _device.Blit(source, destination, c.material, c.pass);
            break;
        }
        case RenderCommand::Kind::SetGlobalTexture: {
            auto shared = ResolveShared(c.source);
            // Globals keep a shared pointer beyond this frame, so only textures with a known owner
            // are set; otherwise the previous global stays.
            if (shared) Shader::SetGlobalTexture(c.nameId, std::move(shared));
            break;
        }
        case RenderCommand::Kind::SetGlobalVector: Shader::SetGlobalVector(c.nameId, c.value); break;
        // Floats travel in the x component of the command's value.
        case RenderCommand::Kind::SetGlobalFloat: Shader::SetGlobalFloat(c.nameId, c.value.x); break;
        case RenderCommand::Kind::DrawMesh:
            if (c.mesh && c.material) _device.DrawMesh(*c.mesh, c.matrix, *c.material, c.pass);
            break;
        }
    }
}

void RenderContext::DrawRenderers(const CullingResults& culled, const DrawingSettings& drawing,
                                  const FilteringSettings& filtering) {
    // The list is a member reused by every call, so it is emptied before being filled.
    _list.Clear();
    BuildDrawList(culled, drawing, filtering, _list);
    // When nothing passes the filter, the device is not called at all.
    if (!_list.batches.empty()) _device.Draw(_list);
}

// --- built-in passes ----------------------------------------------------------------

DrawObjectsPass::DrawObjectsPass(RenderPassEvent when, const std::string& passTag, RenderQueueRange range,
                                 SortingCriteria sorting)
    : _drawing(Shader::PropertyToID(passTag), sorting) {
    renderPassEvent = when;
    _filtering.renderQueueRange = range;
}

void DrawObjectsPass::Execute(RenderContext& context, const RenderingData& data) {
    // The cull results belong to the renderer and are filled before any pass runs; without them
    // the pass draws nothing.
    if (data.cullResults) context.DrawRenderers(*data.cullResults, _drawing, _filtering);
}

// --- renderer -----------------------------------------------------------------------

WorldRenderer::WorldRenderer(IWorldDevice& device)
    : _device(device),
      _opaque(RenderPassEvent::BeforeRenderingOpaques, "Forward", RenderQueueRange::opaque(), SortingCriteria::CommonOpaque),
      _transparent(RenderPassEvent::BeforeRenderingTransparents, "Forward", RenderQueueRange::transparent(),
                   SortingCriteria::CommonTransparent),
      _context(*this, device) {
    // The one-off models of a material (buildings, figures whose parts carry their own
    // palette) join one draw: the device moves only what moved since the last frame, so
    // still buildings cost nothing and a walking figure its few thousand vertices.
    _opaque.drawingSettings().enableDynamicBatching = true;
    _opaque.drawingSettings().maxDynamicBatchVertices = kOpaqueDynamicBatchVertices;
}

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::AddFeature(std::shared_ptr<RendererFeature> feature) {
    if (!feature) return;
    // Create runs once, before the feature joins the list, so it comes ahead of any
    // AddRenderPasses call from this renderer.
    feature->Create();
    _features.push_back(std::move(feature));
}

void WorldRenderer::EnqueuePass(RenderPass* pass) {
    // The queue does not own its passes. A pass must outlive the rendering of the current camera,
    // as it is used again for cleanup.
    if (pass) _queue.push_back(pass);
}

std::shared_ptr<RenderTexture> WorldRenderer::ColorTargetFor(const Camera& camera, const RenderTextureDescriptor& descriptor) {
    for (auto& t : _cameraTargets)
        if (t.camera == &camera) {
            // A changed descriptor, such as after a resize, replaces the texture. Anyone still
            // holding the old one, for example a global value, keeps it alive.
            if (!(t.color->descriptor() == descriptor))
                t.color = std::make_shared<RenderTexture>(descriptor, "_CameraColorTexture");
            return t.color;
        }
    _cameraTargets.push_back({&camera, std::make_shared<RenderTexture>(descriptor, "_CameraColorTexture")});
    return _cameraTargets.back().color;
}

void WorldRenderer::Render() {
    _stats = Stats{};
    ResetVisibleFlags();
    _cameras.clear();
    for (Camera* c : Camera::allCameras()) {
        if (!c->isActiveAndEnabled()) continue;
        std::uint32_t mask = c->cullingMask();
        // A UI-only camera is skipped, and one that sees UI plus another layer is kept. An empty
        // mask is kept too, so such a camera still clears its target.
        if (mask != 0 && (mask & ~kInterfaceOnly) == 0) continue;
        _cameras.push_back(c);
    }
    // Insertion sort: stable and allocation-free for a handful of cameras.
    for (size_t i = 1; i < _cameras.size(); ++i)
        for (size_t j = i; j > 0 && _cameras[j]->depth() < _cameras[j - 1]->depth(); --j)
            std::swap(_cameras[j], _cameras[j - 1]);
    // Targets of cameras that went away are dropped.
    for (size_t i = 0; i < _cameraTargets.size();) {
        bool alive = false;
        // Checked against all cameras, not just those drawing this frame, so a disabled camera
        // that is still listed keeps its target.
        for (Camera* c : Camera::allCameras()) alive = alive || c == _cameraTargets[i].camera;
        // The index moves on only when nothing was erased, because an erase shifts the next entry
        // into this place.
        if (alive) ++i;
        else _cameraTargets.erase(_cameraTargets.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (Camera* c : _cameras) {
        // Hiding the screen affects only cameras without a target texture; those drawing into a
        // texture render as usual. Hidden ones are still culled, but count under hiddenCameras
        // instead of cameras.
        if (_screenHidden && !c->targetTexture()) {
            ++_stats.hiddenCameras;
            Cull(*c, _culled);
            continue;
        }
        RenderCamera(*c);
    }
}

void WorldRenderer::RenderCamera(Camera& camera) {
    ++_stats.cameras;
    RenderingData data;
    data.camera = &camera;
    data.frame.camera = &camera;
    data.frame.view = camera.worldToCameraMatrix();
    data.frame.projection = camera.projectionMatrix();
    // glm multiplies column vectors, so the view on the right is applied first.
    data.frame.viewProjection = data.frame.projection * data.frame.view;
    data.frame.position = camera.transform().position();
    data.frame.width = camera.pixelWidth();
    data.frame.height = camera.pixelHeight();
    data.cameraTargetDescriptor = {camera.pixelWidth(), camera.pixelHeight(), RenderTextureFormat::ARGB32, 24, 1};
    data.isSceneViewCamera = camera.cameraType() == CameraType::SceneView;

    // One result object serves all cameras; the pointer in data is good only until the next Cull
    // overwrites it.
    Cull(camera, _culled);
    data.cullResults = &_culled;
    // Summed over cameras, so a renderer seen by two of them counts twice.
    _stats.visibleRenderers += static_cast<int>(_culled.visible.size());

    std::shared_ptr<RenderTexture> color = ColorTargetFor(camera, data.cameraTargetDescriptor);
    // Set before any pass is asked for or any command runs, because the camera target identifier
    // resolves to this pointer.
    _currentColor = color.get();
    _device.BeginCamera(data.frame);

    _queue.clear();
    for (const auto& feature : _features)
        if (feature->isActive) feature->AddRenderPasses(*this, data);
    // Everything queued up to here came from features; the index marks where the built-in passes
    // begin.
    size_t featurePasses = _queue.size();
    _queue.push_back(&_opaque);
    _queue.push_back(&_transparent);
    _queueOrder.clear();
    // Doubling the event leaves room for the built-in flag. An event of value 10 gives 20 to a
    // feature pass and 21 to a built-in one, both ahead of 22 for event 11.
    for (size_t i = 0; i < _queue.size(); ++i) _queueOrder.push_back(SortKey(_queue[i], i >= featurePasses));
    // The strict comparison keeps passes with equal keys in the order they were queued. Keys and
    // passes are swapped together so that they stay paired.
    for (size_t i = 1; i < _queue.size(); ++i)
        for (size_t j = i; j > 0 && _queueOrder[j] < _queueOrder[j - 1]; --j) {
            std::swap(_queue[j], _queue[j - 1]);
            std::swap(_queueOrder[j], _queueOrder[j - 1]);
        }
    _stats.passes += static_cast<int>(_queue.size());

    _setupBuffer.Clear();
    _setupBuffer.SetRenderTarget(cameraColorTarget());
    // Depth is cleared for every camera, color only if the camera asks for it. This happens once,
    // ahead of all passes, so later passes draw over earlier ones.
    _setupBuffer.ClearRenderTarget(true, camera.clearsColor(), camera.backgroundColor());
    _context.ExecuteCommandBuffer(_setupBuffer);

    // Each pass is set up right before it executes, so its setup commands run after the earlier
    // passes have drawn.
    for (RenderPass* pass : _queue) {
        _setupBuffer.Clear();
        pass->OnCameraSetup(_setupBuffer, data);
        _context.ExecuteCommandBuffer(_setupBuffer);
        // Every pass starts on the camera target unless it picks its own.
        _device.SetRenderTarget(_currentColor);
        pass->Execute(_context, data);
    }
    // Cleanup waits until every pass has executed, so a temporary made by one pass can still be
    // read by a later one, unless it is released earlier.
    for (RenderPass* pass : _queue) {
        _setupBuffer.Clear();
        pass->FrameCleanup(_setupBuffer);
        _context.ExecuteCommandBuffer(_setupBuffer);
    }
    // Temporaries still bound return to the pool, where the next camera can reuse them if the
    // descriptor matches.
    _temporaries.ReleaseAll();

    // Show the picture: in the camera's texture, else on the screen.
    _device.Blit(_currentColor, camera.targetTexture().get(), nullptr, -1);
    _device.EndCamera();
    // The bare pointer is dropped because the texture behind it may be replaced or freed before
    // the next frame.
    _currentColor = nullptr;
}

} // namespace platform
