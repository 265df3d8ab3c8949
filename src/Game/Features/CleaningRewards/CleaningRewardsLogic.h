#pragma once
// What a cleaning point pays: a reward rolled from the weighted groups of the design
// data when the point gets dirty (kept with the point, so the player sees it before
// sending a robot), resource rewards worth minutes of the player's production, and
// the multiplication of a stored reward after a rewarded ad. Owned by the cleaning
// logic; rolled amounts never follow later changes of production.
#include <map>
#include <memory>
#include <string>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/Cleaning/CleaningPointsDef.h"
#include "Game/Features/Cleaning/Data/CleaningData.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Rewards/Data/RewardData.h"
#include "Game/Features/Rewards/RewardsLogicManager.h"
#include "Random/Random.h"

namespace Game {

class CleaningRewardsLogic {
public:
    // Injects from the current game scope.
    CleaningRewardsLogic();

    // The reward of a new dirty point. A group that yields nothing (a resource group
    // none of whose candidates is worth anything now) gives way to the other groups;
    // null when no group yields a reward.
    std::shared_ptr<IRewardData> GetRandomCleaningReward(platform::IRandom& random = platform::Random::Shared()) const;
    // The amount of the resource worth that many minutes of the current production:
    // the mining income for a raw resource, one craft slot of its unit for a material
    // or a product. ArgumentOutOfRangeException for another resource type.
    double GetAmountByTime(const std::string& resourceId, double minutes) const;
    // Counts (boosters, loot boxes, manager cards) and amounts (currencies, resources)
    // are multiplied; another record raises ArgumentOutOfRangeException. No save.
    void MultiplyCleaningReward(int multiplier, CleaningPointData& point) const;

private:
    using Group = Definitions::Cleaning::BaseCleaningRewardGroupDef;
    std::shared_ptr<IRewardData> RewardOfGroup(const Group& group, platform::IRandom& random) const;

    AppSystems::GameContext* _gameContext = nullptr;
    ProductionResourcesLogicManager* _productionResources = nullptr;
    MiningPointsLogicManager* _miningPoints = nullptr;
    CraftLogicManager* _craft = nullptr;
    RewardsLogicManager* _rewards = nullptr;
    DRAVOLT_INJECT(_gameContext, _productionResources, _miningPoints, _craft, _rewards)
};

} // namespace Game
