/*
 * Swaps dirty scenery for clean scenery around given circles and lines, lays patch meshes over the
 * cleaned ground and draws the fog ring beyond it. Init builds the mesh table that MeshOf reads,
 * so it has to run before any clearing or fog call. ClearCircle and ClearLine test the props'
 * footprints in the ground plane, switch the matching ones off or on, and take a patch from a pool
 * through FromPool. With animation asked for and a process aggregator present, growth runs as
 * coroutines that wait on tweens; otherwise the final state is set at once. The generator at the
 * end fills the two prop lists that the clearing code walks.
 */
#include "Game/GameView/Environment/SceneEnvironmentView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Base/Exceptions.h"
#include "Game/GameView/Environment/EnvironmentGeometry.h"
#include "Models/ModelLibrary.h"
#include "RenderFeatures/ColorBlit.h"
#include "RenderFeatures/TerrainMask.h"
#include "Tween/Tween.h"

namespace Game {
namespace geometry = EnvironmentGeometry;

namespace {

// Height is dropped and world z becomes y, so the overlap tests below ignore how high a prop
// stands.
glm::vec2 Flat(glm::vec3 p) { return {p.x, p.z}; }

// A new pool entry like the template: same name, layer, mesh and material, under the container.
platform::MeshRenderer* CloneEntry(const platform::MeshRenderer& entry, platform::Transform* container) {
    auto go = platform::GameObject::Create(entry.gameObject().name(), container);
    go->SetLayer(entry.gameObject().layer());
    return go->AddComponent<platform::MeshRenderer>(entry.sharedMesh(), entry.sharedMaterial());
}

} // namespace

const char* CleanMeshTypeName(CleanMeshType type) {
    switch (type) {
    case CleanMeshType::Circle32: return "Circle32";
    case CleanMeshType::Circle16: return "Circle16";
    case CleanMeshType::Octagon: return "Octagon";
    case CleanMeshType::Hexagon: return "Hexagon";
    case CleanMeshType::Quad: return "Quad";
    }
    // Reached for a value outside the enum. The result is never null, because callers build a
    // std::string from it.
    return "Circle32";
}

// Integers up to 2^24 are exact in a float and dividing by a power of two adds no rounding: a draw
// of 8388608 gives exactly 0.5.
float RandomUnit(platform::IRandom& random) {
    constexpr std::int64_t steps = 1 << 24;
    return static_cast<float>(random.Range(std::int64_t{0}, steps)) / static_cast<float>(steps);
}

// Rejection sampling: points of the square from -1 to 1 are drawn until one falls in the disc,
// which keeps the density even. About 79% of the tries succeed, so the number of draws taken from
// the generator varies from call to call.
glm::vec2 RandomInsideUnitCircle(platform::IRandom& random) {
    for (;;) {
        glm::vec2 p(RandomUnit(random) * 2.0f - 1.0f, RandomUnit(random) * 2.0f - 1.0f);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

void RandomizeMesh(platform::MeshRenderer& renderer, float factor, platform::IRandom& random) {
    const platform::MeshPtr& mesh = renderer.mesh();
    if (!mesh) return;
    // Faces have vertices of their own (flat shading): the copies of one corner move
    // together, so the shape changes without tearing.
    std::vector<glm::vec3> vertices = mesh->vertices();
    // Pairs of original position and offset, one for each distinct corner met so far. The search
    // is linear, so the cost grows with vertices times corners, which suits small patch meshes.
    std::vector<std::pair<glm::vec3, glm::vec2>> moved;
    for (glm::vec3& v : vertices) {
        const glm::vec3 original = v;
        // The comparison uses the position from before the move. Comparing with moved vertices
        // would miss the other copies of a corner and give them offsets of their own.
        auto it = std::find_if(moved.begin(), moved.end(),
                               [&](const auto& m) { return glm::distance(m.first, original) < 1e-5f; });
        if (it == moved.end()) {
            moved.emplace_back(original, RandomInsideUnitCircle(random) * factor);
            it = moved.end() - 1;
        }
        v.x += it->second.x;
        v.z += it->second.y;
    }
    mesh->SetVertices(std::move(vertices));
}

// --- the footprint ---------------------------------------------------------------

platform::Transform& ScenePropsObject::Transform() {
    // Looked up on the first call and kept, so later calls skip the lookup.
    if (!_cachedTransform) _cachedTransform = &transform();
    return *_cachedTransform;
}

void ScenePropsObject::OnDestroy() {
    // Its growing tween must not outlive it.
    platform::tween::Tweens::Kill(&transform());
}

// Sizes the patch to the footprint whatever the prop's own scale is, by dividing that scale out
// again. With scale 0.5, radius 3 and 1 added, the local scale is 2 * 4 = 8, which the prop
// shrinks to 4. A scale of zero is treated as 1 to avoid the division. Call it while the prop has
// its true scale, not while it grows; x stands for all three axes.
void ScenePropsObject::SetClearMesh(const platform::MeshPtr& mesh, float radiusAdd) {
    if (!_clearMesh) return;
    _clearMesh->SetSharedMesh(mesh);
    float own = transform().localScale().x;
    float scale = (own != 0.0f ? 1.0f / own : 1.0f) * (_radius + radiusAdd);
    _clearMesh->transform().SetLocalScale(glm::vec3(scale));
}

void ScenePropsObject::RandomizeClearMeshShape(float maxOffset) {
    if (_clearMesh) RandomizeMesh(*_clearMesh, maxOffset);
}

// --- the view -------------------------------------------------------------------

int SceneEnvironmentView::FowCircle() {
    // The name is turned into an id once, on the first call.
    static const int id = platform::Shader::PropertyToID("_FowCircle");
    return id;
}

SceneEnvironmentView::~SceneEnvironmentView() = default;

void SceneEnvironmentView::Init() {
    // An aggregator that is already set is kept. Without a game scope it stays null, and then
    // props and strips appear without growing and the clean effect is not moved around.
    if (!_processAggregator)
        if (const auto& scope = AppSystems::DependencyScope::Game()) scope->Inject(*this);
    _meshTypeToMesh.clear();
    // A repeated type throws here, before the fog is switched on and _initialised is set, so a bad
    // table leaves the global fog switch as it was.
    for (const CleanMesh& m : _cleanMeshes)
        if (!_meshTypeToMesh.emplace(m.MeshType, m.Mesh).second)
            throw platform::ArgumentException(std::string("Clean mesh ") + CleanMeshTypeName(m.MeshType) + " is listed twice");
    FogOfWarPass::Enabled = true;
    _initialised = true;
    TerrainMaskResources::TerrainMatrix = glm::scale(glm::mat4(1.0f), glm::vec3(_mapSize));
    for (ScenePropsObject* prop : _cleanProps) {
        if (!prop) continue;
        // The enlarged radius picks the shape, but SetClearMesh gets the extra alone because it
        // adds the prop's radius itself. Radius 4 with 1.5 extra gives 5.5, hence Circle16 at size
        // 5.5.
        float radius = prop->Radius() + _propsCleanAreaExtraAdd;
        prop->SetClearMesh(MeshOf(CleanCircleMeshType(radius)), _propsCleanAreaExtraAdd);
        // Has to follow SetClearMesh, so that the offsets land on the mesh just assigned.
        prop->RandomizeClearMeshShape(_cleanMeshesRandomizeFactor);
    }
    if (_processAggregator) _processAggregator->RegisterCoroutine(EmitCleanEffects(), 0);
}

void SceneEnvironmentView::OnDestroy() {
    // The fog switch is global, so a view that did not get far enough in Init to turn it on leaves
    // it alone.
    if (_initialised) FogOfWarPass::Enabled = false;
    if (_processAggregator) _processAggregator->Uninit();
}

// The limits belong to the larger shape: exactly 3 gives Octagon, 5 gives Circle16 and 15 gives
// Circle32.
CleanMeshType SceneEnvironmentView::CleanCircleMeshType(float radius) const {
    if (radius < 3.0f) return CleanMeshType::Hexagon;
    if (radius < 5.0f) return CleanMeshType::Octagon;
    if (radius < 15.0f) return CleanMeshType::Circle16;
    return CleanMeshType::Circle32;
}

// The reference points into the table and holds until Init clears it. A type that was not listed
// in _cleanMeshes throws.
const platform::MeshPtr& SceneEnvironmentView::MeshOf(CleanMeshType type) const {
    auto it = _meshTypeToMesh.find(type);
    if (it == _meshTypeToMesh.end())
        throw platform::KeyNotFoundException(std::string("No clean mesh ") + CleanMeshTypeName(type));
    return it->second;
}

// The mean is taken over templates, not groups, and the starting count of 1 pulls it down: one
// group of radius 2 with three templates gives 6 / 4 = 1.5. With no templates the result is just
// the extra margin, and there is no division by zero.
float SceneEnvironmentView::AverageCleanRadius() const {
    float sum = 0.0f;
    int count = 1;  // the leading 0
    for (const ScenePropsList& group : _cleanPropsSettings)
        for (size_t i = 0; i < group.Props.size(); ++i) {
            sum += group.Radius;
            ++count;
        }
    return sum / static_cast<float>(count) + _propsCleanAreaExtraAdd;
}

// Groups without templates are skipped because the generator places nothing for them.
float SceneEnvironmentView::MaxCleanRadius() const {
    float best = 0.0f;
    for (const ScenePropsList& group : _cleanPropsSettings)
        if (!group.Props.empty()) best = std::max(best, group.Radius);
    return best + _propsCleanAreaExtraAdd;
}

// Hands out the first inactive entry, which may be the template itself, or clones the template
// when all are in use. A reused entry comes back still inactive: the caller must place and
// activate it before asking again, or the same entry is returned twice. This class does not switch
// clear patches off again, so that pool grows with the cleared area, while the fog pool is
// recycled.
platform::MeshRenderer* SceneEnvironmentView::FromPool(std::vector<platform::MeshRenderer*>& pool, platform::Transform* container,
                                                       const platform::MeshPtr& mesh, bool randomize) {
    if (pool.empty() || !pool.front())
        throw platform::InvalidOperationException("A patch pool needs its template entry");
    platform::MeshRenderer* entry = nullptr;
    for (platform::MeshRenderer* r : pool)
        if (r && !r->gameObject().activeSelf()) {
            entry = r;
            break;
        }
    if (!entry) {
        entry = CloneEntry(*pool.front(), container);
        pool.push_back(entry);
    }
    // A reused entry may still carry another shape, so the mesh is set each time, and before the
    // randomizing that changes it.
    entry->SetSharedMesh(mesh);
    if (randomize) RandomizeMesh(*entry, _cleanMeshesRandomizeFactor);
    return entry;
}

// Dirty props are hidden over a wider circle than the one in which clean props appear, which
// leaves room for the clean ones. With radius 4 and an average of 1.5, a prop of radius 1 is
// hidden up to about 6.5 from the centre if dirty, but shown only up to about 5 if clean. Props
// already in the wanted state are skipped, so overlapping circles do no harm.
void SceneEnvironmentView::ClearCircle(glm::vec3 position, float radius, bool animate) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // radii.
    if (!(radius > std::numeric_limits<float>::min())) return;
    const glm::vec2 p = Flat(position);
    const float average = AverageCleanRadius();
    for (ScenePropsObject* prop : _dirtyProps)
        if (prop && prop->IsActive() && geometry::CirclesTouch(Flat(prop->Position()), prop->Radius(), p, average + radius))
            prop->gameObject().SetActive(false);
    for (ScenePropsObject* prop : _cleanProps)
        if (prop && !prop->IsActive() && geometry::CirclesTouch(Flat(prop->Position()), prop->Radius(), p, radius))
            EnableCleanProp(*prop, animate);
    CleanMeshType type = CleanCircleMeshType(radius);
    platform::MeshRenderer* patch = FromPool(_clearRenderersPool, _containerClearRenderers, MeshOf(type), true);
    platform::Transform& t = patch->transform();
    t.SetPosition({p.x, 0.0f, p.y});
    // Radius 4 with a factor of 0.1 gives a scale of 4.2. The random offsets are in mesh units, so
    // this scale enlarges them as well.
    t.SetLocalScale(glm::vec3(radius + 2.0f * _cleanMeshesRandomizeFactor));
    patch->gameObject().SetName(CleanMeshTypeName(type));
    patch->gameObject().SetActive(true);
}

// The cleared area is a rectangle around the segment, made by pushing both ends sideways by o.
// From (0, 0) to (10, 0) with half width 2, n is (0, 1) and the corners are (0, -2), (0, 2), (10,
// 2) and (10, -2). As in ClearCircle, dirty props are tested against a wider shape than clean
// ones.
void SceneEnvironmentView::ClearLine(glm::vec3 from, glm::vec3 to, float halfWidth, bool animate) {
    const glm::vec2 a = Flat(from), b = Flat(to);
    const float length = glm::distance(a, b);
    if (!(length > std::numeric_limits<float>::min())) return;
    // For a tiny length the sideways vector is zero and the rectangle shrinks to the segment
    // itself, instead of resting on a badly rounded direction.
    glm::vec2 n = length > 1e-5f ? glm::vec2(-(b.y - a.y), b.x - a.x) / length : glm::vec2(0.0f);
    glm::vec2 o = (AverageCleanRadius() + halfWidth) * n;
    for (ScenePropsObject* prop : _dirtyProps)
        if (prop && prop->IsActive() &&
            geometry::CircleTouchesRectangle(Flat(prop->Position()), prop->Radius(), a - o, a + o, b + o, b - o))
            prop->gameObject().SetActive(false);
    // From here on the rectangle has the strip's own width, without the average prop radius.
    o = halfWidth * n;
    for (ScenePropsObject* prop : _cleanProps)
        if (prop && !prop->IsActive() &&
            geometry::CircleTouchesRectangle(Flat(prop->Position()), prop->Radius(), a - o, a + o, b + o, b - o))
            EnableCleanProp(*prop, animate);

    platform::MeshRenderer* strip = FromPool(_clearRenderersPool, _containerClearRenderers, MeshOf(CleanMeshType::Quad), false);
    platform::Transform& t = strip->transform();
    // The strip's length runs along its local z, so the angle is measured from +z towards +x: a
    // line along +x gives 90 degrees.
    float yaw = glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
    t.SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    strip->gameObject().SetName("Quad");
    strip->gameObject().SetActive(true);
    const glm::vec3 middle = (from + to) * 0.5f;
    // Full width on x, and a little more than the full length on z: distance 10 with half width 2
    // gives (4, 1, 10.5). Unlike the prop tests, the middle and the distance use the heights too.
    const glm::vec3 scale(2.0f * halfWidth, 1.0f, glm::distance(from, to) + 0.25f * halfWidth);
    // The animated strip starts at `to` with no length, so the caller's choice of `to` decides
    // from which end it grows.
    if (animate && _processAggregator) {
        t.SetPosition(to);
        t.SetLocalScale({scale.x, 1.0f, 0.0f});
        _processAggregator->RegisterCoroutine(GrowStrip(&t, middle, scale));
    } else {
        t.SetPosition(middle);
        t.SetLocalScale(scale);
    }
}

// Moving to the middle while stretching keeps the end at `to` in place as the other end runs out
// to `from`. This holds because both tweens share one duration and one ease; change them together.
// Waiting for the scale alone is enough for the same reason.
Core::Client::Routine SceneEnvironmentView::GrowStrip(platform::Transform* transform, glm::vec3 middle, glm::vec3 scale) {
    namespace tween = platform::tween;
    tween::DOMove(*transform, middle, 0.3f)->SetEase(tween::Ease::InOutSine);
    auto grow = tween::DOScale(*transform, scale, 0.3f);
    grow->SetEase(tween::Ease::InOutSine);
    co_yield grow->WaitForCompletion();
}

void SceneEnvironmentView::EnableCleanProp(ScenePropsObject& prop, bool animate) {
    platform::Transform& t = prop.transform();
    if (animate && _processAggregator) {
        // A prop already growing keeps its tween (and its true scale): it is only shown.
        if (!platform::tween::Tweens::IsTweening(&t)) {
            // The true scale is read before it is zeroed, since GrowProp needs it as its target.
            // Zeroing comes before the activation below, so the prop does not show at full size
            // first.
            glm::vec3 scale = t.localScale();
            t.SetLocalScale(glm::vec3(0.0f));
            _processAggregator->RegisterCoroutine(GrowProp(&t, scale));
        }
    }
    prop.gameObject().SetActive(true);
}

Core::Client::Routine SceneEnvironmentView::GrowProp(platform::Transform* transform, glm::vec3 scale) {
    namespace tween = platform::tween;
    auto grow = tween::DOScale(*transform, scale, 0.5f);
    // The transform serves as the id, the same key that EnableCleanProp gives to IsTweening and
    // ScenePropsObject::OnDestroy gives to Kill.
    grow->SetEase(tween::Ease::InOutElastic)->SetId(transform);
    co_yield grow->WaitForCompletion();
}

// The clear area reaches past the given radius by 6 plus the largest clean prop, and is at least
// 15. Radius 30 with a largest clean radius of 2 gives r = 38 and an outer circle of 48, which
// goes to both the global shader vector and the Circle32 mesh.
void SceneEnvironmentView::SetupFogOfWar(glm::vec2 center, float radius, const std::vector<glm::vec2>& buildings) {
    const float m = MaxCleanRadius();
    const float r = std::max(radius + 6.0f + m, 15.0f);
    platform::Shader::SetGlobalVector(FowCircle(), {center.x, center.y, r + 10.0f, 0.0f});
    // All entries go back to the pool first, so a rebuild reuses them instead of piling new meshes
    // on the old ones.
    for (platform::MeshRenderer* entry : _fowRenderersPool)
        if (entry) entry->gameObject().SetActive(false);
    auto place = [&](CleanMeshType type, glm::vec2 at, float scale) {
        platform::MeshRenderer* entry = FromPool(_fowRenderersPool, _containerFowRenderers, MeshOf(type), false);
        entry->transform().SetPosition({at.x, 0.0f, at.y});
        entry->transform().SetLocalScale(glm::vec3(scale));
        entry->gameObject().SetActive(true);
    };
    place(CleanMeshType::Circle32, center, r + 10.0f);
    place(CleanMeshType::Octagon, center, r);
    // A hexagon of size 6 covers a point closer than 6 to the edge of r: with r = 38, those more
    // than 32 from the centre. Points within `radius` stay below that limit as long as the largest
    // clean radius is not negative.
    for (glm::vec2 q : buildings)
        if (glm::distance(q, center) > r - 6.0f) place(CleanMeshType::Hexagon, q, 6.0f);
}

void SceneEnvironmentView::ShowCreateEffect(glm::vec3 position) {
    if (_effectsCreatePool.empty()) return;
    platform::ParticleSystem* effect = nullptr;
    for (platform::ParticleSystem* e : _effectsCreatePool)
        if (e && !e->isPlaying()) {
            effect = e;
            break;
        }
    if (!effect) {
        // All effects are busy, so the one with the lowest time() is taken over. The sort reorders
        // the pool itself, and equal times keep their order.
        std::stable_sort(_effectsCreatePool.begin(), _effectsCreatePool.end(),
                         [](const platform::ParticleSystem* x, const platform::ParticleSystem* y) { return x->time() < y->time(); });
        effect = _effectsCreatePool.front();
    }
    if (!effect) return;
    effect->transform().SetPosition(position);
    effect->Simulate(0.0f, true, true);
    effect->Play(true);
}

// An endless routine that moves the single clean effect to a random patch in view every two
// seconds. The list is rebuilt each round because patches may be added or leave the view during
// the wait. With none in view the effect stays where it was.
Core::Client::Routine SceneEnvironmentView::EmitCleanEffects() {
    co_yield Core::Client::CoroutineSystemWaitForSeconds(2.0f);
    std::vector<platform::MeshRenderer*> visible;
    for (;;) {
        visible.clear();
        for (platform::MeshRenderer* r : _clearRenderersPool)
            if (r && r->gameObject().activeInHierarchy() && r->isVisible()) visible.push_back(r);
        if (_effectsClean && !visible.empty()) {
            platform::MeshRenderer* pick =
                visible[static_cast<size_t>(platform::Random::Shared().Range(0, static_cast<int>(visible.size())))];
            _effectsClean->transform().SetPosition(pick->transform().position());
            _effectsClean->transform().SetRotation(pick->transform().rotation());
        }
        co_yield Core::Client::CoroutineSystemWaitForSeconds(2.0f);
    }
}

// --- the generator -------------------------------------------------------------------

void SceneEnvironmentView::FillProps(platform::IRandom& random) {
    // Without this a second fill would add its props on top of the first.
    ClearProps();
    // Both fills draw from the same generator, so swapping them would change the layout that a
    // given seed yields.
    Fill(_containerDirtyProps, _dirtyPropsSettings, _dirtyProps, random);
    Fill(_containerCleanProps, _cleanPropsSettings, _cleanProps, random);
    // A clean prop brings its clean patch (drawn like the other patches).
    const platform::MeshRenderer* patch = _clearRenderersPool.empty() ? nullptr : _clearRenderersPool.front();
    for (ScenePropsObject* prop : _cleanProps) {
        // This gives the prop a renderer only; Init chooses the fitting mesh and scale later, so
        // it has to run after the props are filled in. Without a template entry in the pool the
        // props get no patch.
        if (patch && !prop->clearMesh()) {
            auto go = platform::GameObject::Create("ClearMesh", &prop->transform());
            go->SetLayer(patch->gameObject().layer());
            prop->SetClearMeshRenderer(go->AddComponent<platform::MeshRenderer>(patch->sharedMesh(), patch->sharedMaterial()));
        }
        prop->gameObject().SetActive(false);
    }
}

// The groups are taken by value because they are sorted here, and the settings should keep their
// order.
void SceneEnvironmentView::Fill(platform::Transform* container, std::vector<ScenePropsList> groups,
                                std::vector<ScenePropsObject*>& out, platform::IRandom& random) {
    double reserve = 0.0;
    for (const ScenePropsList& g : groups) reserve += std::pow(static_cast<double>(_mapSize * g.PropsDensity), 2.0);
    out.reserve(static_cast<size_t>(std::max(reserve, 0.0)));
    // Denser groups are placed first, and equal densities keep their listed order. The order also
    // decides which group gets which random draws.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const ScenePropsList& x, const ScenePropsList& y) { return x.PropsDensity > y.PropsDensity; });
    const glm::vec3 origin = transform().position();
    platform::ModelLibrary& models = platform::ModelLibrary::Shared();
    struct Footprint {
        glm::vec2 Centre;
        float Radius;
    };
    std::vector<Footprint> avoidedFootprints;
    for (const ScenePropsList& group : groups) {
        if (group.Props.empty() || !(group.PropsDensity > 0.0f)) continue;
        // Density is turned into a square cell size: 0.1 on a map of 160 gives cells of 10, 16 per
        // side and 256 in all. A density below one prop per map side gives n = 0 and the group is
        // skipped.
        const float s = 1.0f / group.PropsDensity;
        const int n = static_cast<int>(std::floor(_mapSize / s));
        if (n <= 0) continue;
        // The avoided footprints stand still while the grid is filled: their world positions
        // are taken once, not once per cell (each walks the transform chain).
        avoidedFootprints.clear();
        for (ScenePropsObject* avoided : group.AvoidedObjects)
            if (avoided) avoidedFootprints.push_back({Flat(avoided->Position()), avoided->Radius()});
        for (int row = 0; row < n; ++row)
            for (int column = 0; column < n; ++column) {
                // The template and the offset are drawn before the blocking test, while rotation
                // and scale are drawn after it. A blocked cell therefore uses fewer draws, and
                // moving an avoided object changes the cells that follow.
                const std::string& name = group.Props[static_cast<size_t>(random.Range(0, static_cast<int>(group.Props.size())))];
                glm::vec2 u = RandomInsideUnitCircle(random);
                // The cell's centre plus at most half a cell of jitter, so a prop's centre stays
                // in its own cell. With cells of 10 on a map of 160 around the origin, the first
                // cell gives x = -75 and z = 75, give or take 5. Rows run towards -z.
                glm::vec3 at(origin.x - _mapSize / 2 + s / 2 + s * static_cast<float>(column) + s / 2 * u.x, origin.y + group.YOffset,
                             origin.z + _mapSize / 2 - s / 2 - s * static_cast<float>(row) + s / 2 * u.y);
                bool blocked = false;
                for (const Footprint& avoided : avoidedFootprints)
                    if (geometry::CirclesTouch({at.x, at.z}, group.Radius, avoided.Centre, avoided.Radius)) {
                        blocked = true;
                        break;
                    }
                if (blocked) continue;
                glm::quat rotation;
                // The centre meant here is the world origin, not this object's position: a prop at
                // (-10, 0) is turned by 90 degrees to face +x. Right at the origin there is no
                // direction to face, so a random angle is used.
                if (group.LookAtCenter && glm::length(glm::vec2(at.x, at.z)) > 1e-4f)
                    rotation = glm::angleAxis(std::atan2(-at.x, -at.z), glm::vec3(0, 1, 0));
                else
                    rotation = glm::angleAxis(glm::radians(static_cast<float>(random.Range(0, 360))), glm::vec3(0, 1, 0));
                auto go = platform::GameObject::Create(name, container);
                go->SetLayer(platform::Layers::Props);
                // A name unknown to the library still yields an object with a footprint, just
                // without a model.
                if (models.Has(name)) models.BuildInto(name, *go);
                go->transform().SetPosition(at);
                go->transform().SetRotation(rotation);
                // Linear between the two limits: limits of 0.8 and 1.2 with a draw of 0.5 give
                // 1.0. The footprint radius below is not scaled along with it.
                float scale = group.MinMaxScale.x + (group.MinMaxScale.y - group.MinMaxScale.x) * RandomUnit(random);
                go->transform().SetLocalScale(glm::vec3(scale));
                out.push_back(go->AddComponent<ScenePropsObject>(group.Radius));
            }
    }
    out.shrink_to_fit();
}

void SceneEnvironmentView::ClearProps() {
    for (auto* list : {&_cleanProps, &_dirtyProps}) {
        for (ScenePropsObject* prop : *list)
            if (prop && !prop->gameObject().IsDestroyed()) platform::GameObject::Destroy(&prop->gameObject());
        list->clear();
    }
    // Also removes children that are in neither list. The loop ends only because Destroy lowers
    // childCount straight away.
    for (platform::Transform* container : {_containerCleanProps, _containerDirtyProps}) {
        if (!container) continue;
        while (container->childCount() > 0) platform::GameObject::Destroy(&container->GetChild(0).gameObject());
    }
}

// --- baked colours ---------------------------------------------------------------------

int SceneBakedPropsHelper::SelectedColor() {
    static const int id = platform::Shader::PropertyToID("_SelectedColor");
    return id;
}

void SceneBakedPropsHelper::Start() {
    if (!_renderer || _colors.empty()) return;
    const glm::vec4& color = _colors[static_cast<size_t>(platform::Random::Shared().Range(0, static_cast<int>(_colors.size())))];
    platform::MaterialPropertyBlock block;
    // SetPropertyBlock is given a whole block, so the current one is copied first to carry over
    // its other properties.
    if (const platform::MaterialPropertyBlock* current = _renderer->propertyBlock()) block = *current;
    block.SetColor("_SelectedColor", color);
    _renderer->SetPropertyBlock(block);
}

} // namespace Game
