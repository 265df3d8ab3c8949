/*
 * Shows the rank-up dialog through the view builder whenever the rank manager raises
 * OnRankChanged, from Init until Uninit.
 */
#include "Game/Features/Ranks/RanksViewController.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"

namespace Game {

void RanksViewController::Init() {
    AppSystems::DependencyScope::Inject(*this);
    if (const auto& scope = AppSystems::DependencyScope::Game())
        _viewBuilder = scope->TryResolve<AppSystems::IViewBuilderService>();
    // Needs the injection above, which fills both pointers used here.
    _subscriptions->ListenGameEvent(_ranksLogicManager->OnRankChanged, this, &RanksViewController::HandleRankChanged);
}

void RanksViewController::Uninit() {
    // Still null if Init never ran.
    if (_subscriptions) _subscriptions->ClearSubscriptions();
}

void RanksViewController::HandleRankChanged() {
    if (_viewBuilder) _viewBuilder->ShowRankUp();
}

} // namespace Game
