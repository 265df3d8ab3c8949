#pragma once
// What the production asks of the boosters. The boosters manager implements it and
// is bound under it; until then the neutral answer stands in (nothing active).
#include <string>

#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Enums/Enums.h"

namespace Game {

class IBoostersMultipliers {
public:
    virtual ~IBoostersMultipliers() = default;
    // The stat booster's factor on this point, times each active all-points boost of the stat.
    virtual float GetMiningPointStatMultiplier(const std::string& miningPointId,
                                               Definitions::Enums::MiningPointStat stat) const = 0;
    virtual bool IsAnyMiningPointStatsBoosterActive() const = 0;
    virtual bool IsMiningPointStatsBoosterActive(const std::string& miningPointId) const = 0;
    // The factor of the first running craft-speed booster; 1 when none runs.
    virtual float GetCraftSpeedMultiplier() const = 0;
    virtual bool IsCraftSpeedBoosterActive() const = 0;

    // The booster id.
    Core::Client::GameEvent<std::string> OnBoosterUsed;
    Core::Client::GameEvent<std::string> OnBoosterExpired;
};

class NeutralBoostersMultipliers final : public IBoostersMultipliers {
public:
    float GetMiningPointStatMultiplier(const std::string&, Definitions::Enums::MiningPointStat) const override {
        return 1.0f;
    }
    bool IsAnyMiningPointStatsBoosterActive() const override { return false; }
    bool IsMiningPointStatsBoosterActive(const std::string&) const override { return false; }
    float GetCraftSpeedMultiplier() const override { return 1.0f; }
    bool IsCraftSpeedBoosterActive() const override { return false; }
};

} // namespace Game
