#pragma once
// Finding a view's parts by child path, for the screens and dialogs of this folder.
#include <string>

#include "Scene/GameObject.h"

namespace Ui::ScreenParts {

// The component T on the child at `path` below `root`; null when the child or T is missing.
template <class T>
T* Find(const platform::Transform& root, const std::string& path) {
    platform::Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

// T on the child at `path`, added when the child has none (controls the templates do not list).
template <class T>
T* FindOrAdd(const platform::Transform& root, const std::string& path) {
    platform::Transform* child = root.Find(path);
    if (!child) return nullptr;
    if (T* own = child->gameObject().GetComponent<T>()) return own;
    return child->gameObject().AddComponent<T>();
}

} // namespace Ui::ScreenParts
