#pragma once
// The one holder of the current dependency scope. The application's registrations
// form the root; loading the game opens child scopes, each adding one stage's
// objects, and the newest child is the current scope from then on.
#include <functional>
#include <memory>
#include <vector>

#include "AppSystems/DependencyInjection/LifetimeScope.h"

namespace AppSystems {

class DependencyScope {
public:
    using RegisterAction = std::function<void(ContainerBuilder&)>;

    // The current scope; null before the first application builder is set. After
    // Dispose it still names the last scope (disposed) until the next start.
    static const std::shared_ptr<LifetimeScope>& Game() { return _game; }

    // Builds the root from the builder, opens an empty first child and makes it current.
    static void SetApplicationBuilder(ContainerBuilder builder);
    // Opens a child of the current scope, registered by the action, and makes it current.
    static void AddGameChildScope(const RegisterAction& action);
    // Disposes the whole tree of the current scope (its root and every child).
    static void Dispose();

    // Field injection from the current scope; raises when no scope is set.
    template <class T>
    static void Inject(T& object) { Current().Inject(object); }
    template <class T>
    static std::shared_ptr<T> Resolve() { return Current().Resolve<T>(); }

    // Forgets the holder's scope without disposing it (tests).
    static void Reset() { _game.reset(); }

private:
    static const LifetimeScope& Current();
    // Scopes only ever nest, so the current one keeps its whole chain alive.
    static inline std::shared_ptr<LifetimeScope> _game;
};

// Queues registrations and opens one child scope with all of them.
class GameScopeCreator {
public:
    void AddObjectToRegister(DependencyScope::RegisterAction action) { _registerActions.push_back(std::move(action)); }
    // Opens the child scope (also when nothing is queued) and makes it current.
    void Register();

private:
    std::vector<DependencyScope::RegisterAction> _registerActions;
};

} // namespace AppSystems
