#pragma once
// What the production asks of the permanent offers; PermanentOffersLogicManager
// answers and is bound under it. Asked before the owner's own Init, so answers must
// not need it.
#include "Core/Client/Events/GameEvent.h"

namespace Game {

class IPermanentOffersMultipliers {
public:
    virtual ~IPermanentOffersMultipliers() = default;
    // 2 once the mining point stats bonus is owned, otherwise 1.
    virtual float GetMiningPointsStatsMultiplier() const = 0;
    // 2 once the craft production bonus is owned, otherwise 1.
    virtual float GetCraftUnitsProductionMultiplier() const = 0;

    Core::Client::GameEvent<> OnMiningPointsStatsBonusPurchased;
    Core::Client::GameEvent<> OnCraftUnitsProductionBonusPurchased;
};

} // namespace Game
