#pragma once
// Running totals of the profile: every "Soft" spent through the wallet (SoftSpend,
// the net worth that share-of-net-worth rewards use). Saved with whatever command
// spent the currency.
#include <memory>
#include <string>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Statistics/Data/StatisticsData.h"
#include "Game/GameState/IGlobalLogicManager.h"

namespace Game {

class StatisticsLogicManager : public IGlobalLogicManager {
public:
    // Listens to the wallet's spends.
    void Init() override;

    StatisticsData& Data() const;

    // After each growth of SoftSpend.
    Core::Client::GameEvent<> OnSoftSpend;

private:
    void HandleCurrencySpend(std::string currencyId, double value);

    AppSystems::GameContext* _gameContext = nullptr;
    CurrencyLogicManager* _currencyLogicManager = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscriptions;
    DRAVOLT_INJECT(_gameContext, _currencyLogicManager, _subscriptions)
};

} // namespace Game
