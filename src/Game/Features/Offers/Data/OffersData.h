#pragma once
// The saved offers (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct OffersData {
    DRAVOLT_FIELDS(OffersData)
};

} // namespace Game
