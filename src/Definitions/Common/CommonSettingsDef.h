/*
 * Data records for settings shared by the whole game, gathered in CommonSettingsDef: offline
 * income, double production, lobby unlock ranks and the clean zone's growth. The first three
 * sections stand alone, while the zone's radius is looked up by a station count. Time units differ
 * between sections, so check each field.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Definitions/GameEvents/GameEventTriggerDefs.h"
#include "Definitions/Rewards/RewardDefs.h"

namespace Definitions::Common {

// Seconds; the caps become milliseconds as a 32-bit product.
struct OfflineIncomeDef {
    int32_t MinTimeForOfflineIncomeSeconds = 0;
    // Multiplied by 1000 in 32 bits, a cap has to stay at or below 2147483 seconds, a little under
    // 25 days, or the product overflows.
    int32_t OfflineIncomeTimeLimitSeconds = 0;
    int32_t IncreasedOfflineIncomeTimeLimitSeconds = 0;
    DRAVOLT_FIELDS(OfflineIncomeDef, MinTimeForOfflineIncomeSeconds, OfflineIncomeTimeLimitSeconds,
                   IncreasedOfflineIncomeTimeLimitSeconds)
};

struct DoubleProductionRewardPointDef {
    int32_t TargetTimeMinutes = 0;
    // Points to the interface, so each point can carry a different type of reward.
    std::shared_ptr<Rewards::IRewardDef> Reward;
    std::string Icon;
    DRAVOLT_FIELDS(DoubleProductionRewardPointDef, TargetTimeMinutes, Reward, Icon)
};

struct DoubleProductionDef {
    std::shared_ptr<GameEvents::IGameEventTriggerDef> UnlockGameEventTrigger;
    // Minutes, like the other times of this record, while OfflineIncomeDef counts in seconds.
    int32_t ExtensionTimePerAdInMinutes = 0;
    int32_t ExtensionTimeMaxInMinutes = 0;
    int32_t ReloadingTimeInMinutes = 0;
    std::vector<DoubleProductionRewardPointDef> RewardPoints;
    DRAVOLT_FIELDS(DoubleProductionDef, UnlockGameEventTrigger, ExtensionTimePerAdInMinutes, ExtensionTimeMaxInMinutes,
                   ReloadingTimeInMinutes, RewardPoints)
};

// Ranks from which the lobby buttons work.
struct LobbyFeaturesUnlockDef {
    int32_t CraftUnlockRank = 0;
    int32_t UpgradesUnlockRank = 0;
    int32_t ManagersUnlockRank = 0;
    int32_t ShopUnlockRank = 0;
    DRAVOLT_FIELDS(LobbyFeaturesUnlockDef, CraftUnlockRank, UpgradesUnlockRank, ManagersUnlockRank, ShopUnlockRank)
};

struct CleanZoneProgressStepDef {
    int32_t StationsCount = 0;
    float ZoneRadius = 0;
    DRAVOLT_FIELDS(CleanZoneProgressStepDef, StationsCount, ZoneRadius)
};

// Steps in ascending StationsCount.
struct CleanZoneProgressDef {
    // Keep the order when adding a step: between counts of 3 and 6, a step for 4 goes in the
    // middle, not at the end.
    std::vector<CleanZoneProgressStepDef> AvailableStationsToZoneRadius;
    DRAVOLT_FIELDS(CleanZoneProgressDef, AvailableStationsToZoneRadius)
};

struct CommonSettingsDef {
    OfflineIncomeDef OfflineIncome;
    DoubleProductionDef DoubleProduction;
    LobbyFeaturesUnlockDef LobbyFeaturesUnlock;
    CleanZoneProgressDef CleanZoneProgress;
    DRAVOLT_FIELDS(CommonSettingsDef, OfflineIncome, DoubleProduction, LobbyFeaturesUnlock, CleanZoneProgress)
};

} // namespace Definitions::Common
