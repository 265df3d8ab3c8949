#pragma once
// The saved rotating shop (a section of the profile). Its fields join with the feature.
#include "Json/Reflect.h"

namespace Game {

struct DynamicShopItemsData {
    DRAVOLT_FIELDS(DynamicShopItemsData)
};

} // namespace Game
