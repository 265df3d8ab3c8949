#pragma once
// Every loaded scene object in creation order, and the calls the frame loop makes
// on their components. Only the frame loop and the scene code use this directly.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "Scene/GameObject.h"

namespace platform {

// The components that take part in one frame pass, in walk order (object creation, then
// component order), kept as they change so that a pass costs what it calls. A walk sees
// what is added after its place and not what leaves before it is reached, as a walk over
// every object checking each component would.
class PassList {
public:
    void Insert(Component& component);
    void Remove(Component& component);
    // Calls `visit` on each member whose object was made before `endOrder`.
    template <class Visit> void Walk(std::uint64_t endOrder, Visit&& visit);
    size_t size() const { return _entries.size() - _holes; }

private:
    struct Entry {
        std::uint64_t order;
        Component* component; // null: left (compacted when no walk is on)
    };
    void Compact();

    std::vector<Entry> _entries;
    size_t _holes = 0;
    // Grows when an insertion moves entries, so a walk finds its place again.
    std::uint64_t _moves = 0;
    int _walkers = 0;
};

class SceneRegistry {
public:
    static SceneRegistry& Get();

    std::vector<GameObjectPtr> Snapshot() const { return _objects; }
    size_t Count() const { return _objects.size(); }

    // Start for components that have not started, then Update, on active objects.
    void Update();
    void FixedUpdate();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // Destroys every root object not kept alive (a scene change).
    void DestroySceneObjects();
    // Destroys everything, kept-alive objects too (shut-down, tests).
    void DestroyAll();

    // How many components each pass would call now (benchmarks, tests).
    size_t StartingCount() const { return _starting.size(); }
    size_t UpdatingCount() const { return _updating.size(); }
    size_t FixedUpdatingCount() const { return _fixedUpdating.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void Add(GameObjectPtr object);
    void Remove(GameObject* object);
    void DestroyTree(GameObject* object);
    // Puts the component in or out of each pass list after a change of its state.
    void Refresh(Component& component);
    // The object's active-in-hierarchy state after its flag or its parent changed, and
    // the same for everything under it that it changes.
    void RefreshActivity(GameObject& object);
    // Calls `call` on each live component of active objects; an escaping error is
    // logged and the next component runs.
    void ForEachActive(const char* what, const std::function<void(Component&)>& call, bool onlyEnabled);
    template <class Call> static void Guarded(const char* what, Component& component, Call&& call);
    // Opens a frame pass; objects destroyed while one is open are released when it ends.
    struct PassScope {
        explicit PassScope(SceneRegistry& registry) : Registry(registry) { ++registry._passDepth; }
        ~PassScope();
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;
        SceneRegistry& Registry;
    };
    // Walks see the objects made before they began.
    std::uint64_t WalkEnd() const { return _nextSerial << Component::OrderIndexBits; }

    std::vector<GameObjectPtr> _objects;
    std::uint64_t _nextSerial = 0;
    PassList _starting, _updating, _fixedUpdating;
    // Code that ran earlier in a pass may still hold plain pointers into an object destroyed
    // during it: such objects stay allocated until the pass ends, as under a walk over a copy
    // of the object list.
    int _passDepth = 0;
    std::vector<GameObjectPtr> _released;
    // The objects each broadcast walk goes over (a walk may start another inside a
    // callback), kept between uses.
    std::deque<std::vector<GameObjectPtr>> _walks;
    size_t _walkDepth = 0;
};

} // namespace platform
