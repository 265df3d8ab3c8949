/*
 * Data records for cleaning dirty points and the rewards this gives. CleaningPointsDef holds a
 * list of reward groups of mixed types behind a common base, and each group holds its reward
 * entries by value in their concrete type. So the type has to be found at run time for groups
 * only, through Kind(), while entries need no type mark. A new reward needs an entry struct, a
 * group struct, a forward declaration and a place in CleaningRewardGroupKinds.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Definitions/GameEvents/GameEventTriggerDefs.h"
#include "Helpers/Kinds.h"
#include "Json/Reflect.h"

namespace Definitions::Cleaning {

// Minutes; the entry is chosen by the number of the dirty point within the day.
struct DirtyPointDef {
    int32_t TimeToClean = 0;
    int32_t RefreshTime = 0;
    DRAVOLT_FIELDS(DirtyPointDef, TimeToClean, RefreshTime)
};

// Base of the reward entries; entries sit in members of their concrete type (no "$type").
struct CleaningRewardDef {
    // Has no virtual members, so an entry cannot be cast down from this base at run time; use the
    // concrete type the group declares.
    DRAVOLT_FIELDS(CleaningRewardDef)
};

struct BoosterCleaningRewardDef : CleaningRewardDef {
    // Belongs to the entry and is separate from the Weight of the group that holds it.
    int32_t Weight = 0;
    std::string Booster;
    DRAVOLT_FIELDS_BASE(BoosterCleaningRewardDef, CleaningRewardDef, Weight, Booster)
};

// A whole number from AmountMin up to but not including AmountMax.
struct HardCurrencyCleaningRewardDef : CleaningRewardDef {
    // With AmountMin 5 and AmountMax 8 the reward is 5, 6 or 7. Equal bounds leave no number to
    // pick, so AmountMax has to be the larger.
    int32_t AmountMin = 0;
    int32_t AmountMax = 0;
    DRAVOLT_FIELDS_BASE(HardCurrencyCleaningRewardDef, CleaningRewardDef, AmountMin, AmountMax)
};

struct ManagerCurrencyCleaningRewardDef : CleaningRewardDef {
    int32_t AmountMin = 0;
    int32_t AmountMax = 0;
    DRAVOLT_FIELDS_BASE(ManagerCurrencyCleaningRewardDef, CleaningRewardDef, AmountMin, AmountMax)
};

struct LootBoxCleaningRewardDef : CleaningRewardDef {
    std::string LootBoxId;
    DRAVOLT_FIELDS_BASE(LootBoxCleaningRewardDef, CleaningRewardDef, LootBoxId)
};

// Time: minutes of the player's current production of the resource.
struct ResourceCleaningRewardDef : CleaningRewardDef {
    int32_t Weight = 0;
    std::string ResourceId;
    // For a player who makes 2 units a minute, a Time of 30 stands for 60 units.
    double Time = 0;
    DRAVOLT_FIELDS_BASE(ResourceCleaningRewardDef, CleaningRewardDef, Weight, ResourceId, Time)
};

struct SoftBoosterCleaningRewardDef : CleaningRewardDef {
    int32_t NetWorthPercentage = 0;
    DRAVOLT_FIELDS_BASE(SoftBoosterCleaningRewardDef, CleaningRewardDef, NetWorthPercentage)
};

// The kind list below needs these names before the structs can be defined, since their base
// already returns a reference from that list.
struct BoosterCleaningRewardGroupDef;
struct HardCurrencyCleaningRewardGroupDef;
struct ManagerCurrencyCleaningRewardGroupDef;
struct LootBoxCleaningRewardGroupDef;
struct ResourceCleaningRewardGroupDef;
struct SoftBoosterCleaningRewardGroupDef;
using CleaningRewardGroupKinds =
    Helpers::KindsOf<BoosterCleaningRewardGroupDef, HardCurrencyCleaningRewardGroupDef, ManagerCurrencyCleaningRewardGroupDef,
                     LootBoxCleaningRewardGroupDef, ResourceCleaningRewardGroupDef, SoftBoosterCleaningRewardGroupDef>;

// A dirty point picks one group by weight; each group carries "$type".
struct BaseCleaningRewardGroupDef {
    // Virtual because groups are held through pointers to this base; pure to keep the base
    // abstract.
    virtual ~BaseCleaningRewardGroupDef() = 0;
    virtual CleaningRewardGroupKinds::ConstRef Kind() const = 0;
    // Weights count relative to each other: with two groups of weight 1 and 3, the second is
    // picked three times in four.
    int32_t Weight = 0;
    DRAVOLT_FIELDS(BaseCleaningRewardGroupDef, Weight)
};
// Inline, as the definition sits in a header that several sources may include.
inline BaseCleaningRewardGroupDef::~BaseCleaningRewardGroupDef() = default;

struct BoosterCleaningRewardGroupDef : BaseCleaningRewardGroupDef {
    // A list, though the name is singular; it may be empty, so check before picking an entry.
    std::vector<BoosterCleaningRewardDef> Reward;
    DRAVOLT_FIELDS_BASE(BoosterCleaningRewardGroupDef, BaseCleaningRewardGroupDef, Reward)
    DRAVOLT_KIND_OF(CleaningRewardGroupKinds)
};

struct HardCurrencyCleaningRewardGroupDef : BaseCleaningRewardGroupDef {
    // One entry held by value, so unlike the list groups it is present in every group object.
    HardCurrencyCleaningRewardDef Reward;
    DRAVOLT_FIELDS_BASE(HardCurrencyCleaningRewardGroupDef, BaseCleaningRewardGroupDef, Reward)
    DRAVOLT_KIND_OF(CleaningRewardGroupKinds)
};

struct ManagerCurrencyCleaningRewardGroupDef : BaseCleaningRewardGroupDef {
    ManagerCurrencyCleaningRewardDef Reward;
    DRAVOLT_FIELDS_BASE(ManagerCurrencyCleaningRewardGroupDef, BaseCleaningRewardGroupDef, Reward)
    DRAVOLT_KIND_OF(CleaningRewardGroupKinds)
};

struct LootBoxCleaningRewardGroupDef : BaseCleaningRewardGroupDef {
    LootBoxCleaningRewardDef Reward;
    DRAVOLT_FIELDS_BASE(LootBoxCleaningRewardGroupDef, BaseCleaningRewardGroupDef, Reward)
    DRAVOLT_KIND_OF(CleaningRewardGroupKinds)
};

struct ResourceCleaningRewardGroupDef : BaseCleaningRewardGroupDef {
    std::vector<ResourceCleaningRewardDef> Reward;
    DRAVOLT_FIELDS_BASE(ResourceCleaningRewardGroupDef, BaseCleaningRewardGroupDef, Reward)
    DRAVOLT_KIND_OF(CleaningRewardGroupKinds)
};

struct SoftBoosterCleaningRewardGroupDef : BaseCleaningRewardGroupDef {
    SoftBoosterCleaningRewardDef Reward;
    DRAVOLT_FIELDS_BASE(SoftBoosterCleaningRewardGroupDef, BaseCleaningRewardGroupDef, Reward)
    DRAVOLT_KIND_OF(CleaningRewardGroupKinds)
};

struct CleaningPointsDef {
    int32_t RobotsInitialCount = 0;
    int32_t DirtyPointsMaxCount = 0;
    // Declared with the concrete trigger: no "$type".
    std::shared_ptr<GameEvents::RankReachedGameEventTriggerDef> UnlockRank;
    // Held by pointer, because storing the groups by value would not work with an abstract base
    // and would lose their concrete type.
    std::vector<std::shared_ptr<BaseCleaningRewardGroupDef>> Rewards;
    std::vector<DirtyPointDef> DirtyPoints;
    DRAVOLT_FIELDS(CleaningPointsDef, RobotsInitialCount, DirtyPointsMaxCount, UnlockRank, Rewards, DirtyPoints)
};

} // namespace Definitions::Cleaning
