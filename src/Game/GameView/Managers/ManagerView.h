#pragma once
// The figure of a manager employed at a mining point: it strolls between the point's walk
// spots on the navigation mesh, stops, turns to the spot's rotation, shows an emoji and
// waits before walking on. A freshly assigned manager first faces the camera and plays
// its presentation; the stroll then starts 5 s later. The timings come from the managers'
// view behaviour of the design data (defaults when the data has none).
//   figure->AddComponent<ManagerView>()->Init(nullptr, walkPoints, showPurchaseEffect);
#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Managers/ManagersDef.h"
#include "Game/GameCamera/IWorldSpaceInteractive.h"
#include "Navigation/NavMesh.h"
#include "Random/Random.h"
#include "Scene/GameObject.h"

namespace platform {
class Animator;
}

namespace Game {

class ManagerView : public platform::Component, public IWorldSpaceInteractive {
public:
    static constexpr const char* AnimationStatePresentation = "Manager_presentation";
    static constexpr const char* AnimatorIsWalking = "IsWalking";
    static constexpr float PurchaseEffectDelay = 5.0f;
    // A spot is reached within about 0.28 units.
    static constexpr float ArrivalDistanceSquared = 0.08f;
    static constexpr float TurnDuration = 1.0f;
    // The pose that faces the game camera.
    static constexpr float ToCameraYawDegrees = 135.0f;

    // Used when the design data has no view behaviour.
    static const Definitions::Managers::ManagersViewBehaviourDef& DefaultViewBehaviour();

    // The figure's random draws (tests replay them).
    explicit ManagerView(platform::IRandom* random = nullptr) : _random(random) {}

    void Init(std::function<void()> onClick, std::vector<platform::Transform*> walkPoints, bool showPurchaseEffect);
    void PlayAppearAnimationAndEffect();

    platform::Transform& Transform() const override { return transform(); }
    int Priority() const override { return 0; }
    void NotifyClicked(const glm::vec3& point) override;
    // Without a callback a tap on the figure reaches what lies behind it.
    bool AcceptsTap() const override { return static_cast<bool>(_onClick); }

    Core::Client::GameEvent<> OnShowEmoji;
    Core::Client::GameEvent<> OnHideEmoji;

    int CurrentWalkPointIndex() const { return _currentWalkPoint; }
    const Definitions::Managers::ManagersViewBehaviourDef& ViewBehaviour() const { return *_viewBehaviourDef; }

protected:
    void OnDestroy() override;

private:
    Core::Client::Routine Stroll(float startDelay);
    int PickNextWalkPoint();
    float RandomStay();
    platform::IRandom& Random() { return _random ? *_random : platform::Random::Shared(); }

    std::function<void()> _onClick;
    std::vector<platform::Transform*> _walkPoints;
    const Definitions::Managers::ManagersViewBehaviourDef* _viewBehaviourDef = nullptr;
    platform::NavMeshAgent* _navMeshAgent = nullptr;
    platform::Animator* _animator = nullptr;
    platform::IRandom* _random = nullptr;
    int _currentWalkPoint = 0;

    AppSystems::GameContext* _gameContext = nullptr;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    DRAVOLT_INJECT(_gameContext, _processAggregator)
};

} // namespace Game
