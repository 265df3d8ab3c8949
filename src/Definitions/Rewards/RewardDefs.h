/*
 * Defines one small record for each kind of reward, all behind IRewardDef, so that a single list
 * can hold any mix of them. Code that grants a reward can ask Kind for the concrete type and then
 * read that record's fields. The records hold only what is to be given and change no player state
 * themselves.
 */
#pragma once
// Reward records: what ranks, offers, loot boxes, double production and the tutorial
// hand out. Members declared with IRewardDef always carry "$type".
#include <cstdint>
#include <memory>
#include <string>

#include "Definitions/Common/CommonValues.h"
#include "Helpers/Kinds.h"
#include "Json/Reflect.h"

namespace Definitions::Rewards {

// Declared before the interface because Kind returns a type built from this list. A new reward
// needs a declaration here, a place in RewardDefKinds and its own DRAVOLT_KIND_OF line.
struct CurrencyRewardDef;
struct ProductionResourcesRewardDef;
struct BoosterRewardDef;
struct ManagerCardRewardDef;
struct LootBoxRewardDef;
struct CleaningBotsRewardDef;
struct SoftNetWorthPercentageRewardDef;
struct NoAdsRewardDef;
struct IncreasedOfflineIncomeRewardDef;
struct MiningPointsStatsBonusRewardDef;
struct CraftUnitsProductionBonusRewardDef;
using RewardDefKinds = Helpers::KindsOf<CurrencyRewardDef, ProductionResourcesRewardDef, BoosterRewardDef,
    ManagerCardRewardDef, LootBoxRewardDef, CleaningBotsRewardDef, SoftNetWorthPercentageRewardDef, NoAdsRewardDef,
    IncreasedOfflineIncomeRewardDef, MiningPointsStatsBonusRewardDef, CraftUnitsProductionBonusRewardDef>;

struct IRewardDef {
    // Virtual because rewards are held through pointers to this interface; pure, with the body
    // given below for derived destructors to call.
    virtual ~IRewardDef() = 0;
    virtual RewardDefKinds::ConstRef Kind() const = 0;
};
inline IRewardDef::~IRewardDef() = default;

struct CurrencyRewardDef : IRewardDef {
    Common::PriceDef Reward;
    // The interface has no fields, so the plain form is enough and no base is named.
    DRAVOLT_FIELDS(CurrencyRewardDef, Reward)
    DRAVOLT_KIND_OF(RewardDefKinds)
};

struct ProductionResourcesRewardDef : IRewardDef {
    Common::ResourcePriceDef Reward;
    DRAVOLT_FIELDS(ProductionResourcesRewardDef, Reward)
    DRAVOLT_KIND_OF(RewardDefKinds)
};

struct BoosterRewardDef : IRewardDef {
    std::string BoosterId;
    // Starts at 0, so the count has to be set for the reward to give anything.
    int32_t Count = 0;
    DRAVOLT_FIELDS(BoosterRewardDef, BoosterId, Count)
    DRAVOLT_KIND_OF(RewardDefKinds)
};

struct ManagerCardRewardDef : IRewardDef {
    std::string ManagerId;
    int32_t Count = 0;
    DRAVOLT_FIELDS(ManagerCardRewardDef, ManagerId, Count)
    DRAVOLT_KIND_OF(RewardDefKinds)
};

struct LootBoxRewardDef : IRewardDef {
    // Names one box and has no count, so two boxes take two rewards.
    std::string LootBoxId;
    DRAVOLT_FIELDS(LootBoxRewardDef, LootBoxId)
    DRAVOLT_KIND_OF(RewardDefKinds)
};

struct CleaningBotsRewardDef : IRewardDef {
    int32_t Count = 0;
    DRAVOLT_FIELDS(CleaningBotsRewardDef, Count)
    DRAVOLT_KIND_OF(RewardDefKinds)
};

struct SoftNetWorthPercentageRewardDef : IRewardDef {
    // A whole percentage: 10 stands for 10 percent, and fractions of a percent cannot be
    // expressed.
    int32_t NetWorthPercentage = 0;
    DRAVOLT_FIELDS(SoftNetWorthPercentageRewardDef, NetWorthPercentage)
    DRAVOLT_KIND_OF(RewardDefKinds)
};

// Has no fields because its kind alone says what is granted. The same holds for the three records
// after it.
struct NoAdsRewardDef : IRewardDef {
    DRAVOLT_FIELDS(NoAdsRewardDef)
    DRAVOLT_KIND_OF(RewardDefKinds)
};

struct IncreasedOfflineIncomeRewardDef : IRewardDef {
    DRAVOLT_FIELDS(IncreasedOfflineIncomeRewardDef)
    DRAVOLT_KIND_OF(RewardDefKinds)
};

struct MiningPointsStatsBonusRewardDef : IRewardDef {
    DRAVOLT_FIELDS(MiningPointsStatsBonusRewardDef)
    DRAVOLT_KIND_OF(RewardDefKinds)
};

struct CraftUnitsProductionBonusRewardDef : IRewardDef {
    DRAVOLT_FIELDS(CraftUnitsProductionBonusRewardDef)
    DRAVOLT_KIND_OF(RewardDefKinds)
};

} // namespace Definitions::Rewards
