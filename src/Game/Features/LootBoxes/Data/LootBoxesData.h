#pragma once
// The saved loot box openings (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct LootBoxesData {
    DRAVOLT_FIELDS(LootBoxesData)
};

} // namespace Game
