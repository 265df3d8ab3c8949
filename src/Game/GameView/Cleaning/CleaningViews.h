#pragma once
// The cleaning points of the level, the cleaning factory and its robots as the cleaning
// logic's saved state shows them: the trash on each point (a clean point cannot be
// tapped), the factory once it is built, and one robot per saved robot driving over the
// walkable ground between its parking spot and the point it cleans.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Game/Features/Cleaning/Data/CleaningData.h"
#include "Game/GameCamera/WorldSpaceInteractive.h"
#include "Scene/GameObject.h"

namespace platform {
class Animator;
class NavMeshAgent;
}

namespace Game {

class ScenePropsObject;

class CleaningPointView : public platform::Component {
public:
    struct Settings {
        int Index = 0;
        bool AlwaysAvailable = false;
        Game::WorldSpaceInteractive* WorldSpaceInteractive = nullptr;
        platform::GameObject* GoDirty = nullptr;
        platform::GameObject* GoWaitForReward = nullptr;
        platform::GameObject* GoNotClean = nullptr;
    };
    void Setup(Settings settings) { _settings = settings; }

    void Init(std::function<void(int)> onClick);
    void SetTrashState(CleaningPointState state);
    void OnClick();

    Game::WorldSpaceInteractive* Interactive() const { return _settings.WorldSpaceInteractive; }
    int Index() const { return _settings.Index; }
    bool AlwaysAvailable() const { return _settings.AlwaysAvailable; }

private:
    Settings _settings;
    std::function<void(int)> _onClick;
};

class CleaningFactoryView : public platform::Component {
public:
    struct Settings {
        Game::WorldSpaceInteractive* WorldSpaceInteractive = nullptr;
        std::vector<platform::Transform*> PivotsBots;
        platform::GameObject* GoView = nullptr;
        ScenePropsObject* Props = nullptr;
    };
    void Setup(Settings settings) { _settings = std::move(settings); }

    void Init(std::function<void()> onClick);
    void Uninit();
    void SetActiveState(bool active);
    // The parking spot of a robot index; beyond the authored spots a spot is made next to
    // the last ones (and kept), so a robot never goes without one.
    platform::Transform* GetPivotBot(int index);

    Game::WorldSpaceInteractive* Interactive() const { return _settings.WorldSpaceInteractive; }
    ScenePropsObject* Props() const { return _settings.Props; }
    const std::vector<platform::Transform*>& PivotsBots() const { return _settings.PivotsBots; }

protected:
    void OnDestroy() override { Uninit(); }

private:
    Settings _settings;
    std::function<void()> _onClick;
    void* _tutorialContainer = nullptr;
};

class CleaningBotView : public platform::Component {
public:
    static constexpr float ArrivalDistance = 0.2f;
    static constexpr float VelocityEpsilonSquared = 1e-10f;
    static constexpr float DestinationCheckSeconds = 0.5f;
    static constexpr float FacingToleranceDegrees = 2.0f;
    static constexpr float TurnDegreesPerSecond = 100.0f;
    static constexpr float NavMeshSampleDistance = 25.0f;

    void Init(int botIndex);
    // Drives to the target; arrival within 0.2 units reports at once without turning.
    void MoveTo(platform::Transform* target, bool pickTargetRotation, std::function<void()> onComplete);
    void SetPositionAndLookAt(const glm::vec3& position);
    void SetWorking(bool working);

    int BotIndex() const { return _botIndex; }
    bool IsDriving() const { return static_cast<bool>(_currentRoutine) && !_currentRoutine->IsCompleted(); }
    // The robot index.
    Core::Client::GameEvent<int> OnDestinationReached;

private:
    Core::Client::Routine Drive(platform::Transform* target, bool pickTargetRotation, std::function<void()> onComplete);
    void ReachDestination();
    bool Stopped() const;

    int _botIndex = -1;
    platform::NavMeshAgent* _nma = nullptr;
    platform::Animator* _animator = nullptr;
    Core::Client::CoroutineProcessorPtr _currentRoutine;
    int _isMoving = 0;
    int _isWorking = 0;

    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    DRAVOLT_INJECT(_processAggregator)
};

} // namespace Game
