/*
 * Reads and sets the permanent bonus flags directly in the profile data and turns two of them into
 * a factor of 1 or 2. No copy is kept here, so a change made by a setter shows in the next read.
 */
#include "Game/Features/PermanentOffers/PermanentOffersLogicManager.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"

namespace Game {

void PermanentOffersLogicManager::Init() { AppSystems::DependencyScope::Inject(*this); }

AppSystems::GameContext& PermanentOffersLogicManager::Context() const {
    if (_gameContext) return *_gameContext;
    return *AppSystems::DependencyScope::Resolve<AppSystems::GameContext>();
}

PermanentOffersData& PermanentOffersLogicManager::Data() const { return Context().GameData->PermanentOffersData; }

bool PermanentOffersLogicManager::IncreasedOfflineIncomePurchased() const { return Data().IncreasedOfflineIncome; }

float PermanentOffersLogicManager::GetMiningPointsStatsMultiplier() const {
    return Data().MiningPointsStatsBonus ? 2.0f : 1.0f;
}

float PermanentOffersLogicManager::GetCraftUnitsProductionMultiplier() const {
    return Data().CraftUnitsProductionBonus ? 2.0f : 1.0f;
}

// This flag has no event; its readers see the change when they next ask.
void PermanentOffersLogicManager::SetIncreasedOfflineIncomePurchased() { Data().IncreasedOfflineIncome = true; }

void PermanentOffersLogicManager::SetMiningPointsStatsBonusPurchased() {
    // Set before the event, so a listener that asks for the multiplier in its handler already gets
    // 2.
    Data().MiningPointsStatsBonus = true;
    OnMiningPointsStatsBonusPurchased.Invoke();
}

void PermanentOffersLogicManager::SetCraftUnitsProductionBonusPurchased() {
    Data().CraftUnitsProductionBonus = true;
    OnCraftUnitsProductionBonusPurchased.Invoke();
}

} // namespace Game
