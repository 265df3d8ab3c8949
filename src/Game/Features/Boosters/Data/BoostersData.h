#pragma once
// The saved owned and running boosters (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct BoostersData {
    DRAVOLT_FIELDS(BoostersData)
};

} // namespace Game
