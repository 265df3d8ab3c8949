/*
 * Moves one current-scope pointer down a chain of scopes: the application builder starts the
 * chain, and game stages add children at its end. Opening a child or resolving before the chain
 * exists throws.
 */
#include "AppSystems/DependencyInjection/DependencyScope.h"

#include "Backend/ProcessState.h"

namespace AppSystems {

void DependencyScope::SetApplicationBuilder(ContainerBuilder builder) {
    platform::ProcessState::AddReset("DependencyScope", [] { Reset(); });
    _game = LifetimeScope::Build(std::move(builder))->BeginChildScope();
}

void DependencyScope::AddGameChildScope(const RegisterAction& action) {
    if (!_game) throw platform::InvalidOperationException("No application scope to open a game scope in");
    _game = _game->BeginChildScope(action);
}

void DependencyScope::Dispose() {
    if (!_game) return;
    // Runs from the newest scope up to the root, so children are disposed before their parents.
    for (LifetimeScope* scope = _game.get(); scope; scope = scope->Parent().get()) scope->Dispose();
}

const LifetimeScope& DependencyScope::Current() {
    if (!_game) throw platform::InvalidOperationException("The dependency scope is not set up yet");
    return *_game;
}

void GameScopeCreator::Register() {
    // The queue is not emptied, so calling Register twice runs the same actions in two nested
    // scopes.
    auto actions = _registerActions;
    DependencyScope::AddGameChildScope([&actions](ContainerBuilder& builder) {
        for (auto& action : actions) action(builder);
    });
}

} // namespace AppSystems
