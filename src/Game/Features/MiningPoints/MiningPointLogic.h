#pragma once
// One unlocked mining point: its store fills every frame at its production speed,
// shared between its resources by weight, and its ship carries whole units (the
// most valuable first) to the stock. Three stats (production speed, ship speed,
// ship capacity) grow with levels bought for "Soft"; their values are cached and
// recomputed whenever one of the bonus owners reports a change.
// The point holds its store entries (AccumulatedResources) by address for the
// per-frame pass: change amounts in place, never replace or erase the dictionary.
#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Enums/Enums.h"
#include "Definitions/MiningPoints/MiningPointsHolderDef.h"
#include "Game/Features/Boosters/IBoostersMultipliers.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/DoubleProduction/IDoubleProductionMultiplier.h"
#include "Game/Features/Managers/IManagersMultipliers.h"
#include "Game/Features/MiningPoints/Data/MiningPointsData.h"
#include "Game/Features/PermanentOffers/IPermanentOffersMultipliers.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Upgrades/IUpgradesMultipliers.h"

namespace Game {

enum class MiningPointShipState { Empty = 0, Full = 1 };

class MiningPointLogic {
public:
    using MiningPointStat = Definitions::Enums::MiningPointStat;
    using ResourceAmounts = std::map<std::string, double>;
    // A ship's load in loading order (the saved form of MiningPointData::ShipResources).
    using ShipLoad = platform::OrderedMap<std::string, double>;

    static constexpr int DefaultProgressBarCycleLength = 25;
    // Trips one frame may finish (a frame after the machine slept can cover hours).
    static constexpr int MaxTripsPerFrame = 4096;
    static constexpr const char* StatUpgradePlacement = "mining_point_stat_upgrade";

    // Takes its collaborators from the current game scope. The point's definition and
    // saved data must exist (KeyNotFoundException otherwise), as must its resources.
    explicit MiningPointLogic(const std::string& miningPointId);
    MiningPointLogic(const MiningPointLogic&) = delete;
    MiningPointLogic& operator=(const MiningPointLogic&) = delete;

    // One frame of production, travel, loading and delivery (scaled seconds).
    void UpdateLogic(float deltaTime);
    void Uninit();

    const std::string& MiningPointId() const { return _miningPointId; }
    MiningPointShipState ShipState() const { return _shipState; }

    double GetAccumulatedResourceAmount(const std::string& resourceId) const;
    // Cached production speed times the resource's weight; the point must produce it.
    double GetResourceIncomePerSecond(const std::string& resourceId) const;
    // The weight of the first production entry of the resource, 0 when none.
    int GetProductionResourceWeight(const std::string& resourceId) const;
    float GetShipProgress() const;
    // Most valuable first.
    const std::vector<std::string>& GetProductionResourcesIds() const { return _resourcesOrderedByPrice; }
    bool CheckAnyGlobalBonusActive() const;
    // The three stats computed afresh (not the cached values, which a forced bonus may
    // not have reached), for a fast-forward that reads them more than once.
    struct Stats {
        double ProductionSpeed = 0;
        double ShipSpeed = 0;
        double ShipCapacity = 0;
    };
    Stats GetStats() const;
    // The steady income by resource, limited by what the ship can carry.
    ResourceAmounts GetResourcesIncomePerSecond() const;
    // The same rates in the order of GetProductionResourcesIds: f(position, rate).
    template <class F>
    void ForEachResourceIncomePerSecond(const Stats& stats, F&& f) const;
    // Fast-forwards the store by the time; the ship and the stock are left alone.
    void GenerateResourcesForTimeNoDelivery(double seconds);
    void GenerateResourcesForTimeNoDelivery(double seconds, const Stats& stats);

