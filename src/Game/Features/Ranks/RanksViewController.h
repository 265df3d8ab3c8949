#pragma once
// Opens the rank-up dialog on every rank change. The view builder is taken from the
// scope when it is there: a session composed without views (headless, tests) rises in
// rank without a dialog.
#include <memory>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/Services/UiServices.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/GameLevel/ILevelViewController.h"

namespace Game {

class RanksViewController : public ILevelViewController {
public:
    void Init() override;
    void Uninit() override;

private:
    void HandleRankChanged();

    std::shared_ptr<AppSystems::IViewBuilderService> _viewBuilder;
    RanksLogicManager* _ranksLogicManager = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscriptions;
    DRAVOLT_INJECT(_ranksLogicManager, _subscriptions)
};

} // namespace Game
