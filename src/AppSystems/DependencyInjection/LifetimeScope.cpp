/*
 * Links scopes upwards: a child holds shared ownership of its parent, so ancestors outlive it.
 * Lookup starts at the scope itself and stops at the first match towards the root, so a child's
 * registration hides an ancestor's. Opening a child, asking whether a type is registered and
 * resolving first check the whole chain for a disposed scope.
 */
#include "AppSystems/DependencyInjection/LifetimeScope.h"

namespace AppSystems {

std::shared_ptr<LifetimeScope> LifetimeScope::Build(ContainerBuilder builder) {
    return std::make_shared<LifetimeScope>(Token{}, nullptr, std::move(builder));
}

std::shared_ptr<LifetimeScope> LifetimeScope::BeginChildScope(const std::function<void(ContainerBuilder&)>& action) {
    ThrowIfDisposed();
    ContainerBuilder builder;
    if (action) action(builder);
    return std::make_shared<LifetimeScope>(Token{}, shared_from_this(), std::move(builder));
}

std::shared_ptr<LifetimeScope> LifetimeScope::Root() {
    std::shared_ptr<LifetimeScope> scope = shared_from_this();
    while (scope->_parent) scope = scope->_parent;
    return scope;
}

void LifetimeScope::Dispose() {
    _registrations.clear();
    _disposed = true;
}

// The result points into the owning scope's map, so it dangles once that scope is disposed.
const ContainerBuilder::Registration* LifetimeScope::Find(std::type_index type) const {
    for (const LifetimeScope* scope = this; scope; scope = scope->_parent.get()) {
        auto it = scope->_registrations.find(type);
        if (it != scope->_registrations.end()) return &it->second;
    }
    return nullptr;
}

bool LifetimeScope::IsRegistered(std::type_index type) const {
    ThrowIfDisposed();
    return Find(type) != nullptr;
}

bool LifetimeScope::IsTypeRegistration(std::type_index type) const {
    const auto* r = Find(type);
    return r && !r->Instance;
}

std::shared_ptr<void> LifetimeScope::ResolveType(const std::type_info& type) const {
    ThrowIfDisposed();
    const auto* r = Find(type);
    if (!r)
        throw platform::InvalidOperationException("The requested service '" + platform::QualifiedTypeName(type) + "' has not been registered.");
    if (r->Instance) return r->Instance;
    // The factory receives the scope that was asked, not the one holding the registration, so a
    // factory from the root still sees a child's objects.
    return r->Create(*this);
}

void LifetimeScope::ThrowIfDisposed() const {
    for (const LifetimeScope* scope = this; scope; scope = scope->_parent.get())
        if (scope->_disposed)
            throw platform::InvalidOperationException("Instances cannot be resolved because the lifetime scope has already been disposed.");
}

} // namespace AppSystems
