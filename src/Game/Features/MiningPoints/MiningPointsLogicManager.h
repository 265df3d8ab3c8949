#pragma once
// The unlocked mining points: unlocks new ones for "Soft", runs every point once per
// frame (routine order 0, scaled frame time) and answers the aggregate questions of
// the stock screen, the offline income, the shop and cleaning rewards.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointLogic.h"
#include "Game/Features/Upgrades/IUpgradesMultipliers.h"
#include "Game/GameLevel/ILevelLogicManager.h"
#include "Log/Log.h"

namespace Game {

class MiningPointsLogicManager : public ILevelLogicManager {
public:
    static constexpr const char* UnlockPlacement = "mining_point_unlock";
    using UnlockedList = std::vector<std::pair<std::string, std::unique_ptr<MiningPointLogic>>>;

    // Builds a point for every saved entry and starts the per-frame routine.
    void Init() override;
    void PostInit() override {}
    // Every point drops its subscriptions; the list is emptied and the routine stopped.
    void Uninit() override;

    bool CheckIsMiningPointUnlocked(const std::string& miningPointId) const;
    // Unlocked by default, or opened by an upgrade.
    bool CheckMiningPointCanBeUnlocked(const std::string& miningPointId) const;
    double GetMiningPointUnlockPrice(const std::string& miningPointId) const;
    // False, changing nothing, when the point is unlocked or its price is not covered.
    // Availability is the caller's to check.
    bool TryUnlockMiningPoint(const std::string& miningPointId);
    // An unlocked point is left as it is (levels, store and ship kept), with a warning;
    // an undefined id raises KeyNotFoundException before anything is stored.
    void UnlockMiningPointNoCharge(const std::string& miningPointId);

    // Navigation among the unlocked points in definition order, wrapping around; ""
    // while none is unlocked.
    std::string GetPreviousMiningPointId(const std::string& miningPointId) const;
    std::string GetNextMiningPointId(const std::string& miningPointId) const;
    std::string GetLastOpenedMiningPointId() const;

    // Distinct resources of the unlocked points, cheapest first.
    std::vector<std::string> GetCurrentMiningResources() const;
    double GetResourceIncomePerSecond(const std::string& targetResourceId) const;
    // An entry for every raw resource, then each point's steady income added.
    std::map<std::string, double> GetResourcesIncomePerSecond() const;
    void SimulateResourcesStoredInMiningPoints(double seconds);

    // In insertion order (saved order, then order of unlocking).
    const UnlockedList& UnlockedMiningPoints() const { return _unlockedMiningPoints; }
    // Null when the point is not unlocked.
    MiningPointLogic* GetMiningPoint(const std::string& miningPointId) const;
    const std::vector<std::string>& SortedUnlockedMiningPoints() const { return _sortedUnlockedMiningPoints; }

    // The point id.
    Core::Client::GameEvent<std::string> OnMiningPointUnlocked;

private:
    Core::Client::Routine UpdateMiningPoints();
    void AddPoint(const std::string& miningPointId);
    void Sort();
    int SortedIndex(const std::string& miningPointId) const;

    platform::Logger _logger = platform::Log::ForContext("MiningPointsLogicManager");
    UnlockedList _unlockedMiningPoints;
    std::unordered_map<std::string, MiningPointLogic*> _byId;
    std::vector<std::string> _sortedUnlockedMiningPoints;

    AppSystems::GameContext* _gameContext = nullptr;
    CurrencyLogicManager* _currencyLogicManager = nullptr;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    IUpgradesMultipliers* _upgrades = nullptr;
    AppSystems::AnalyticsEventManager* _analytics = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    // The scheduler whose frame time the points run on.
    Core::Client::CoroutineManager* _coroutineManager = nullptr;
    DRAVOLT_INJECT(_gameContext, _currencyLogicManager, _processAggregator, _upgrades, _analytics,
                   _saveTriggerManager, _coroutineManager)
};

} // namespace Game
