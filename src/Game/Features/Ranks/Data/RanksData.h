#pragma once
// The saved rank and quest progress (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct RanksData {
    int Rank = 1; // the current rank, also its index into the rank list
    DRAVOLT_FIELDS(RanksData, Rank)
};

} // namespace Game
