#pragma once
// The saved permanent bonuses (a section of the profile). Each flag goes from false to
// true once and is never cleared.
#include "Json/Reflect.h"

namespace Game {

struct PermanentOffersData {
    bool IncreasedOfflineIncome = false;    // the longer offline-income cap
    bool MiningPointsStatsBonus = false;    // x2 on every mining point stat
    bool CraftUnitsProductionBonus = false; // x2 on every craft unit's speed
    DRAVOLT_FIELDS(PermanentOffersData, IncreasedOfflineIncome, MiningPointsStatsBonus, CraftUnitsProductionBonus)
};

} // namespace Game
