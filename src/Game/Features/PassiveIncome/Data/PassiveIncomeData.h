#pragma once
// The saved passive income building (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct PassiveIncomeData {
    DRAVOLT_FIELDS(PassiveIncomeData)
};

} // namespace Game
