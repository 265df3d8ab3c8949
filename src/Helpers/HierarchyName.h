#pragma once
// A readable name of any object for logs: its type, and for a scene object or one of
// its components the object's path too: "Root/Panel/Button (ButtonView)".
#include <string>
#include <type_traits>
#include <typeinfo>

#include "Helpers/TransformExtensions.h"
#include "Helpers/TypeExtentions.h"
#include "Scene/GameObject.h"

namespace Helpers {

template <class T>
std::string HierarchyName(const T& obj) {
    std::string typeName = TypeExtentions::ReadableName(typeid(obj));
    const platform::GameObject* sceneObject = nullptr;
    if constexpr (std::is_same_v<T, platform::GameObject>)
        sceneObject = &obj;
    else if constexpr (std::is_same_v<T, platform::Transform>)
        sceneObject = &obj.gameObject();
    else if constexpr (std::is_base_of_v<platform::Component, T>)
        sceneObject = &obj.gameObject();
    else if constexpr (std::is_polymorphic_v<T>) {
        // An interface a component implements.
        if (const auto* component = dynamic_cast<const platform::Component*>(&obj)) sceneObject = &component->gameObject();
    }
    if (!sceneObject) return typeName;
    return SceneObjectExtensions::HeirarchyPath(*sceneObject) + " (" + typeName + ")";
}

} // namespace Helpers
