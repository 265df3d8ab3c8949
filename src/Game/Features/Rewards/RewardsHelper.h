#pragma once
// Converts rewards between their three forms. A kind with no such form raises
// NotImplementedException ("reward").
#include <memory>

#include "Definitions/Rewards/RewardDefs.h"
#include "Game/Features/Rewards/Data/RewardData.h"
#include "Game/Features/Rewards/RewardInfo.h"

namespace Game {

class RewardsHelper {
public:
    // A loot box becomes a result of count 1.
    static std::shared_ptr<IRewardInfo> ConvertToRewardInfo(const Definitions::Rewards::IRewardDef* reward);
    // Field by field; a saved loot box keeps its count.
    static std::shared_ptr<IRewardInfo> ConvertToRewardInfo(const IRewardData* rewardData);
    static std::shared_ptr<IRewardData> ConvertToRewardData(const Definitions::Rewards::IRewardDef* reward);
};

} // namespace Game
