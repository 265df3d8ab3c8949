#pragma once
// The saved totals (a section of the profile).
#include "Json/Reflect.h"

namespace Game {

struct StatisticsData {
    // Every "Soft" ever spent through the wallet: the net worth that share rewards use.
    double SoftSpend = 0;
    DRAVOLT_FIELDS(StatisticsData, SoftSpend)
};

} // namespace Game
