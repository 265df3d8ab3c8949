#pragma once
// The saved double production (a section of the profile).
#include <cstdint>
#include <vector>

#include "Json/Reflect.h"

namespace Game {

struct DoubleProductionData {
    // Reward points collected in the current cycle.
    std::vector<int> CollectedRewards;
    // Unix ms (UTC) when a cycle's last point was collected; the reload runs from here.
    std::int64_t LastRewardReceivedTimestampMs = 0;
    // Unix ms (UTC) when doubling ends.
    std::int64_t DoubleProductionEndsTimestampMs = 0;
    DRAVOLT_FIELDS(DoubleProductionData, CollectedRewards, LastRewardReceivedTimestampMs,
                   DoubleProductionEndsTimestampMs)
};

} // namespace Game
