/*
 * Plays a burst of particles that turns towards a target and flies there, using models of the
 * received resources where a list is given. CustomCreate makes the particle system, and the
 * resource widget's BuildView then chooses models and hands over their mesh names.
 * PlayReceiveRewardEffects restarts the system and tweens its transform, while the widget itself
 * stays at the start. Without a particle system, playing does nothing.
 */
#include "Ui/Effects/RewardParticles.h"

#include <algorithm>
#include <cmath>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "Log/Log.h"
#include "Particles/ParticleArt.h"
#include "Particles/ParticleSystem.h"
#include "Render/World/Mesh.h"
#include "Render/World/Renderer.h"
#include "Tween/Tween.h"
#include "Scene/Templates.h"

namespace Ui {
namespace {

// The model's mesh as a particle mesh of unit size, registered once under the template's name.
std::string ParticleMeshOf(const std::string& templateName, const platform::Mesh& mesh) {
    const std::string name = "ResourceModel_" + templateName;
    // The name is the cache key, so a mesh that changes later under the same template name isn't
    // converted again.
    if (platform::ParticleArt::FindMesh(name)) return name;
    const auto& vertices = mesh.vertices();
    const auto& colors = mesh.colors();
    const auto& indices = mesh.triangles();
    glm::vec3 lo(0.0f), hi(0.0f);
    // The box starts at a real vertex; starting at zero would wrongly include the origin for a
    // model that lies away from it.
    if (!vertices.empty()) lo = hi = vertices.front();
    for (const auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    const glm::vec3 centre = (lo + hi) * 0.5f;
    // The longest side sets one scale for all axes, which keeps the proportions. A 2 x 4 x 1 box
    // has extent 4 and becomes 0.5 x 1 x 0.25 around the origin. The tiny floor prevents division
    // by zero when all points coincide.
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1e-6f});
    platform::ParticleMesh particleMesh;
    particleMesh.name = name;
    // Leftover indices that don't fill a triangle are ignored: 7 indices give 2 triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        platform::ParticleMeshTriangle triangle;
        bool inside = true;
        for (size_t k = 0; k < 3; ++k) {
            const std::uint32_t index = indices[i + k];
            // One index out of range drops the whole triangle.
            if (index >= vertices.size()) {
                inside = false;
                break;
            }
            triangle.points[k] = (vertices[index] - centre) / extent;
        }
        if (!inside) continue;
        const std::uint32_t first = indices[i];
        // Each triangle has one flat colour, taken from its first corner; without vertex colours
        // it keeps the default.
        if (first < colors.size()) triangle.color = glm::vec3(colors[first]);
        particleMesh.triangles.push_back(triangle);
    }
    platform::ParticleArt::RegisterMesh(std::move(particleMesh));
    return name;
}

} // namespace

void WidgetRewardParticlesBase::CustomCreate() {
    WidgetGameBase::CustomCreate();
    if (!_effect.empty()) _rewardParticles = platform::ParticleSystem::Create(_effect, &transform());
}

void WidgetRewardParticlesBase::PlayReceiveRewardEffects(const glm::vec3& targetPos) {
    if (!_rewardParticles) return;
    const glm::vec3 start = transform().position();
    // Must come before the reset below. Completing the old tweens afterwards would throw the
    // particles to the previous target.
    platform::tween::Tweens::Complete(this);
    auto& particles = _rewardParticles->transform();
    particles.SetPosition(start);
    particles.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _rewardParticles->Simulate(0.0f, true, true);
    _rewardParticles->Play(true);
    // The 90 degrees are taken off because the effect points up at rotation 0. A target straight
    // above gives 90 - 90 = 0, and one to the right gives 0 - 90 = -90.
    const float angle = glm::degrees(std::atan2(targetPos.y - start.y, targetPos.x - start.x)) - 90.0f;
    // A lifetime of 2 at speed 2 lasts 1 second, so the turn takes 0.9 s and the move 0.945 s,
    // both ending before the particles expire.
    const float duration = _rewardParticles->startLifetime() / _rewardParticles->simulationSpeed() * FlightShare;
    _processAggregator->RegisterCoroutine(StartFlight(targetPos, angle, duration), Core::Client::CoroutineOrder::Default);
}

