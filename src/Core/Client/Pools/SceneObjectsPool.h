/*
 * Clones a template on demand and gets each clone back through the clone's own dispose event.
 * CreateItem subscribes a return handler to that event, and the handler hides and queues the item,
 * or destroys it when pooling is off or the pool has ended. Init has to come first, since it
 * stores the template, the root and the settings that the other steps read. The free list holds
 * weak references, so the pool does not keep an item alive. Uninit only raises a flag;
 * ClearFromFreeItems destroys the idle clones.
 */
#pragma once
// A pool of clones of one template (a scene object or a component on one). Idle
// items wait hidden 100000 units above the pool's root; reuse is last in, first out.
//   auto pool = pools.CreatePool<DialogView>("DialogShop", settings);
//   auto [view, poolable] = pool->GetItem();   ...   ScenePoolableObject::DisposeAny(view);
// An item returned after its pool has been destroyed is destroyed too.
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>

#include "Scene/Templates.h"
#include "Base/TypeName.h"
#include "Core/Client/Pools/PoolExceptions.h"
#include "Core/Client/Pools/Poolable.h"
#include "Scene/GameObject.h"

namespace Core::Client {

// The virtual destructor makes the type polymorphic, which the dynamic_cast in
// SceneObjectsPool::Init depends on.
struct PoolSettings {
    virtual ~PoolSettings() = default;
    // Zero or a negative number creates nothing ahead of use.
    int PreloadCount = 0;
    // When false, a returned item is destroyed instead of queued; preloaded items are still handed
    // out first.
    bool Pooling = true;
};

struct ScenePoolSettings : PoolSettings {
    ScenePoolSettings() = default;
    // Copies the two base fields only. Context must still be filled in before Init, which refuses
    // settings without a usable template.
    explicit ScenePoolSettings(const PoolSettings& settings) {
        PreloadCount = settings.PreloadCount;
        Pooling = settings.Pooling;
    }
    PoolTarget Context;
    // May be null; clones are then created with no parent.
    platform::Transform* Root = nullptr;
};

// The offsets and anchors of a UI rectangle.
struct UiRectValues {
    glm::vec2 OffsetMin{0.0f}, OffsetMax{0.0f}, AnchorMin{0.0f}, AnchorMax{0.0f};
};

// How the pool reads and writes UI rectangles; the UI layer installs it. Read
// returns false for an object whose transform is not a UI rectangle.
struct UiRectAccess {
    std::function<bool(platform::GameObject&, UiRectValues&)> Read;
    std::function<void(platform::GameObject&, const UiRectValues&)> Write;
    static UiRectAccess& Current();
};

// The face of a pool without its item type, so that pools of different T can be kept and driven
// together.
class IPool {
public:
    virtual ~IPool() = default;
    // Null until Init has succeeded.
    virtual const PoolSettings* Settings() const = 0;
    virtual int FreeItemsCount() const = 0;
    virtual void DisposeItem(const PoolTarget& item) = 0;
    virtual void Init(std::shared_ptr<PoolSettings> settings) = 0;
    virtual void Uninit() = 0;
    virtual void ClearFromFreeItems() = 0;
    virtual void Extend() = 0;
};

// The pool must be owned by a shared_ptr before its first item is created. Otherwise
// weak_from_this is empty, and each returned item is destroyed as if its pool were gone.
template <class T>
class SceneObjectsPool final : public IPool, public std::enable_shared_from_this<SceneObjectsPool<T>> {
    static_assert(std::is_same_v<T, platform::GameObject> || std::is_base_of_v<platform::Component, T>,
                  "pools hold scene objects or components");

public:
    static constexpr float HideShift = 100000.0f;

    // The const members rule out assignment, so a newer snapshot has to be emplaced over the old
    // one.
    class InitUiRectSettings {
    public:
        explicit InitUiRectSettings(const UiRectValues& rect)
            : _offsetMin(rect.OffsetMin), _offsetMax(rect.OffsetMax), _anchorMin(rect.AnchorMin), _anchorMax(rect.AnchorMax) {}
        void ApplyTo(platform::GameObject& rect) const {
            if (UiRectAccess::Current().Write) UiRectAccess::Current().Write(rect, UiRectValues{_offsetMin, _offsetMax, _anchorMin, _anchorMax});
        }

    private:
        const glm::vec2 _offsetMin, _offsetMax, _anchorMin, _anchorMax;
    };

