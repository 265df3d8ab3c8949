#pragma once
// Which part of a UI subtree lies under a pointer: the press-through overlay forwards a
// press to the highlighted control found among the pointer's hits.
#include <span>

namespace platform {
class GameObject;
class Transform;
} // namespace platform
namespace platform::ui {
class PointerEventData;
}

namespace Ui {

class UiRaycastHelper {
public:
    // Casts the pointer against every interface element (the pointer's event system, else
    // the current one) and looks for the subtree's first hit object; false and null when none.
    static bool TryRaycastOnTarget(const platform::ui::PointerEventData& eventData, const platform::Transform& targetRoot,
                                   platform::GameObject*& target);
    // The first object of the subtree, depth first in child order, whose transform is among
    // the hits (root first); null when none is. Leaf controls count as well as containers.
    static platform::GameObject* GetTargetRecursively(const platform::Transform& root,
                                                      std::span<const platform::Transform* const> possibleTargets);
};

} // namespace Ui
