/*
 * Describes mining points, the ship and the level grades as plain data. Each point carries its
 * prices, the resources it yields and three stat curves, from which a value is worked out for a
 * given level. The grade lists sit in the root record instead, so they are shared by all points,
 * and each stat has its own list.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Definitions/Common/DefMap.h"
#include "Definitions/Enums/Enums.h"

namespace Definitions::MiningPoints {

// Share in percent of the point's production speed that goes to the resource.
struct MiningProductionResourceDef {
    std::string ResourceId;
    // With a production speed of 10, a Weight of 30 gives this resource 3. Nothing in the record
    // makes the weights of a point add up to 100.
    int32_t Weight = 0;
    DRAVOLT_FIELDS(MiningProductionResourceDef, ResourceId, Weight)
};

// Value at level L (from 1): Base + Factor1 (L - 1) + Factor2 (L - 1)^2.
struct MiningPointStatUpgradeDef {
    // At level 1 both other terms are zero, so this is the starting value. With Base 10, Factor1 2
    // and Factor2 0.5, level 3 gives 10 + 4 + 2 = 16.
    double Base = 0;
    double Factor1 = 0;
    double Factor2 = 0;
    DRAVOLT_FIELDS(MiningPointStatUpgradeDef, Base, Factor1, Factor2)
};

struct MiningPointDef {
    double UnlockPrice = 0;
    float Distance = 0;
    std::vector<MiningProductionResourceDef> ProductionResources;
    // Both upgrade price members are float, which keeps about 7 significant digits, while
    // UnlockPrice is a double.
    float UpgradePriceBase = 0;
    float UpgradePriceMultiplier = 0;
    MiningPointStatUpgradeDef ProductionSpeed;
    MiningPointStatUpgradeDef ShipSpeed;
    MiningPointStatUpgradeDef ShipCapacity;
    DRAVOLT_FIELDS(MiningPointDef, UnlockPrice, Distance, ProductionResources, UpgradePriceBase, UpgradePriceMultiplier,
                   ProductionSpeed, ShipSpeed, ShipCapacity)
};

struct MiningPointStatDef {
    std::string StatIcon;
    DRAVOLT_FIELDS(MiningPointStatDef, StatIcon)
};

struct ShipDef {
    std::string ShipTemplate;
    std::vector<std::string> SpeedGradeTemplates;
    DRAVOLT_FIELDS(ShipDef, ShipTemplate, SpeedGradeTemplates)
};

// A grade applies from GradeLevel on; lists are held with the concrete record, so no "$type".
struct BaseLevelDef {
    // With grades at levels 1, 10 and 25, level 12 has the grade that begins at 10.
    int32_t GradeLevel = 0;
    DRAVOLT_FIELDS(BaseLevelDef, GradeLevel)
};

// Adds no field of its own; only the level at which the grade begins is needed.
struct MiningPointBaseLevelDef : BaseLevelDef {
    DRAVOLT_FIELDS_BASE(MiningPointBaseLevelDef, BaseLevelDef)
};

struct MiningPointShipSpeedLevelDef : BaseLevelDef {
    std::string Icon;
    DRAVOLT_FIELDS_BASE(MiningPointShipSpeedLevelDef, BaseLevelDef, Icon)
};

struct MiningPointsHolderDef {
    DefMap<std::string, MiningPointDef> MiningPoints;
    std::vector<std::string> UnlockedByDefaultMiningPoints;
    ::Definitions::MiningPoints::ShipDef ShipDef;
    DefMap<Enums::MiningPointStat, MiningPointStatDef> MiningPointStatsSettings;
    std::vector<MiningPointBaseLevelDef> MiningPointProductionGradesLevels;
    std::vector<MiningPointBaseLevelDef> MiningPointShipCapacityGradesLevels;
    // Elements are stored by value with their full type. A list of BaseLevelDef would cut off
    // Icon.
    std::vector<MiningPointShipSpeedLevelDef> MiningPointShipSpeedGradesLevels;
    DRAVOLT_FIELDS(MiningPointsHolderDef, MiningPoints, UnlockedByDefaultMiningPoints, ShipDef, MiningPointStatsSettings,
                   MiningPointProductionGradesLevels, MiningPointShipCapacityGradesLevels,
                   MiningPointShipSpeedGradesLevels)
};

} // namespace Definitions::MiningPoints
