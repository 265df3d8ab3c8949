#pragma once
// The icon and count text a cleaning point's dialog shows for the reward stored with
// the point:
//   CleaningRewardsHelper::GetCleaningRewardIconAndCount(defs, data, 3, icon, count);
// Counts of boosters, loot boxes and cards as whole numbers; currency and resource
// amounts in the short formats of held amounts. Another record (or none) raises
// ArgumentException "Unknown cleaning point reward type <type>".
#include <string>

#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Cleaning/Data/CleaningData.h"

namespace Ui {

class CleaningRewardsHelper {
public:
    static void GetCleaningRewardIconAndCount(const Definitions::DefinitionsHolder& defs, const Game::CleaningData& data,
                                              int pointIndex, std::string& icon, std::string& count);
};

} // namespace Ui
