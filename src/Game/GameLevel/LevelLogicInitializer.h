#pragma once
// Composes the loaded level: creates the level logic managers in their fixed order,
// binds them all in one child scope, initialises them in order and then runs the
// second pass (PostInit) in the same order; then the level view controllers, all
// bound in a further child scope before the first is initialised.
// Shut-down runs the view controllers first, then the logic managers, both in
// creation order. Defined with the executable (app/Composition/), as it names the
// level's views.
#include <memory>
#include <vector>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Game/GameLevel/ILevelLogicManager.h"
#include "Game/GameLevel/ILevelViewController.h"
#include "Game/GameLevel/ScopeBinding.h"

namespace Game {

class LevelLogicInitializer {
public:
    LevelLogicInitializer();
    ~LevelLogicInitializer();
    LevelLogicInitializer(const LevelLogicInitializer&) = delete;
    LevelLogicInitializer& operator=(const LevelLogicInitializer&) = delete;

    void Uninit();

    // Appends the manager and binds it under its class T and under each interface I.
    template <class T, class... I>
    std::shared_ptr<T> RegisterAndBindLogicManager(std::shared_ptr<T> manager) {
        _registeredManagers.push_back(manager);
        Bind<T, I...>(manager);
        return manager;
    }
    template <class T, class... I>
    std::shared_ptr<T> RegisterAndBindViewController(std::shared_ptr<T> viewController) {
        _registeredViewControllers.push_back(viewController);
        Bind<T, I...>(viewController);
        return viewController;
    }

    const std::vector<std::shared_ptr<ILevelLogicManager>>& RegisteredManagers() const { return _registeredManagers; }
    const std::vector<std::shared_ptr<ILevelViewController>>& RegisteredViewControllers() const {
        return _registeredViewControllers;
    }

private:
    template <class T, class... I>
    void Bind(const std::shared_ptr<T>& object) { BindInScope<T, I...>(*_gameScopeCreator, _owned, object); }
    template <class I, class T>
    void BindStandIn() { BindStandInScope<I, T>(*_gameScopeCreator, _owned); }

    std::vector<std::shared_ptr<ILevelLogicManager>> _registeredManagers;
    std::vector<std::shared_ptr<ILevelViewController>> _registeredViewControllers;
    std::unique_ptr<AppSystems::GameScopeCreator> _gameScopeCreator;
    // Everything created here, released in reverse order of creation.
    std::vector<std::shared_ptr<void>> _owned;
};

} // namespace Game
