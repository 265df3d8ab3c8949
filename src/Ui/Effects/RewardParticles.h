#pragma once
// A burst of particles that flies from where a reward came from to the counter receiving it:
// one template per currency, and one for production resources whose particles show the
// models of the largest amounts.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "Ui/Base/WidgetGameBase.h"

namespace AppSystems {
class GameContext;
}
namespace Core::Client {
class ResourceManager;
}
namespace platform {
class ParticleSystem;
}

namespace Ui {

// The flight both particle widgets share.
class WidgetRewardParticlesBase : public WidgetGameBase {
public:
    static constexpr float FlightShare = 0.9f;  // of the particles' lifetime
    static constexpr float MoveStretch = 1.05f; // the move ends a little after the turn

    // The effect the template names ("Effects/<name>"), made once per clone.
    std::string _effect;

    void CustomCreate() override;
    // From the widget's position to targetPos; a flight still running jumps to its end.
    void PlayReceiveRewardEffects(const glm::vec3& targetPos);
    platform::ParticleSystem* RewardParticles() const { return _rewardParticles; }

protected:
    platform::ParticleSystem* _rewardParticles = nullptr;

private:
    Core::Client::Routine StartFlight(glm::vec3 targetPos, float angle, float duration);
};

class WidgetRewardCurrencyParticles : public WidgetRewardParticlesBase {
public:
    void BuildView() {}
};

class WidgetRewardResourcesParticles : public WidgetRewardParticlesBase {
public:
    static constexpr size_t MaxModels = 4;

    // The resources whose models the particles show: at most four with a model template,
    // the largest amounts, smallest first. Equal amounts are all kept (in dictionary order)
    // until four are chosen, so a tie never fails the effect.
    static std::vector<std::string> ChooseModels(const std::vector<std::pair<std::string, double>>& resources,
                                                 const std::function<bool(const std::string&)>& hasModel);

    void InjectViewFields(const AppSystems::LifetimeScope& scope) override;
    void BuildView(const std::vector<std::pair<std::string, double>>& resources);
    // The particle meshes now shown.
    const std::vector<std::string>& Meshes() const { return _meshes; }

private:
    std::shared_ptr<AppSystems::GameContext> _gameContext;
    std::shared_ptr<Core::Client::ResourceManager> _resources;
    std::vector<std::string> _meshes;
};

} // namespace Ui
