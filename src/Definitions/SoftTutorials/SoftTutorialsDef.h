#pragma once
#include <cstdint>

#include "Definitions/Common/DefMap.h"

namespace Definitions::SoftTutorials {

struct SoftTutorialsDef {
    // Rank -> idle seconds before a hint, ranks ascending in document order.
    DefMap<int32_t, float> IdleTimeByRank;
    DRAVOLT_FIELDS(SoftTutorialsDef, IdleTimeByRank)

    // The last entry, in document order, before the first whose rank is above the
    // player's; 0 when there is none.
    float IdleTimeForRank(int32_t rank) const {
        float result = 0;
        for (const auto& [entryRank, seconds] : IdleTimeByRank) {
            if (entryRank > rank) break;
            result = seconds;
        }
        return result;
    }
};

} // namespace Definitions::SoftTutorials
