#pragma once
// Sells resources from the stock for "Soft" at the base price times the sell-price
// upgrades of the resource's type, and saves after each sale.
#include <string>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Upgrades/IUpgradesMultipliers.h"
#include "Game/GameLevel/ILevelLogicManager.h"
#include "Log/Log.h"

namespace Game {

class ProductionResourcesMarketLogicManager : public ILevelLogicManager {
public:
    static constexpr const char* SellPlacement = "resources_sell";

    void Init() override;
    void PostInit() override {}
    void Uninit() override {}

    // Spends the amount from the stock, pays its price in "Soft" and saves. An unknown
    // id, an amount that is not a positive number or more than the stock holds is
    // refused: nothing changes, nothing is saved, a warning names the reason, and the
    // answer is false.
    bool Sell(const std::string& resourceId, double amount);
    // The "Soft" price of one unit; an unknown id raises KeyNotFoundException.
    double GetResourceSellPrice(const std::string& resourceId) const;

private:
    platform::Logger _logger = platform::Log::ForContext("ProductionResourcesMarketLogicManager");
    AppSystems::GameContext* _gameContext = nullptr;
    ProductionResourcesLogicManager* _productionResources = nullptr;
    CurrencyLogicManager* _currencyLogicManager = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    IUpgradesMultipliers* _upgrades = nullptr;
    DRAVOLT_INJECT(_gameContext, _productionResources, _currencyLogicManager, _saveTriggerManager, _upgrades)
};

} // namespace Game
