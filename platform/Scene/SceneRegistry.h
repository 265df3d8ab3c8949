#pragma once
// Every loaded scene object in creation order, and the calls the frame loop makes
// on their components. Only the frame loop and the scene code use this directly.
#include <deque>
#include <functional>
#include <vector>

#include "Scene/GameObject.h"

namespace platform {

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

private:
    friend class GameObject;
    void Add(GameObjectPtr object) { _objects.push_back(std::move(object)); }
    void Remove(GameObject* object);
    void DestroyTree(GameObject* object);
    // Calls `call` on each live component of active objects; an escaping error is
    // logged and the next component runs.
    void ForEachActive(const char* what, const std::function<void(Component&)>& call, bool onlyEnabled);
    static void Guarded(const char* what, Component& component, const std::function<void(Component&)>& call);

    std::vector<GameObjectPtr> _objects;
    // The objects each walk goes over (a walk may start another inside a callback), kept
    // between frames so that a steady frame allocates nothing.
    std::deque<std::vector<GameObjectPtr>> _walks;
    size_t _walkDepth = 0;
};

} // namespace platform
