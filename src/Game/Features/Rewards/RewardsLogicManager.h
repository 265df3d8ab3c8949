#pragma once
// Grants rewards in their three forms (a definition, a decided result, a saved
// record) through the managers that own what is given. A grant never saves: the
// caller saves after granting (some owners save by themselves). An unknown kind, or
// no reward, raises NotImplementedException before anything of it is granted.
#include <memory>
#include <string>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/Rewards/RewardDefs.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/PermanentOffers/PermanentOffersLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Rewards/Data/RewardData.h"
#include "Game/Features/Rewards/RewardInfo.h"
#include "Game/Features/Statistics/StatisticsLogicManager.h"
#include "Game/GameState/IGlobalLogicManager.h"

namespace Game {

class LootBoxesLogicManager;

class RewardsLogicManager : public IGlobalLogicManager {
public:
    // The placement of every share-of-net-worth grant, whatever the caller names.
    static constexpr const char* SoftNetWorthPlacement = "booster";

    // Also takes the loot boxes from the scope (they grant through this manager in turn).
    void Init() override;

    void ApplyReward(const Definitions::Rewards::IRewardDef* reward, const std::string& placement);
    void ApplyReward(const IRewardInfo* rewardInfo, const std::string& placement);
    // Converted to a result first.
    void ApplyReward(const IRewardData* rewardData, const std::string& placement);
    template <class T>
    void ApplyReward(const std::shared_ptr<T>& reward, const std::string& placement) {
        ApplyReward(reward.get(), placement);
    }

    // StatisticsData.SoftSpend x the percentage / 100 (the factor in single precision).
    double GetSoftNetWorthAmount(int percentage) const;

private:
    AppSystems::GameContext* _gameContext = nullptr;
    CurrencyLogicManager* _currencyLogicManager = nullptr;
    ProductionResourcesLogicManager* _productionResources = nullptr;
    BoostersLogicManager* _boosters = nullptr;
    ManagersLogicManager* _managers = nullptr;
    StatisticsLogicManager* _statistics = nullptr;
    PermanentOffersLogicManager* _permanentOffers = nullptr;
    DRAVOLT_INJECT(_gameContext, _currencyLogicManager, _productionResources, _boosters, _managers, _statistics,
                   _permanentOffers)

    // Not injected: resolved in Init.
    LootBoxesLogicManager* _lootBoxes = nullptr;
};

} // namespace Game
