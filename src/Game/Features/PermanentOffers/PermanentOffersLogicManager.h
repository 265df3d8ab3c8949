#pragma once
// The three bonuses bought once and kept for good: all mining point stats x2, every
// craft unit's speed x2, the longer offline-income cap. Set by the reward grants of
// their offers; none of the setters saves (the offer saves after its rewards).
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Features/PermanentOffers/Data/PermanentOffersData.h"
#include "Game/Features/PermanentOffers/IPermanentOffersMultipliers.h"
#include "Game/GameState/IGlobalLogicManager.h"

namespace Game {

class PermanentOffersLogicManager : public IPermanentOffersMultipliers, public IGlobalLogicManager {
public:
    void Init() override;

    PermanentOffersData& Data() const;
    bool IncreasedOfflineIncomePurchased() const;
    float GetMiningPointsStatsMultiplier() const override;
    float GetCraftUnitsProductionMultiplier() const override;

    // Setting a flag again changes nothing in the data but raises its event again.
    void SetIncreasedOfflineIncomePurchased();
    void SetMiningPointsStatsBonusPurchased();
    void SetCraftUnitsProductionBonusPurchased();

private:
    // The multipliers are asked while the mining points are built, which may be
    // before this manager's Init: the context is then taken from the scope.
    AppSystems::GameContext& Context() const;

    AppSystems::GameContext* _gameContext = nullptr;
    DRAVOLT_INJECT(_gameContext)
};

} // namespace Game
