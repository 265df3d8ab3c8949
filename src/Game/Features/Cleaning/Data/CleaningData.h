#pragma once
// The saved cleaning points and bots (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct CleaningData {
    DRAVOLT_FIELDS(CleaningData)
};

} // namespace Game
