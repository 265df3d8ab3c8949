#pragma once
// Transforms and scene objects: building an object with a component, ordering
// siblings, clearing children, rounding positions and the path of an object.
#include <string>

#include "Scene/GameObject.h"

namespace Helpers {

class TransformExtensions {
public:
    // A new object `name` carrying a new T (its Awake has run), moved under `parent`
    // (null: stays a root) keeping its world position. Returns the component.
    template <class T>
    static T* CreateSceneObjectWithComponent(platform::Transform* parent, std::string name) {
        platform::GameObjectPtr object = platform::GameObject::Create(std::move(name));
        T* component = object->AddComponent<T>();
        if (parent && !object->IsDestroyed()) object->transform().SetParent(parent, true);
        return component;
    }

    // Puts `current` directly before (isBefore) or after `target` among the target's
    // siblings, moving it under the target's parent first when needed. Nothing happens
    // when current already stands there, or when current is the target. Root objects
    // keep their creation order, so among roots only the parent changes.
    // Moving current under its own child raises ArgumentException.
    static void SetTransformAfterOrBefore(platform::Transform& current, platform::Transform& target, bool isBefore);

    // Destroys the object of every child, last child first. The scene destroys
    // objects at once, so `immediate` only says what the caller asked for.
    static void DestroyChildren(platform::Transform& parent, bool immediate);

    // Rounds each coordinate of the local position to the nearest integer (ties to
    // even); with includeChildren the whole subtree too.
    static void RoundPosition(platform::Transform& transform, bool includeChildren = true);
};

class SceneObjectExtensions {
public:
    // The names from the root down to the object, joined by "/".
    static std::string HeirarchyPath(const platform::GameObject& sceneObject);
};

} // namespace Helpers
