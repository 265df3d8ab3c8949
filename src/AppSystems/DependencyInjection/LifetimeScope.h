#pragma once
// A small dependency container: a builder collects registrations, a scope resolves
// them, and a child scope sees everything of its ancestors (its own registrations
// first). Two kinds of registration:
//  - an instance under one type: every resolution of that type gives the instance;
//  - a type with a factory: every resolution creates a new object (aggregators).
// Field injection: a class names its injected fields once with DRAVOLT_INJECT and
// is filled by scope.Inject(object). Shared instances go into plain pointers (the
// scope and the composition root own them, so no cycles); objects of a type
// registration go into std::shared_ptr fields, since the injected object owns them.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Base/Exceptions.h"
#include "Base/TypeName.h"

namespace AppSystems {

class LifetimeScope;

class ContainerBuilder {
public:
    using Factory = std::function<std::shared_ptr<void>(const LifetimeScope&)>;

    // The instance under its own type T (or under an interface: RegisterInstance<IFoo>(foo)).
    template <class T>
    void RegisterInstance(std::shared_ptr<T> instance) {
        if (!instance) throw platform::ArgumentNullException("Can't register null instance of " + platform::QualifiedTypeName<T>());
        Add(typeid(T), Registration{std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(instance)), {}});
    }
    // A new T for every resolution, made by the factory from the resolving scope.
    template <class T>
    void RegisterType(std::function<std::shared_ptr<T>(const LifetimeScope&)> factory) {
        Add(typeid(T), Registration{nullptr, [f = std::move(factory)](const LifetimeScope& s) {
                                        return std::static_pointer_cast<void>(f(s));
                                    }});
    }
    template <class T>
    void RegisterType() {
        RegisterType<T>([](const LifetimeScope&) { return std::make_shared<T>(); });
    }

    bool IsRegistered(std::type_index type) const { return _registrations.count(type) != 0; }

private:
    friend class LifetimeScope;
    struct Registration {
        std::shared_ptr<void> Instance;
        Factory Create;
    };
    // A later registration of the same type replaces the earlier one.
    void Add(std::type_index type, Registration r) { _registrations[type] = std::move(r); }
    std::unordered_map<std::type_index, Registration> _registrations;
};

class LifetimeScope : public std::enable_shared_from_this<LifetimeScope> {
public:
    // The root scope of the builder's registrations.
    static std::shared_ptr<LifetimeScope> Build(ContainerBuilder builder);

    // A child of this scope; the action registers the child's own objects.
    std::shared_ptr<LifetimeScope> BeginChildScope(const std::function<void(ContainerBuilder&)>& action = {});

    const std::shared_ptr<LifetimeScope>& Parent() const { return _parent; }
    std::shared_ptr<LifetimeScope> Root();
    bool IsDisposed() const { return _disposed; }
    // Forgets the registrations of this scope; resolving from it is then an error.
    void Dispose();

    bool IsRegistered(std::type_index type) const;
    template <class T>
    bool IsRegistered() const { return IsRegistered(typeid(T)); }

    // The registered T; raises InvalidOperationException when no scope of the chain has it.
    template <class T>
    std::shared_ptr<T> Resolve() const {
        return std::static_pointer_cast<T>(ResolveType(typeid(T)));
    }
    // Null when no scope of the chain has T.
    template <class T>
    std::shared_ptr<T> TryResolve() const {
        if (!IsRegistered(typeid(T))) return nullptr;
        return Resolve<T>();
    }

    // Fills the fields the object lists with DRAVOLT_INJECT.
    template <class T>
    void Inject(T& object) const { object.InjectFields(*this); }

    // Used by DRAVOLT_INJECT.
    template <class T>
    void ResolveInto(std::shared_ptr<T>& field) const { field = Resolve<T>(); }
    template <class T>
    void ResolveInto(T*& field) const {
        if (IsTypeRegistration(typeid(T)))
            throw platform::InvalidOperationException("Type " + platform::QualifiedTypeName<T>() +
                                                      " creates a new object per injection; inject it into a std::shared_ptr field");
        field = Resolve<T>().get();
    }
    template <class... F>
    void ResolveAll(F&... fields) const { (ResolveInto(fields), ...); }

private:
    struct Token {};

public:
    LifetimeScope(Token, std::shared_ptr<LifetimeScope> parent, ContainerBuilder builder)
        : _parent(std::move(parent)), _registrations(std::move(builder._registrations)) {}

private:
    const ContainerBuilder::Registration* Find(std::type_index type) const;
    bool IsTypeRegistration(std::type_index type) const;
    // The name for the error is made only when it is raised: views resolve on every Init.
    std::shared_ptr<void> ResolveType(const std::type_info& type) const;
    void ThrowIfDisposed() const;

    std::shared_ptr<LifetimeScope> _parent;
    std::unordered_map<std::type_index, ContainerBuilder::Registration> _registrations;
    bool _disposed = false;
};

} // namespace AppSystems

// Lists the injected fields of a class, in the order they are resolved:
//   class SaveTriggerManager : public BaseManager {
//       GameContext* _gameContext = nullptr;
//       std::shared_ptr<ProcessAggregator> _processAggregator;
//       DRAVOLT_INJECT(_gameContext, _processAggregator)
//   };
// The generated InjectFields keeps the access of where the macro stands.
#define DRAVOLT_INJECT(...)                                                          \
    void InjectFields(const ::AppSystems::LifetimeScope& dravoltScope) {           \
        dravoltScope.ResolveAll(__VA_ARGS__);                                        \
    }                                                                                \
    friend class ::AppSystems::LifetimeScope;
// A class adding fields to those of a base that has its own DRAVOLT_INJECT.
#define DRAVOLT_INJECT_BASE(Base, ...)                                               \
    void InjectFields(const ::AppSystems::LifetimeScope& dravoltScope) {           \
        Base::InjectFields(dravoltScope);                                            \
        dravoltScope.ResolveAll(__VA_ARGS__);                                        \
    }                                                                                \
    friend class ::AppSystems::LifetimeScope;
