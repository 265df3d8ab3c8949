#pragma once
// The saved craft units, slots and recipes (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct CraftData {
    DRAVOLT_FIELDS(CraftData)
};

} // namespace Game
