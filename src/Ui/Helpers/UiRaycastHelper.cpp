#include "Ui/Helpers/UiRaycastHelper.h"

#include <algorithm>

#include "Scene/GameObject.h"

namespace Ui {

platform::GameObject* UiRaycastHelper::GetTargetRecursively(const platform::Transform& root,
                                                            std::span<const platform::Transform* const> possibleTargets) {
    if (std::find(possibleTargets.begin(), possibleTargets.end(), &root) != possibleTargets.end())
        return &root.gameObject();
    for (const platform::Transform* child : root.children())
        if (platform::GameObject* found = GetTargetRecursively(*child, possibleTargets)) return found;
    return nullptr;
}

} // namespace Ui
