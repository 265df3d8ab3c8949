#pragma once
// Starts a game session: LoadGame loads "GameScene", creates the session-wide logic
// managers in their fixed order, binds them in one child scope and initialises them
// in order, then lets LevelLogicInitializer compose the level, reports the session
// start and raises the loaded events. The session is composed once per start of the
// application; Uninit shuts the level down (the session-wide managers have no
// shut-down step and no scope is disposed here: a restart drops the whole graph).
// Nothing is caught: an error ends the routine where it happened and no loaded event
// is raised.
#include <memory>
#include <vector>

#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Loader/GameLoadServices.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Game/GameLevel/LevelLogicInitializer.h"
#include "Game/GameLevel/ScopeBinding.h"
#include "Game/GameState/IGlobalLogicManager.h"

namespace Game {

class GameStateController : public Core::Client::BaseManager, public AppSystems::IGameStateLoader {
public:
    GameStateController() = default;
    ~GameStateController() override;

    // Run by the last task of the loading pipeline.
    Core::Client::Routine LoadGame() override;

    // Appends the manager and binds it in the session scope under its class T and
    // under each interface I.
    template <class T, class... I>
    std::shared_ptr<T> RegisterAndBindGlobalLogicManager(std::shared_ptr<T> globalLogicManager) {
        _globalLogicManagers.push_back(globalLogicManager);
        Bind<T, I...>(globalLogicManager);
        return globalLogicManager;
    }

    const std::vector<std::shared_ptr<IGlobalLogicManager>>& GlobalLogicManagers() const {
        return _globalLogicManagers;
    }
    // Null until a level is composed.
    LevelLogicInitializer* LevelLogic() const { return _levelLogicInitializer.get(); }

    // Before the lobby exists; the offers build their offers here.
    Core::Client::GameEvent<> OnGameLoadedNoLobby;
    // The game is playable.
    Core::Client::GameEvent<> OnGameLoaded;

protected:
    void Init() override;
    void Uninit() override;

private:
    template <class T, class... I>
    void Bind(const std::shared_ptr<T>& object) { BindInScope<T, I...>(*_gameScopeCreator, _owned, object); }
    template <class I, class T>
    void BindStandIn() { BindStandInScope<I, T>(*_gameScopeCreator, _owned); }
    void ComposeSession();

    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    AppSystems::AnalyticsEventManager* _analytics = nullptr;
    DRAVOLT_INJECT(_processAggregator, _analytics)

    std::vector<std::shared_ptr<IGlobalLogicManager>> _globalLogicManagers;
    std::unique_ptr<AppSystems::GameScopeCreator> _gameScopeCreator;
    std::unique_ptr<LevelLogicInitializer> _levelLogicInitializer;
    // The session's objects, released in reverse order of creation.
    std::vector<std::shared_ptr<void>> _owned;
};

} // namespace Game