    const PoolSettings* Settings() const override { return _settings.get(); }
    // Counts list entries, including those whose item was destroyed elsewhere; such entries leave
    // only when GetItem pops them or the list is cleared.
    int FreeItemsCount() const override { return static_cast<int>(_freeItems.size()); }

    // The cast gives null both for null settings and for another settings type, so one exception
    // covers both. All checks run before any field changes, so a refused call leaves the pool as
    // it was.
    void Init(std::shared_ptr<PoolSettings> settings) override {
        auto* scene = dynamic_cast<ScenePoolSettings*>(settings.get());
        if (!scene)
            throw PoolException(this, "Settings type have to be " + platform::QualifiedTypeName<ScenePoolSettings>() +
                                          " to use it with " + platform::QualifiedTypeName<SceneObjectsPool<T>>() +
                                          ", but it's real type is " +
                                          (settings ? platform::QualifiedTypeNameOf(*settings) : std::string("null")));
        T* context = scene->Context.template As<T>();
        if (!context) throw PoolException(this, "Pool context is NULL");
        _context = scene->Context;
        _root = scene->Root;
        // The raw pointer cannot tell whether the root still exists; this weak reference can, and
        // Root() asks it before each use.
        _rootRef = _root ? _root->gameObject().Ref() : platform::GameObjectRef();
        _settings = std::move(settings);
        // Runs last because Extend needs the template and root set above. A second Init adds its
        // PreloadCount to the items already waiting.
        for (int i = 0; i < _settings->PreloadCount; ++i) Extend();
    }

    // Items still in use are not touched here; the return handler sees the flag and destroys them
    // when they come back.
    void Uninit() override { _destroyed = true; }

    void Extend() override {
        IPoolable* poolable = CreateItem();
        Hide(*poolable->Target().Object());
        _freeItems.push_back(Ref(poolable));
        // Makes the return handler ignore a Dispose on an item nobody has taken yet.
        static_cast<ScenePoolableObject*>(poolable)->WaitsInPool = true;
    }

    // (item, its poolable); the caller places the item.
    std::pair<T*, IPoolable*> GetItem() {
        IPoolable* poolable = nullptr;
        // With A, B and C queued and B and C destroyed elsewhere, C and B are popped and dropped,
        // A is handed out and the list ends empty.
        while (!_freeItems.empty() && !poolable) {
            auto last = _freeItems.back().lock();
            _freeItems.pop_back();
            // A free item someone else destroyed is skipped, never handed out.
            if (last && last->Target().IsAlive()) poolable = last.get();
        }
        // There is no upper limit: an empty list means one more clone.
        if (!poolable) poolable = CreateItem();
        // Must be cleared before the item leaves, or its later return would be taken for a
        // repeated one and ignored.
        static_cast<ScenePoolableObject*>(poolable)->WaitsInPool = false;
        poolable->Use();
        return {poolable->Target().template As<T>(), poolable};
    }

    // Does not touch the free list itself; the return handler does that. The handler belongs to
    // the pool that created the item, so an item of another pool goes back to that one.
    void DisposeItem(const PoolTarget& item) override {
        platform::GameObject* go = item.Object();
        if (!go)
            throw PoolException(this, "Scene object dispose exception. Item " + item.Describe() + " of type " +
                                          platform::QualifiedTypeName<T>() +
                                          " have to be SceneObject or Component to be disposed by SceneObjectsPool");
        auto* poolable = go->GetComponent<ScenePoolableObject>();
        if (!poolable)
            throw PoolException(this, "Scene object dispose exception. Item " + item.Describe() + " of type " +
                                          (item.IsComponent() ? platform::QualifiedTypeNameOf(*item.Component())
                                                              : platform::QualifiedTypeName<platform::GameObject>()) +
                                          " doesn't have PoolableObject component, but it have to be poolable in SceneObjectsPool");
        poolable->Dispose();
    }

    void ClearFromFreeItems() override {
        // The list is moved out first, so code that reaches the pool while an item is being
        // destroyed finds an empty list and not the one being walked.
        auto items = std::move(_freeItems);
        _freeItems.clear();
        for (auto& weak : items)
            if (auto poolable = weak.lock())
                if (platform::GameObject* go = poolable->Target().Object()) platform::GameObject::Destroy(go);
    }

private:
    // The cast holds because CreateItem makes sure that each clone carries a ScenePoolableObject.
    static std::weak_ptr<ScenePoolableObject> Ref(IPoolable* poolable) {
        auto* component = static_cast<ScenePoolableObject*>(poolable);
        return component->gameObject().ComponentRef(component);
    }

