/*
 * Gives the enumerators used across the definitions fixed integer values and passes their names to
 * the macros from Json/Reflect.h. Each name list repeats its enum by hand, so adding or renaming
 * an enumerator means editing both places.
 */
#pragma once
#include <array>
#include <utility>

#include "Json/Reflect.h"

namespace Definitions::Enums {

// No member 0: a record without a tier reads as 0.
enum class Tier { Rare = 1, Epic = 2, Legendary = 3 };
DRAVOLT_ENUM_NAMES(Tier, Rare, Epic, Legendary)

enum class MiningPointStat { ProductionSpeed = 0, ShipSpeed = 1, ShipCapacity = 2 };
DRAVOLT_ENUM_NAMES(MiningPointStat, ProductionSpeed, ShipSpeed, ShipCapacity)

enum class LockedUiTags {
    None = 0,
    BuildMiningPoint = 1,
    ButtonLobbyCraft = 2,
    ButtonLobbyUpgrades = 3,
    ButtonLobbyManagers = 4,
    ButtonUpgradeRank = 5
};
DRAVOLT_ENUM_NAMES(LockedUiTags, None, BuildMiningPoint, ButtonLobbyCraft, ButtonLobbyUpgrades, ButtonLobbyManagers,
                   ButtonUpgradeRank)

} // namespace Definitions::Enums
