#pragma once
// The saved wallet (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct CurrenciesData {
    DRAVOLT_FIELDS(CurrenciesData)
};

} // namespace Game
