#pragma once
// Converts rewards between their three forms and values them in "Hard". A kind with
// no such form raises NotImplementedException ("reward"); the texts and icons a reward
// card shows are the view layer's (Ui::RewardsHelper).
#include <memory>

#include "Definitions/DefinitionsHolder.h"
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

    // The value in "Hard" (dynamic shop prices); a loot box or No Ads raises
    // NotImplementedException ("rewardInfo"). A booster is worth its price's amount,
    // whatever that price's currency.
    static double GetRewardPriceHard(const Definitions::DefinitionsHolder& defs, const IRewardInfo* reward);
    static double GetRewardPriceHard(const Definitions::DefinitionsHolder& defs, const IRewardData* reward);
};

} // namespace Game
