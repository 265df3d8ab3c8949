#pragma once
// The saved permanent bonuses (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct PermanentOffersData {
    DRAVOLT_FIELDS(PermanentOffersData)
};

} // namespace Game
