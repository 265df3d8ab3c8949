/*
 * Turns stocked resources into soft currency. Sell runs its checks first, in an order where each
 * relies on the one before, and only then takes the resource, pays for it and saves. The price is
 * worked out from the definition and the upgrades at the moment of the sale.
 */
#include "Game/Features/ProductionResources/ProductionResourcesMarketLogicManager.h"

#include <cmath>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Upgrades/IUpgradesMultipliers.h"

namespace Game {

void ProductionResourcesMarketLogicManager::Init() { AppSystems::DependencyScope::Inject(*this); }

double ProductionResourcesMarketLogicManager::GetResourceSellPrice(const std::string& resourceId) const {
    const auto& def = _gameContext->Defs->GetResource(resourceId);
    const float multiplier = _upgrades->GetResourceSellPriceMultiplier(def.ResourceType);
    return def.PriceSoft * static_cast<double>(multiplier);
}

bool ProductionResourcesMarketLogicManager::Sell(const std::string& resourceId, double amount) {
    const auto& stock = _gameContext->GameData->ProductionResources.Resources;
    const auto* defs = _gameContext->Defs->Resources.get();
    // Both lookups come first because HaveEnough and GetResourceSellPrice raise on an unknown id,
    // the latter only after the stock has been spent.
    if (stock.find(resourceId) == stock.end() || !defs || !defs->Resources.contains(resourceId)) {
        _logger.Warning("Sale refused: unknown resource {resourceId}", resourceId);
        return false;
    }
    // A negative amount would pass HaveEnough on a stock of 0 or more, and Spend would then
    // increase the stock.
    if (!std::isfinite(amount) || amount <= 0) {
        _logger.Warning("Sale refused: amount {amount} of {resourceId} is not a positive number", amount, resourceId);
        return false;
    }
    if (!_productionResources->HaveEnough(resourceId, amount)) {
        _logger.Warning("Sale refused: {amount} of {resourceId} is more than the stock holds", amount, resourceId);
        return false;
    }
    _productionResources->Spend(resourceId, amount);
    // With a base price of 4 and a multiplier of 1.5, selling 10 units pays 60.
    _currencyLogicManager->Add(Currencies::Soft, GetResourceSellPrice(resourceId) * amount, SellPlacement);
    // Saved once both sides are applied, so this save holds the payment together with the reduced
    // stock.
    _saveTriggerManager->SaveData();
    return true;
}

} // namespace Game
