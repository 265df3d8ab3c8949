#pragma once
// The texts and icon a reward card shows, for a decided result, a definition or a
// saved record (both converted to a result first):
//   RewardsHelper::GetDefaultRewardLabel(defs, localization, &BoosterRewardInfo("Peak", 2)) -> the booster's name
//   RewardsHelper::GetDefaultRewardAmountLabel(defs, localization, &CurrencyRewardInfo("Hard", 12345)) -> "12.3 K"
// A kind a card cannot show raises NotImplementedException ("rewardInfo"); unknown ids
// raise KeyNotFoundException.
#include <string>

#include "Definitions/DefinitionsHolder.h"
#include "Definitions/Rewards/RewardDefs.h"
#include "Game/Features/Rewards/Data/RewardData.h"
#include "Game/Features/Rewards/RewardInfo.h"

namespace AppSystems {
class LocalizationManager;
}

namespace Ui {

class RewardsHelper {
public:
    using Defs = Definitions::DefinitionsHolder;
    using Localization = AppSystems::LocalizationManager;

    static std::string GetDefaultRewardLabel(const Defs& defs, const Localization& localization, const Game::IRewardInfo* reward);
    static std::string GetDefaultRewardLabel(const Defs& defs, const Localization& localization,
                                             const Definitions::Rewards::IRewardDef* reward);
    static std::string GetDefaultRewardLabel(const Defs& defs, const Localization& localization, const Game::IRewardData* reward);
    // The label of the offer's first reward.
    static std::string GetDefaultOfferRewardLabel(const Defs& defs, const Localization& localization, const std::string& offerId);

    static std::string GetDefaultRewardAmountLabel(const Defs& defs, const Localization& localization,
                                                   const Game::IRewardInfo* reward);
    static std::string GetDefaultRewardAmountLabel(const Defs& defs, const Localization& localization,
                                                   const Definitions::Rewards::IRewardDef* reward);
    static std::string GetDefaultRewardAmountLabel(const Defs& defs, const Localization& localization,
                                                   const Game::IRewardData* reward);

    // Sprite names.
    static std::string GetDefaultRewardIconResource(const Defs& defs, const Game::IRewardInfo* reward);
    static std::string GetDefaultRewardIconResource(const Defs& defs, const Definitions::Rewards::IRewardDef* reward);
    static std::string GetDefaultRewardIconResource(const Defs& defs, const Game::IRewardData* reward);
    static std::string GetDefaultOfferRewardIconResource(const Defs& defs, const std::string& offerId);

    // Under a double-production reward point: a currency's amount, "X<count>" of cards,
    // empty for the other kinds; a cleaning-bots reward raises NotImplementedException.
    static std::string GetDoubleProductionRewardLabel(const Definitions::Rewards::IRewardDef* reward);

private:
    static const Definitions::Rewards::IRewardDef* FirstOfferReward(const Defs& defs, const std::string& offerId);
};

} // namespace Ui
