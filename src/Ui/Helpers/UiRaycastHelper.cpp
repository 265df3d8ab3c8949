/*
 * Tells which object of a UI subtree the pointer is over. TryRaycastOnTarget turns the event
 * system's hits into a list of transforms, and GetTargetRecursively walks the subtree against it.
 * The subtree's order decides the result, not the order of the hits.
 */
#include "Ui/Helpers/UiRaycastHelper.h"

#include <algorithm>
#include <vector>

#include "Scene/GameObject.h"
#include "Gui/EventSystem.h"

namespace Ui {

platform::GameObject* UiRaycastHelper::GetTargetRecursively(const platform::Transform& root,
                                                            std::span<const platform::Transform* const> possibleTargets) {
    // A match ends the walk before the children: with a panel and a button inside it both hit, the
    // panel is returned.
    if (std::find(possibleTargets.begin(), possibleTargets.end(), &root) != possibleTargets.end())
        return &root.gameObject();
    for (const platform::Transform* child : root.children())
        if (platform::GameObject* found = GetTargetRecursively(*child, possibleTargets)) return found;
    return nullptr;
}

bool UiRaycastHelper::TryRaycastOnTarget(const platform::ui::PointerEventData& eventData,
                                         const platform::Transform& targetRoot, platform::GameObject*& target) {
    // Cleared first, so that each early exit leaves null.
    target = nullptr;
    platform::ui::EventSystem* system = eventData.eventSystem() ? eventData.eventSystem() : platform::ui::EventSystem::current();
    if (!system) return false;
    std::vector<platform::ui::RaycastResult> hits;
    system->RaycastAll(eventData, hits);
    std::vector<const platform::Transform*> transforms;
    transforms.reserve(hits.size());
    for (const auto& hit : hits)
        if (hit.gameObject) transforms.push_back(&hit.gameObject->transform());
    target = GetTargetRecursively(targetRoot, transforms);
    return target != nullptr;
}

} // namespace Ui
