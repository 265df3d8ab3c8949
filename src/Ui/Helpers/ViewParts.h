#pragma once
// Small helpers of views that bind their parts by child path and show or hide them.
#include <string>
#include <vector>

#include "Gui/Graphic.h"
#include "Scene/GameObject.h"

namespace Ui::ViewParts {

// The object at `path` below `root`, or null.
inline platform::GameObject* ObjectAt(const platform::Transform& root, const std::string& path) {
    platform::Transform* child = root.Find(path);
    return child ? &child->gameObject() : nullptr;
}

inline void SetActive(platform::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// A component's object; nothing for a part the template lacks.
template <class C>
void SetActive(C* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

// The images on the direct children of the object at `path`.
inline std::vector<platform::ui::Image*> ImagesUnder(const platform::Transform& root, const std::string& path) {
    std::vector<platform::ui::Image*> images;
    if (platform::Transform* group = root.Find(path))
        for (platform::Transform* child : group->children())
            if (auto* image = child->gameObject().GetComponent<platform::ui::Image>()) images.push_back(image);
    return images;
}

} // namespace Ui::ViewParts
