/*
 * Chooses which of a building's child parts is visible. Init gathers the parts in hierarchy order,
 * subscribes to upgrade unlocks and runs the first UpdateView; later unlocks run it again. A part
 * is identified by its index in _parts, so the list has to keep its order between updates for the
 * change test to mean anything.
 */
#include "Game/GameView/Facilities/BuildingPartsGroup.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"

namespace Game {
namespace {

// The parts among the children, inactive ones included, in hierarchy order.
void CollectParts(const platform::Transform& t, std::vector<BuildingPartView*>& out) {
    for (platform::Transform* child : t.children()) {
        for (BuildingPartView* part : child->gameObject().GetComponents<BuildingPartView>()) out.push_back(part);
        CollectParts(*child, out);
    }
}

} // namespace

void BuildingPartsGroup::Init(std::function<void(BuildingPartsGroup&)> onPartsChanged) {
    AppSystems::DependencyScope::Inject(*this);
    _onPartsChanged = std::move(onPartsChanged);
    _parts.clear();
    CollectParts(transform(), _parts);
    _subscribeAggregator->ListenGameEvent(_upgradesLogic->OnUpgradeUnlocked, [this](const std::string&) { UpdateView(); });
    _firstUpdatePassed = false;
    UpdateView();
}

void BuildingPartsGroup::Uninit() {
    if (_subscribeAggregator) _subscribeAggregator->ClearSubscriptions();
}

void BuildingPartsGroup::UpdateView() {
    int chosen = NoPart;
    for (size_t i = 0; i < _parts.size(); ++i) {
        BuildingPartView* part = _parts[i];
        // A default fills an empty choice, while an unlocked part replaces any earlier one. With a
        // default at 0, an unlocked part at 1 and a locked one at 2, chosen goes from NoPart to 0,
        // then 1, and stays 1.
        if (chosen == NoPart && part->IsDefault) chosen = static_cast<int>(i);
        else if (!part->UpgradeId.empty() && _upgradesLogic->CheckIsUpgradeUnlocked(part->UpgradeId)) chosen = static_cast<int>(i);
        part->SetActive(false);
    }
    if (chosen != NoPart) _parts[static_cast<size_t>(chosen)]->SetActive(true);
    const bool changed = chosen != _lastVisiblePartId && _firstUpdatePassed;
    _lastVisiblePartId = chosen;
    _firstUpdatePassed = true;
    if (changed && _onPartsChanged) _onPartsChanged(*this);
}

bool BuildingPartsGroup::TryGetActivePartPropsObject(ScenePropsObject*& scenePropsObject) const {
    for (BuildingPartView* part : _parts) {
        // A visible part without a footprint is passed over, so the result can be false while a
        // part is shown.
        if (part->gameObject().activeSelf() && part->Props) {
            scenePropsObject = part->Props;
            return true;
        }
    }
    scenePropsObject = nullptr;
    return false;
}

} // namespace Game
