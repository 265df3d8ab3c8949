#pragma once
// The passive-income building: "Soft" earned by the device's clock up to a capacity,
// whether the game runs or not, computed from timestamps when asked (nothing runs per
// frame). A clock set back earns nothing until it passes the last collection again, and
// the last collection never moves backwards. Saved levels beyond the tables are clamped.
// Unlocked by an upgrade with the unlock-passive-income bonus; income and capacity
// levels are bought with production resources.
#include <functional>
#include <memory>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/PassiveIncome/PassiveIncomeDef.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/PassiveIncome/Data/PassiveIncomeData.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameLevel/ILevelLogicManager.h"
#include "Log/Log.h"

namespace Game {

class PassiveIncomeBuildingView;

class PassiveIncomeLogicManager : public ILevelLogicManager {
public:
    static constexpr const char* Placement = "collect_passive_income";
    static constexpr const char* DoubledAdPlacement = "collect_passive_income_doubled";

    // Listens to the unlocks of the unlock-passive-income bonus.
    void Init() override;
    void PostInit() override {}
    void Uninit() override;

    bool CheckPassiveIncomeUnlocked() const;
    // "Soft" per minute at the income level; the most "Soft" that can wait at the capacity level.
    double IncomeValue() const;
    double CapacityValue() const;
    double GetAccumulatedValue() const;

    // Adds the accumulated "Soft" (times the multiplier) and restarts the accrual. No save.
    void CollectAccumulatedCurrency(float multiplier = 1.0f);
    // Shows the rewarded ad; only its reward collects twice the amount (and saves).
    bool CollectAccumulatedCurrencyDoubledForAd();
    // The same; done hears whether the ad paid (true once its reward has collected).
    bool CollectAccumulatedCurrencyDoubledForAd(std::function<void(bool)> done);

    bool IsMaxLevelIncome() const;
    bool IsMaxLevelCapacity() const;
    double GetIncomeLevelupDiff() const;
    double GetCapacityLevelupDiff() const;
    const std::vector<Definitions::Common::ResourcePriceDef>& GetIncomeUpgradePrice() const;
    const std::vector<Definitions::Common::ResourcePriceDef>& GetCapacityUpgradePrice() const;
    bool EnoughResourcesToUpgradeIncome() const;
    bool EnoughResourcesToUpgradeCapacity() const;
    // Pays the level's resources, banks what was earned at the old level and saves;
    // false (nothing changed) at the top level or when the price is not in stock.
    bool TryUpgradeIncome();
    bool TryUpgradeCapacity();

    // The time skip: the building also earns for the skipped time. No save.
    void ForceSubtractTimeActivePassiveIncome(float seconds);

    Core::Client::GameEvent<> OnPassiveIncomeUnlocked;

    // The building's world view (its transform anchors the on-scene income bar); handed
    // over by the facility buildings' view controller, null without a level.
    Game::PassiveIncomeBuildingView* PassiveIncomeBuildingView() const { return _passiveIncomeBuildingView; }
    void SetPassiveIncomeBuildingView(Game::PassiveIncomeBuildingView* view) { _passiveIncomeBuildingView = view; }

private:
    using Levels = std::vector<Definitions::PassiveIncome::PassiveIncomeUpgradeDef>;

    const Definitions::PassiveIncome::PassiveIncomeDef& Def() const;
    PassiveIncomeData& Data() const;
    std::int64_t Now() const;
    void HandleUnlock();
    void ClampSavedLevel(const char* what, const Levels& levels, int& level);
    void MoveLastCollectedToNow();
    bool EnoughResources(const std::vector<Definitions::Common::ResourcePriceDef>& price) const;
    bool TryUpgrade(const Levels& levels, int& level);
    static const Definitions::PassiveIncome::PassiveIncomeUpgradeDef& Level(const Levels& levels, int level);

    AppSystems::GameContext* _gameContext = nullptr;
    UpgradesLogicManager* _upgradesLogicManager = nullptr;
    ProductionResourcesLogicManager* _productionResources = nullptr;
    CurrencyLogicManager* _currencyLogicManager = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscriptions;
    Game::PassiveIncomeBuildingView* _passiveIncomeBuildingView = nullptr;
    platform::Logger _logger = platform::Log::ForContext("PassiveIncomeLogicManager");
    DRAVOLT_INJECT(_gameContext, _upgradesLogicManager, _productionResources, _currencyLogicManager,
                   _saveTriggerManager, _subscriptions)
};

} // namespace Game
