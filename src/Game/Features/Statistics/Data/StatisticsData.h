#pragma once
// The saved totals (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct StatisticsData {
    DRAVOLT_FIELDS(StatisticsData)
};

} // namespace Game