// The target is taken by value because the coroutine may run after the caller's reference is gone.
Core::Client::Routine WidgetRewardParticlesBase::StartFlight(glm::vec3 targetPos, float angle, float duration) {
    auto& particles = _rewardParticles->transform();
    // The turn is fast at first and the move slow at first, so the burst faces the target before
    // it speeds up. The id lets a later play call find both tweens.
    platform::tween::DORotate(particles, glm::vec3(0.0f, 0.0f, angle), duration)->SetEase(platform::tween::Ease::OutExpo)->SetId(this);
    platform::tween::DOMove(particles, targetPos, duration * MoveStretch)->SetEase(platform::tween::Ease::InExpo)->SetId(this);
    co_return;
}

std::vector<std::string> WidgetRewardResourcesParticles::ChooseModels(const std::vector<std::pair<std::string, double>>& resources,
                                                                      const std::function<bool(const std::string&)>& hasModel) {
    // Four placeholders to beat, kept sorted by amount; an entry equal to another goes after
    // it, so ties stay in dictionary order instead of colliding.
    std::vector<std::pair<double, std::string>> chosen = {{-0.04, ""}, {-0.03, ""}, {-0.02, ""}, {-0.01, ""}};
    for (const auto& [id, amount] : resources) {
        // Written as negated comparisons so that NaN is skipped too. The strict test against the
        // smallest kept amount refuses a late tie once four are chosen.
        if (!(amount > 0.0) || !(amount > chosen.front().first) || !hasModel(id)) continue;
        // The smallest entry makes room, so the size stays at four. Amounts 5, 9, 5, 2 fill the
        // list as 2, 5, 5, 9; a following 7 drops the 2 and leaves 5, 5, 7, 9.
        chosen.erase(chosen.begin());
        auto at = std::upper_bound(chosen.begin(), chosen.end(), amount,
                                   [](double value, const std::pair<double, std::string>& e) { return value < e.first; });
        chosen.insert(at, {amount, id});
    }
    std::vector<std::string> ids;
    // Placeholders not replaced are negative and drop out here, so the result can be shorter than
    // four or empty.
    for (const auto& [amount, id] : chosen)
        if (amount >= 0.0) ids.push_back(id);
    return ids;
}

void WidgetRewardResourcesParticles::InjectViewFields(const AppSystems::LifetimeScope& scope) {
    WidgetRewardParticlesBase::InjectViewFields(scope);
    _gameContext = scope.Resolve<AppSystems::GameContext>();
    _resources = scope.Resolve<Core::Client::ResourceManager>();
}

void WidgetRewardResourcesParticles::BuildView(const std::vector<std::pair<std::string, double>>& resources) {
    const auto& defs = _gameContext->Defs->Resources->Resources;
    auto templateOf = [&defs](const std::string& id) -> std::string {
        // An unknown id gives an empty template name, which the filter below treats as having no
        // model.
        const auto* def = defs.TryGet(id);
        return def ? def->Template : std::string();
    };
    _meshes.clear();
    for (const std::string& id : ChooseModels(resources, [&](const std::string& id) { return !templateOf(id).empty(); })) {
        const std::string templateName = templateOf(id);
        auto model = _resources->LoadResourcePreloaded<platform::GameObject>(templateName);
        auto* renderer = model ? model->GetComponentInChildren<platform::MeshRenderer>() : nullptr;
        if (!renderer || !renderer->sharedMesh()) {
            // A template without a mesh shows nothing rather than an empty slot.
            platform::Log::ForContext<WidgetRewardResourcesParticles>().Warning("Model {template} has no mesh", templateName);
            continue;
        }
        _meshes.push_back(ParticleMeshOf(templateName, *renderer->sharedMesh()));
    }
    // The mesh names are kept even without a particle system, so Meshes() still reports them.
    if (!_rewardParticles) return;
    _rewardParticles->SetRenderMode(platform::ParticleRenderMode::Mesh);
    _rewardParticles->SetMeshes(_meshes);
}

} // namespace Ui
