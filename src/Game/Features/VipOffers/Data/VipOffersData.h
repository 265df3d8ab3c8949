#pragma once
// The saved VIP offers (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct VipOffersData {
    DRAVOLT_FIELDS(VipOffersData)
};

} // namespace Game