    // Null once the root is destroyed, so later clones and hidden items get no parent instead of a
    // dangling pointer.
    platform::Transform* Root() const {
        auto root = _rootRef.lock();
        return root && !root->IsDestroyed() ? _root : nullptr;
    }

    IPoolable* CreateItem() {
        platform::GameObject* templateObject = _context.Object();
        if (!templateObject) throw PoolException(this, "Pool context is NULL");
        platform::GameObjectPtr clone = platform::Instantiate(*templateObject, Root());
        PoolTarget target(clone);
        if constexpr (!std::is_same_v<T, platform::GameObject>) {
            // Finds the clone's counterpart of the template component by position. If the template
            // object has three T and the context is the second, index stops at 1 and clones[1]
            // becomes the target.
            auto originals = templateObject->template GetComponents<T>();
            auto clones = clone->template GetComponents<T>();
            size_t index = 0;
            while (index < originals.size() && originals[index] != _context.template As<T>()) ++index;
            target = PoolTarget(index < clones.size() ? static_cast<platform::Component*>(clones[index]) : nullptr);
        }
        auto* poolable = clone->GetComponent<ScenePoolableObject>();
        // A template that already has the component passes it on to its clones, so one is added
        // only when absent.
        if (!poolable) poolable = clone->AddComponent<ScenePoolableObject>();
        poolable->SetTarget(target);
        // Listened to once for the item's life, so handing it out and taking it back allocate nothing.
        poolable->OnDispose().Subscribe(ReturnHandler());
        UiRectValues rect;
        // Read before Hide moves the clone, so the values are those it was created with. Each new
        // clone replaces the snapshot.
        if (UiRectAccess::Current().Read && UiRectAccess::Current().Read(*clone, rect)) _initUiRectSettings.emplace(rect);
        return poolable;
    }

    void Hide(platform::GameObject& item) {
        // The parent is changed first because the position and scale set next are relative to it.
        item.transform().SetParent(Root(), true);
        item.transform().SetLocalPosition(glm::vec3(0.0f, HideShift, 0.0f));
        item.transform().SetLocalScale(glm::vec3(1.0f));
        // Puts back the offsets and anchors that a user of the item may have changed; nothing
        // happens for items without a UI rectangle.
        if (_initUiRectSettings) _initUiRectSettings->ApplyTo(item);
    }

    // Identity (pool, 0), so the same handler can be removed again. An item already waiting
    // in the pool (returned twice) is not taken back again.
    Delegate<IPoolable*> ReturnHandler() {
        // A weak pointer keeps the items' subscriptions from holding the pool alive and lets the
        // handler notice that it is gone.
        std::weak_ptr<SceneObjectsPool<T>> weak = this->weak_from_this();
        const void* identity = this;
        return Delegate<IPoolable*>::WithIdentity(identity, 0, [weak](IPoolable* poolable) {
            auto* scenePoolable = static_cast<ScenePoolableObject*>(poolable);
            if (scenePoolable->WaitsInPool) return;
            auto pool = weak.lock();
            platform::GameObject* go = poolable->Target().Object();
            if (!pool || pool->_destroyed) {
                // Its pool is gone: nobody would hand it out again.
                if (go) platform::GameObject::Destroy(go);
                return;
            }
            // Read at the moment of return, so a changed setting also applies to items already
            // handed out.
            if (pool->_settings->Pooling) {
                // Without this mark, a second Dispose would queue the item twice and GetItem would
                // give it to two users.
                scenePoolable->WaitsInPool = true;
                pool->_freeItems.push_back(Ref(poolable));
                if (go) pool->Hide(*go);
            } else if (go) {
                platform::GameObject::Destroy(go);
            }
        });
    }

    std::list<std::weak_ptr<ScenePoolableObject>> _freeItems;
    PoolTarget _context;
    platform::Transform* _root = nullptr;
    platform::GameObjectRef _rootRef;
    std::optional<InitUiRectSettings> _initUiRectSettings;
    std::shared_ptr<PoolSettings> _settings;
    // Set by Uninit; Init does not clear it.
    bool _destroyed = false;
};

} // namespace Core::Client
