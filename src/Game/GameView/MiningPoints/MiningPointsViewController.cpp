/*
 * Links the mining point views placed in the level with the design data, the unlock logic and the
 * tutorial. Init keeps the views whose ids the definitions know, and the lookups and lists work on
 * that kept set alone. A tap on a view leaves as OnMiningPointClicked with its id, while an unlock
 * event moves the tutorial targets to the newest mine. Init has to run first, because it injects
 * the services that the lists and the tutorial binding read.
 */
#include "Game/GameView/MiningPoints/MiningPointsViewController.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"

namespace Game {

void MiningPointsViewController::Init() {
    AppSystems::DependencyScope::Inject(*this);
    // Resolved apart from the injected services because it may be absent; the uses below check for
    // null.
    _hardTutorialAggregator = AppSystems::DependencyScope::Game()->TryResolve<AppSystems::HardTutorialAggregator>().get();
    const auto& defs = _gameContext->Defs->MiningPoints;
    for (MiningPointView* view : _gameSceneInstaller->MiningPointViews()) {
        if (!defs || !defs->MiningPoints.contains(view->Id())) {
            // A place the design data does not know shows nothing (rather than failing every start).
            _logger.Warning("The level's mining point {id} is not in the design data; it stays hidden", view->Id());
            view->gameObject().SetActive(false);
            continue;
        }
        _miningPointViews.emplace_back(view->Id(), view);
        // The click handler holds its own copy of the id, so it does not depend on the loop or the
        // view's settings.
        const std::string id = view->Id();
        view->Init([this, id] { OnMiningPointClicked.Invoke(id); });
    }
    _subscribeAggregator->ListenGameEvent(_miningPointsLogic->OnMiningPointUnlocked,
                                          [this](const std::string&) { RefreshLastUnlockedBindings(); });
    // The subscription covers later unlocks only; mines already unlocked at this moment get their
    // targets from this call.
    RefreshLastUnlockedBindings();
}

void MiningPointsViewController::Uninit() {
    // Views hidden by Init are not in the list, so Uninit reaches just those that were
    // initialised.
    for (const auto& [id, view] : _miningPointViews) view->Uninit();
    if (_subscribeAggregator) _subscribeAggregator->ClearSubscriptions();
    if (_hardTutorialAggregator) _hardTutorialAggregator->Unbind(this);
}

MiningPointView* MiningPointsViewController::FindView(const std::string& miningPointId) const {
    for (const auto& [id, view] : _miningPointViews)
        if (id == miningPointId) return view;
    return nullptr;
}

std::vector<MiningPointView*> MiningPointsViewController::GetUnlockedMiningPoints() const {
    std::vector<MiningPointView*> views;
    for (const auto& [id, view] : _miningPointViews)
        if (_miningPointsLogic->CheckIsMiningPointUnlocked(id)) views.push_back(view);
    return views;
}

std::vector<MiningPointView*> MiningPointsViewController::GetMiningPointsUnlockedAndAvailableForUnlock() const {
    std::vector<MiningPointView*> views;
    for (const auto& [id, view] : _miningPointViews)
        if (_miningPointsLogic->CheckIsMiningPointUnlocked(id) || _miningPointsLogic->CheckMiningPointCanBeUnlocked(id))
            views.push_back(view);
    return views;
}

void MiningPointsViewController::GetOpenMiningPointPositions(std::vector<glm::vec3>& positions) const {
    positions.clear();
    for (MiningPointView* view : GetMiningPointsUnlockedAndAvailableForUnlock()) positions.push_back(view->transform().position());
}

void MiningPointsViewController::RefreshLastUnlockedBindings() {
    const auto& sorted = _miningPointsLogic->SortedUnlockedMiningPoints();
    if (!_hardTutorialAggregator || sorted.empty()) return;
    // The last entry of the sorted list is taken as the newest mine. It may have no view here, and
    // then nothing is bound.
    MiningPointView* view = FindView(sorted.back());
    if (!view) return;
    _hardTutorialAggregator->Bind(this, &view->transform(), "Transform_LastUnlockedMine", true);
    if (IWorldSpaceInteractive* target = view->WorldSpaceInteractive())
        _hardTutorialAggregator->Bind(this, target, "Interactive_LastUnlockedMine", true);
}

} // namespace Game