    // Stats. An out-of-range stat raises ArgumentOutOfRangeException ("stat").
    int GetStatLevel(MiningPointStat stat) const;
    double GetStatProductionSpeed() const;
    double GetStatShipSpeed() const;
    double GetStatShipCapacity() const;
    double GetCachedStatProductionSpeed() const { return _cachedStatProductionSpeed; }
    double GetCachedStatShipSpeed() const { return _cachedStatShipSpeed; }
    double GetCachedStatShipCapacity() const { return _cachedStatShipCapacity; }
    double GetStatBonusMultiplier(MiningPointStat stat) const;
    void RecalculateCachedValues();
    double GetStatUpgradePrice(MiningPointStat stat) const;
    static double GetUpgradePrice(double basePrice, double factor1, int level);
    // Buys the next level for "Soft" and saves; false (nothing changed) when the price
    // is not covered.
    bool TryUpgrade(MiningPointStat stat);
    float GetStatUpgradeProgress01(MiningPointStat stat, bool& maxLevelIsReached) const;
    int GetGradeIndexByLevel(MiningPointStat stat, int level) const;
    void HandleBoosterUsed();
    void HandleBoosterExpired();

    Core::Client::GameEvent<> OnStatUpgraded;
    Core::Client::GameEvent<> OnBoosterUsed;
    Core::Client::GameEvent<> OnBoosterExpired;
    Core::Client::GameEvent<> OnAccumulatedResourcesChanged;
    // The delivered load and the point id.
    Core::Client::GameEvent<const ShipLoad&, const std::string&> OnResourcesGet;

private:
    struct ProductionSlot {
        double* Store;
        float Weight01; // weight / 100, in single precision
    };
    struct PricedSlot {
        const std::string* ResourceId;
        double* Store;
        float Weight01; // of the resource's first production entry
    };

    double StatValue(MiningPointStat stat) const;
    int& Level(MiningPointStat stat) const;
    std::vector<int> GradeLevels(MiningPointStat stat) const;

    std::string _miningPointId;
    const Definitions::MiningPoints::MiningPointDef* _def = nullptr;
    MiningPointData* _data = nullptr;
    MiningPointShipState _shipState = MiningPointShipState::Empty;
    // The ship's progress in double precision: summed in single precision over many
    // frames it drifts from the rate the offline income pays. The saved value follows it.
    double _shipProgress = 0;
    void LoadShip();
    void DeliverLoad();
    std::vector<std::string> _resourcesOrderedByPrice;
    // Store entries in definition order and in price order; map nodes stay put.
    std::vector<ProductionSlot> _production;
    std::vector<PricedSlot> _byPrice;
    double _cachedStatProductionSpeed = 0;
    double _cachedStatShipSpeed = 0;
    double _cachedStatShipCapacity = 0;

    AppSystems::GameContext* _gameContext = nullptr;
    ProductionResourcesLogicManager* _productionResources = nullptr;
    CurrencyLogicManager* _currencyLogicManager = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    IUpgradesMultipliers* _upgrades = nullptr;
    IManagersMultipliers* _managers = nullptr;
    IBoostersMultipliers* _boosters = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscriptions;
    IPermanentOffersMultipliers* _permanentOffers = nullptr;
    IDoubleProductionMultiplier* _doubleProduction = nullptr;
    DRAVOLT_INJECT(_gameContext, _productionResources, _currencyLogicManager, _saveTriggerManager, _upgrades,
                   _managers, _boosters, _subscriptions, _permanentOffers, _doubleProduction)
};

template <class F>
void MiningPointLogic::ForEachResourceIncomePerSecond(const Stats& stats, F&& f) const {
    const float roundTrip = _def->Distance + _def->Distance;
    const double cycleSeconds = roundTrip / stats.ShipSpeed;
    double throughput = stats.ShipCapacity / cycleSeconds;
    for (std::size_t k = 0; k < _byPrice.size(); ++k) {
        const double produced = stats.ProductionSpeed * static_cast<double>(_byPrice[k].Weight01);
        const double rate = std::min(produced, throughput);
        f(k, rate);
        throughput -= rate;
    }
}

} // namespace Game
