#pragma once
// What a pool hands out: a scene object, or a component on one, with the
// ScenePoolableObject through which it goes back.
#include <memory>
#include <string>
#include <type_traits>

#include "Base/TypeName.h"
#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/Pools/PoolExceptions.h"
#include "Scene/GameObject.h"

namespace Core::Client {

// A scene object or a component on one, held weakly: it reads as none once the
// object has been destroyed.
class PoolTarget {
public:
    PoolTarget() = default;
    PoolTarget(platform::GameObject* object) : _object(object ? object->Ref() : platform::GameObjectRef()) {}
    PoolTarget(const platform::GameObjectPtr& object) : PoolTarget(object.get()) {}
    PoolTarget(platform::Component* component)
        : _object(component ? component->gameObjectRef() : platform::GameObjectRef()), _component(component) {}

    // Null once destroyed (or when empty).
    platform::GameObject* Object() const {
        auto go = _object.lock();
        return go && !go->IsDestroyed() ? go.get() : nullptr;
    }
    // The component, when the target is one and still lives.
    platform::Component* Component() const { return Object() ? _component : nullptr; }
    bool IsComponent() const { return _component != nullptr; }
    bool IsAlive() const { return Object() != nullptr; }

    // The target as T: the object itself for T = GameObject, else the component when it is a T.
    template <class T>
    T* As() const {
        if constexpr (std::is_same_v<T, platform::GameObject>)
            return IsComponent() ? nullptr : Object();
        else
            return dynamic_cast<T*>(Component());
    }

    // "name (Type)" for messages.
    std::string Describe() const;

private:
    platform::GameObjectRef _object;
    platform::Component* _component = nullptr;
};

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual const PoolTarget& Target() const = 0;
    virtual void SetTarget(PoolTarget target) = 0;
    virtual GameEvent<IPoolable*>& OnDispose() = 0;
    virtual void Use() = 0;
    virtual void Dispose() = 0;
};

class ScenePoolableObject : public platform::Component, public IPoolable {
public:
    const PoolTarget& Target() const override { return _target; }
    void SetTarget(PoolTarget target) override { _target = std::move(target); }
    GameEvent<IPoolable*>& OnDispose() override { return _onDispose; }
    void Use() override { PreUse(); }
    void Dispose() override;

    virtual void PreDispose() {}
    virtual void PreUse() {}

    // Set by the item's pool while the item waits in its free list.
    bool WaitsInPool = false;

    // Returns any pooled object, whatever form the caller holds.
    template <class X>
    static void DisposeAny(X* target);
    static void DisposeAny(std::nullptr_t) { throw PoolableException("Scene Object dispose exception. Target can not be null"); }

private:
    static void DisposeObject(platform::GameObject& object);

    PoolTarget _target;
    GameEvent<IPoolable*> _onDispose;
};

template <class X>
void ScenePoolableObject::DisposeAny(X* target) {
    if constexpr (std::is_base_of_v<IPoolable, X>) {
        if (!target) throw PoolableException("Scene Object dispose exception. Target can not be null");
        if constexpr (std::is_base_of_v<platform::Component, X>) {
            auto go = target->gameObjectRef().lock();
            if (!go || go->IsDestroyed()) throw PoolableException("Scene Object dispose exception. Target can not be null");
        }
        static_cast<IPoolable*>(target)->Dispose();
    } else if constexpr (std::is_same_v<X, platform::GameObject> || std::is_base_of_v<platform::Component, X>) {
        PoolTarget t(target);
        if (!t.Object()) throw PoolableException("Scene Object dispose exception. Target can not be null");
        DisposeObject(*t.Object());
    } else {
        if (!target) throw PoolableException("Scene Object dispose exception. Target can not be null");
        throw PoolableException("Scene Object dispose exception. Can't dispose object " + platform::QualifiedTypeName<X>() +
                                " of type " + platform::QualifiedTypeName<X>() + ", cos it's niether " +
                                platform::QualifiedTypeName<IPoolable>() + " nor " +
                                platform::QualifiedTypeName<platform::GameObject>() + " or " +
                                platform::QualifiedTypeName<platform::Component>());
    }
}

} // namespace Core::Client
