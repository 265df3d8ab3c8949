/*
 * Keeps the tutorial's bindings as a list of containers, each with its own list of targets and
 * ids. Containers are compared by address only and never dereferenced. Searches are linear and
 * compare ids exactly, so the cost of a lookup grows with everything bound.
 */
#include "AppSystems/Aggregators/HardTutorialAggregator.h"

#include <algorithm>

namespace AppSystems {

std::vector<TutorialBindInstance>* HardTutorialAggregator::ListOf(const void* container, bool create) {
    for (auto& [c, list] : _boundObjects)
        if (c == container) return &list;
    if (!create) return nullptr;
    // This may move the outer vector's storage, so a list pointer returned earlier must not be
    // kept across it.
    _boundObjects.emplace_back(container, std::vector<TutorialBindInstance>{});
    return &_boundObjects.back().second;
}

const std::vector<TutorialBindInstance>* HardTutorialAggregator::FindList(const void* container) const {
    for (const auto& [c, list] : _boundObjects)
        if (c == container) return &list;
    return nullptr;
}

void HardTutorialAggregator::Unbind(const void* container) {
    std::erase_if(_boundObjects, [&](const auto& entry) { return entry.first == container; });
}

void HardTutorialAggregator::Unbind(const void* container, const std::string& id) {
    if (auto* list = ListOf(container, false)) {
        auto it = std::find_if(list->begin(), list->end(), [&](const auto& b) { return b.Id == id; });
        // Erasing the first match is enough because Bind keeps an id unique. The container's entry
        // stays even when its list becomes empty.
        if (it != list->end()) list->erase(it);
    }
}

bool HardTutorialAggregator::HasBindingId(const std::string& id) const {
    for (const auto& [container, list] : _boundObjects)
        for (const auto& b : list)
            if (b.Id == id) return true;
    return false;
}

void HardTutorialAggregator::RemoveId(const std::string& id) {
    for (auto& [container, list] : _boundObjects)
        std::erase_if(list, [&](const auto& b) { return b.Id == id; });
}

} // namespace AppSystems
