#pragma once
// The saved rewarded-ad counters (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct AdsData {
    DRAVOLT_FIELDS(AdsData)
};

} // namespace Game
