#pragma once
// The saved last active time (a section of the profile).
#include <cstdint>

#include "Json/Reflect.h"

namespace Game {

struct OfflineIncomeData {
    // Unix milliseconds (UTC) of the last pause, quit or applied offline income; 0 never.
    std::int64_t LastActiveTime = 0;
    DRAVOLT_FIELDS(OfflineIncomeData, LastActiveTime)
};

} // namespace Game
