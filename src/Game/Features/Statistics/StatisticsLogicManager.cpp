/*
 * Adds the soft currency spends reported by the wallet to the saved total and announces each
 * addition; the subscription made in Init drives it.
 */
#include "Game/Features/Statistics/StatisticsLogicManager.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"

namespace Game {

void StatisticsLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    _subscriptions->ListenGameEvent(_currencyLogicManager->OnCurrencySpend, this,
                                    &StatisticsLogicManager::HandleCurrencySpend);
}

StatisticsData& StatisticsLogicManager::Data() const { return _gameContext->GameData->Statistics; }

void StatisticsLogicManager::HandleCurrencySpend(std::string currencyId, double value) {
    // Spends of other currencies leave the total alone and raise no event.
    if (currencyId != Currencies::Soft) return;
    Data().SoftSpend += value;
    // Raised after the addition, so a listener reads the new total.
    OnSoftSpend.Invoke();
}

} // namespace Game
