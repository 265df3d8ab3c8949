#pragma once
// Binding the objects a game scope is made of: the composer keeps each object alive
// (released in reverse order) and the scope resolves it under its class and interfaces.
#include <memory>
#include <vector>

#include "AppSystems/DependencyInjection/DependencyScope.h"

namespace Game {

template <class T, class... I>
void BindInScope(AppSystems::GameScopeCreator& creator, std::vector<std::shared_ptr<void>>& owned,
                 const std::shared_ptr<T>& object) {
    owned.push_back(object);
    creator.AddObjectToRegister([object](AppSystems::ContainerBuilder& builder) {
        builder.RegisterInstance<T>(object);
        (builder.RegisterInstance<I>(object), ...);
    });
}

// A stand-in bound only under the interface its owner will answer through.
template <class I, class T>
void BindStandInScope(AppSystems::GameScopeCreator& creator, std::vector<std::shared_ptr<void>>& owned) {
    BindInScope<I>(creator, owned, std::static_pointer_cast<I>(std::make_shared<T>()));
}

} // namespace Game
