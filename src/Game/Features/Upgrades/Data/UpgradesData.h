#pragma once
// The saved unlocked upgrades (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct UpgradesData {
    DRAVOLT_FIELDS(UpgradesData)
};

} // namespace Game
