#pragma once
// The saved managers and their cards (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct ManagersData {
    DRAVOLT_FIELDS(ManagersData)
};

} // namespace Game
