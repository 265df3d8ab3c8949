// The concrete rewards and game event triggers: each instantiates its own reader and writer, so they
// are compiled apart from the other groups.
#include "Definitions/Types/DefinitionTypeGroups.h"

#include "Definitions/Rewards/RewardDefs.h"
#include "Definitions/GameEvents/GameEventTriggerDefs.h"

namespace Definitions {

void RegisterRewardsTypes(std::vector<std::string>& names) {
    // IRewardDef
    AddDefinitionType<Rewards::CurrencyRewardDef, Rewards::IRewardDef>(names);
    AddDefinitionType<Rewards::ProductionResourcesRewardDef, Rewards::IRewardDef>(names);
    AddDefinitionType<Rewards::BoosterRewardDef, Rewards::IRewardDef>(names);
    AddDefinitionType<Rewards::ManagerCardRewardDef, Rewards::IRewardDef>(names);
    AddDefinitionType<Rewards::LootBoxRewardDef, Rewards::IRewardDef>(names);
    AddDefinitionType<Rewards::CleaningBotsRewardDef, Rewards::IRewardDef>(names);
    AddDefinitionType<Rewards::SoftNetWorthPercentageRewardDef, Rewards::IRewardDef>(names);
    AddDefinitionType<Rewards::NoAdsRewardDef, Rewards::IRewardDef>(names);
    AddDefinitionType<Rewards::IncreasedOfflineIncomeRewardDef, Rewards::IRewardDef>(names);
    AddDefinitionType<Rewards::MiningPointsStatsBonusRewardDef, Rewards::IRewardDef>(names);
    AddDefinitionType<Rewards::CraftUnitsProductionBonusRewardDef, Rewards::IRewardDef>(names);
    // IGameEventTriggerDef
    AddDefinitionType<GameEvents::RankReachedGameEventTriggerDef, GameEvents::IGameEventTriggerDef>(names);
}

} // namespace Definitions
