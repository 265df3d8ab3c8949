#pragma once
// The saved resource stock (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct ProductionResourcesData {
    DRAVOLT_FIELDS(ProductionResourcesData)
};

} // namespace Game
