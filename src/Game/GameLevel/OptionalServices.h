#pragma once
// Services a feature uses only when the session has them (views, tutorials, the world):
// null when no scope is set or none of the chain registers the type.
#include <memory>

#include "AppSystems/DependencyInjection/DependencyScope.h"

namespace Game {

template <class T>
std::shared_ptr<T> TryResolveInGame() {
    const auto& scope = AppSystems::DependencyScope::Game();
    return scope ? scope->TryResolve<T>() : nullptr;
}

} // namespace Game
