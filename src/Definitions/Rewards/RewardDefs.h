#pragma once
// Reward records: what ranks, offers, loot boxes, double production and the tutorial
// hand out. Members declared with IRewardDef always carry "$type".
#include <cstdint>
#include <memory>
#include <string>

#include "Definitions/Common/CommonValues.h"
#include "Json/Reflect.h"

namespace Definitions::Rewards {

struct IRewardDef {
    virtual ~IRewardDef() = 0;
};
inline IRewardDef::~IRewardDef() = default;

struct CurrencyRewardDef : IRewardDef {
    Common::PriceDef Reward;
    DRAVOLT_FIELDS(CurrencyRewardDef, Reward)
};

struct ProductionResourcesRewardDef : IRewardDef {
    Common::ResourcePriceDef Reward;
    DRAVOLT_FIELDS(ProductionResourcesRewardDef, Reward)
};

struct BoosterRewardDef : IRewardDef {
    std::string BoosterId;
    int32_t Count = 0;
    DRAVOLT_FIELDS(BoosterRewardDef, BoosterId, Count)
};

struct ManagerCardRewardDef : IRewardDef {
    std::string ManagerId;
    int32_t Count = 0;
    DRAVOLT_FIELDS(ManagerCardRewardDef, ManagerId, Count)
};

struct LootBoxRewardDef : IRewardDef {
    std::string LootBoxId;
    DRAVOLT_FIELDS(LootBoxRewardDef, LootBoxId)
};

struct CleaningBotsRewardDef : IRewardDef {
    int32_t Count = 0;
    DRAVOLT_FIELDS(CleaningBotsRewardDef, Count)
};

struct SoftNetWorthPercentageRewardDef : IRewardDef {
    int32_t NetWorthPercentage = 0;
    DRAVOLT_FIELDS(SoftNetWorthPercentageRewardDef, NetWorthPercentage)
};

struct NoAdsRewardDef : IRewardDef {
    DRAVOLT_FIELDS(NoAdsRewardDef)
};

struct IncreasedOfflineIncomeRewardDef : IRewardDef {
    DRAVOLT_FIELDS(IncreasedOfflineIncomeRewardDef)
};

struct MiningPointsStatsBonusRewardDef : IRewardDef {
    DRAVOLT_FIELDS(MiningPointsStatsBonusRewardDef)
};

struct CraftUnitsProductionBonusRewardDef : IRewardDef {
    DRAVOLT_FIELDS(CraftUnitsProductionBonusRewardDef)
};

} // namespace Definitions::Rewards
