#pragma once
// The upgrade tree: each upgrade is unlocked once, for production resources, when the
// rank and the upgrades it requires allow it, and carries one bonus. Nobody keeps a
// copy of the bonuses: every feature asks here, so an unlock takes effect at once.
// An upgrade id the definitions lack raises KeyNotFoundException.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Upgrades/UpgradesHolderDef.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Upgrades/Data/UpgradesData.h"
#include "Game/Features/Upgrades/IUpgradesMultipliers.h"
#include "Game/GameLevel/ILevelLogicManager.h"
#include "Log/Log.h"
#include "Random/Random.h"

namespace Game {

class UpgradesLogicManager : public IUpgradesMultipliers, public ILevelLogicManager {
public:
    using IUpgradeBonusDef = Definitions::Upgrades::Bonuses::IUpgradeBonusDef;

    // Unlocked ids the definitions no longer hold are dropped with a warning.
    void Init() override;
    void PostInit() override {}
    void Uninit() override {}

    UpgradesData& Data() const;
    bool CheckIsUpgradeUnlocked(const std::string& upgradeId) const;
    bool CheckUpgradeRequirementRankReached(const std::string& upgradeId) const;
    // Rank reached and every required upgrade unlocked; prices and the upgrade's own
    // state play no part.
    bool CheckUpgradeCanBeUnlocked(const std::string& upgradeId) const;
    bool CheckEnoughResourcesToUnlockUpgrade(const std::string& upgradeId) const;
    // In definition order: not unlocked, requirements met.
    std::vector<std::string> GetAvailableUpgrades() const;
    bool CheckAnyUpgradeCanBeUnlocked() const;
    const std::vector<Definitions::Common::ResourcePriceDef>& GetUpgradeUnlockPrice(const std::string& upgradeId) const;
    const IUpgradeBonusDef& GetUpgradeBonus(const std::string& upgradeId) const;

    // The player's purchase: nothing when already unlocked, requirements unmet or a
    // price not covered; otherwise spends every price and unlocks. True when unlocked.
    bool UnlockUpgrade(const std::string& upgradeId);
    // No check, no payment; an unlocked upgrade stays as it is (warning).
    void UnlockUpgradeNoCharge(const std::string& upgradeId);

    // Raised with the bonus record whenever an upgrade whose bonus is exactly of kind T
    // is unlocked; one event per kind, made on the first request.
    template <class T>
    Core::Client::GameEvent<const T&>& GetUpgradeUnlockEventWithBonusType() {
        auto& slot = _kindEvents[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<KindEvent<T>>();
        return static_cast<KindEvent<T>&>(*slot).Event;
    }

    // Bonus queries, over the unlocked upgrades in unlock order.
    float GetMiningPointStatMultiplier(Definitions::Enums::MiningPointStat stat) const override;
    float GetResourceSellPriceMultiplier(Definitions::Resources::ProductionResourceType type) const override;
    float GetCraftUnitSpeedMultiplier(const std::string& craftUnitId) const;
    float GetResourcesDiscountMultiplier(const std::string& craftUnitId) const;
    float GetCleaningSpeedMultiplier() const;
    // 2 or 1 by the first unlocked double-output chance of the unit (one draw of
    // 0..99); 1 without drawing when there is none.
    double GenerateOutputResourceAmountForCraftUnit(const std::string& craftUnitId,
                                                    platform::IRandom& random = platform::Random::Shared()) const;
    bool CheckCraftUnitIsUnlocked(const std::string& craftUnitId) const;
    bool CheckMiningPointCanBeUnlocked(const std::string& miningPointId) const override;
    bool CheckPassiveIncomeUnlocked() const;
    bool CheckCleaningFactoryUnlocked() const;

private:
    struct KindEventBase {
        virtual ~KindEventBase() = default;
        virtual void Raise(const IUpgradeBonusDef& bonus) = 0;
    };
    template <class T>
    struct KindEvent final : KindEventBase {
        void Raise(const IUpgradeBonusDef& bonus) override { Event.Invoke(static_cast<const T&>(bonus)); }
        Core::Client::GameEvent<const T&> Event;
    };

    // Calls f with every unlocked upgrade's bonus of kind T, in unlock order, until f
    // answers true.
    template <class T, class F>
    void ForEachBonus(F&& f) const;

    const Definitions::Upgrades::UpgradesHolderDef& Def() const;

    platform::Logger _logger = platform::Log::ForContext("UpgradesLogicManager");
    std::unordered_map<std::type_index, std::unique_ptr<KindEventBase>> _kindEvents;

    AppSystems::GameContext* _gameContext = nullptr;
    RanksLogicManager* _ranksLogicManager = nullptr;
    ProductionResourcesLogicManager* _productionResources = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    AppSystems::AnalyticsEventManager* _analytics = nullptr;
    DRAVOLT_INJECT(_gameContext, _ranksLogicManager, _productionResources, _saveTriggerManager, _analytics)
};

} // namespace Game
