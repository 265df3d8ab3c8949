#pragma once
// What the production asks of the permanent offers. Their manager implements it and
// is bound under it; until then the neutral answer stands in (nothing owned).
#include "Core/Client/Events/GameEvent.h"

namespace Game {

class IPermanentOffersMultipliers {
public:
    virtual ~IPermanentOffersMultipliers() = default;
    // 2 once the mining point stats bonus is owned, otherwise 1.
    virtual float GetMiningPointsStatsMultiplier() const = 0;

    Core::Client::GameEvent<> OnMiningPointsStatsBonusPurchased;
};

class NeutralPermanentOffersMultipliers final : public IPermanentOffersMultipliers {
public:
    float GetMiningPointsStatsMultiplier() const override { return 1.0f; }
};

} // namespace Game
