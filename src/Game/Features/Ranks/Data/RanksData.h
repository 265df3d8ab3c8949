#pragma once
// The saved rank and quest progress (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct RanksData {
    DRAVOLT_FIELDS(RanksData)
};

} // namespace Game
