#pragma once
// The saved loot box openings (a section of the profile).
#include <cstdint>
#include <map>
#include <string>

#include "Json/Reflect.h"

namespace Game {

struct LootBoxData {
    std::int64_t LastTimeOpened = 0; // Unix ms of the latest opening; 0 before
    int OpenCount = 0;
    DRAVOLT_FIELDS(LootBoxData, LastTimeOpened, OpenCount)
};

struct LootBoxesData {
    // An entry is made at a box's first opening.
    std::map<std::string, LootBoxData> LootBoxes;
    DRAVOLT_FIELDS(LootBoxesData, LootBoxes)
};

} // namespace Game
