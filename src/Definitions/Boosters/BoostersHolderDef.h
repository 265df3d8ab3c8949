/*
 * Data records for boosters: the holder maps a key to a booster, and each booster points to its
 * effect through IBoosterBonusDef. The possible effects form a closed set listed in
 * BoosterBonusKinds, and Kind() tells which one an object is. A new effect therefore needs a
 * forward declaration, a place in that list and a struct with the kind macro.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Definitions/Common/CommonValues.h"
#include "Definitions/Common/DefMap.h"
#include "Definitions/Enums/Enums.h"
#include "Helpers/Kinds.h"

namespace Definitions::Boosters {

namespace BoosterBonusDef {

// Declared ahead because the kind list names these types before IBoosterBonusDef, their base, can
// use the list.
struct AllMiningPointsStatsBoosterBonusDef;
struct MiningPointStatsBoosterBonusDef;
struct CraftSpeedBoosterBonusDef;
struct SoftBoosterBonusDef;
struct TimeSkipBoosterBonusDef;
using BoosterBonusKinds = Helpers::KindsOf<AllMiningPointsStatsBoosterBonusDef, MiningPointStatsBoosterBonusDef,
    CraftSpeedBoosterBonusDef, SoftBoosterBonusDef, TimeSkipBoosterBonusDef>;

// The effect of a booster; always carries "$type".
struct IBoosterBonusDef {
    // Pure, yet it still needs the body below, because every derived destructor calls it.
    virtual ~IBoosterBonusDef() = 0;
    // A derived effect that does not override this stays abstract and cannot be created.
    virtual BoosterBonusKinds::ConstRef Kind() const = 0;
};
inline IBoosterBonusDef::~IBoosterBonusDef() = default;

// Percentage per stat, for every mining point.
struct AllMiningPointsStatsBoosterBonusDef : IBoosterBonusDef {
    DefMap<Enums::MiningPointStat, float> BoostStats;
    float DurationSeconds = 0;
    DRAVOLT_FIELDS(AllMiningPointsStatsBoosterBonusDef, BoostStats, DurationSeconds)
    DRAVOLT_KIND_OF(BoosterBonusKinds)
};

struct MiningPointStatsBoosterBonusDef : IBoosterBonusDef {
    int32_t BoostMultiplier = 0;
    float DurationSeconds = 0;
    DRAVOLT_FIELDS(MiningPointStatsBoosterBonusDef, BoostMultiplier, DurationSeconds)
    DRAVOLT_KIND_OF(BoosterBonusKinds)
};

struct CraftSpeedBoosterBonusDef : IBoosterBonusDef {
    int32_t BoostMultiplier = 0;
    float DurationSeconds = 0;
    DRAVOLT_FIELDS(CraftSpeedBoosterBonusDef, BoostMultiplier, DurationSeconds)
    DRAVOLT_KIND_OF(BoosterBonusKinds)
};

struct SoftBoosterBonusDef : IBoosterBonusDef {
    int32_t NetWorthPercentage = 0;
    DRAVOLT_FIELDS(SoftBoosterBonusDef, NetWorthPercentage)
    DRAVOLT_KIND_OF(BoosterBonusKinds)
};

struct TimeSkipBoosterBonusDef : IBoosterBonusDef {
    // Minutes, whereas the DurationSeconds fields of the other effects count seconds.
    float TimeMinutes = 0;
    DRAVOLT_FIELDS(TimeSkipBoosterBonusDef, TimeMinutes)
    DRAVOLT_KIND_OF(BoosterBonusKinds)
};

} // namespace BoosterBonusDef

struct BoosterDef {
    std::string Icon;
    Common::PriceDef Price;
    bool CanActivateForAds = false;
    std::shared_ptr<BoosterBonusDef::IBoosterBonusDef> Bonus;
    Common::ColorDef ColorRewardBgr;
    DRAVOLT_FIELDS(BoosterDef, Icon, Price, CanActivateForAds, Bonus, ColorRewardBgr)
};

struct BoostersHolderDef {
    // A list apart from the map, so it has an order of its own and can leave boosters out.
    std::vector<std::string> BoostersInMenu;
    DefMap<std::string, BoosterDef> Boosters;
    DRAVOLT_FIELDS(BoostersHolderDef, BoostersInMenu, Boosters)
};

} // namespace Definitions::Boosters
