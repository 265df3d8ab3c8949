#pragma once
// Which part of a UI subtree lies under a pointer: the press-through overlay forwards a
// press to the highlighted control found among the pointer's hits.
#include <span>

namespace platform {
class GameObject;
class Transform;
} // namespace platform

namespace Ui {

class UiRaycastHelper {
public:
    // The first object of the subtree, depth first in child order, whose transform is among
    // the hits (root first); null when none is. Leaf controls count as well as containers.
    static platform::GameObject* GetTargetRecursively(const platform::Transform& root,
                                                      std::span<const platform::Transform* const> possibleTargets);
};

} // namespace Ui
