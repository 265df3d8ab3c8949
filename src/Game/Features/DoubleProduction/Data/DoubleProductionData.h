#pragma once
// The saved double production (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct DoubleProductionData {
    DRAVOLT_FIELDS(DoubleProductionData)
};

} // namespace Game
