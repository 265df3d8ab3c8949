#pragma once
// The saved passive income building (a section of the profile).
#include <cstdint>

#include "Json/Reflect.h"

namespace Game {

struct PassiveIncomeData {
    int IncomeLevel = 0;   // index into the income levels; 0 until the building is unlocked
    int CapacityLevel = 0; // index into the capacity levels; 0 until the building is unlocked
    // "Soft" banked at the last unlock or level change, not yet collected.
    double StoredValue = 0;
    // Unix ms (UTC) from which income accrues.
    std::int64_t LastCollectedTimestamp = 0;
    DRAVOLT_FIELDS(PassiveIncomeData, IncomeLevel, CapacityLevel, StoredValue, LastCollectedTimestamp)
};

} // namespace Game
