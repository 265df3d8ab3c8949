#pragma once
// The saved last active time (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct OfflineIncomeData {
    DRAVOLT_FIELDS(OfflineIncomeData)
};

} // namespace Game
