#pragma once
// Collectible managers: a level (0 = not hired) and a pile of cards each; a level is
// bought with cards and "ManagerUpgrade" along the tier's cost table. A manager works
// at one mining point at most, a point has one manager at most, and the manager
// multiplies the stats it is made for by the factors of its level. Every command
// that changes the saved state saves it (an upgrade, an assignment, a reset); card
// grants are saved by the reward's caller. Every id must be defined
// (KeyNotFoundException otherwise).
#include <string>
#include <vector>

#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Definitions/Managers/ManagersDef.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Managers/Data/ManagersData.h"
#include "Game/Features/Managers/IManagersMultipliers.h"
#include "Game/GameState/IGlobalLogicManager.h"
#include "Log/Log.h"

namespace Game {

struct ManagerUpgradeCost {
    int CardsCost = 0;
    double CurrencyCost = 0;
};

class ManagersLogicManager : public IManagersMultipliers, public IGlobalLogicManager {
public:
    using MiningPointStat = Definitions::Enums::MiningPointStat;

    // Adds every defined manager the profile lacks, not hired and unassigned.
    void Init() override;

    int GetManagerLevel(const std::string& managerId) const;
    bool CheckIfManagerIsUnlocked(const std::string& managerId) const;
    int GetManagerCards(const std::string& managerId) const;
    int GetUnlockedCount() const;
    // Debug console: level 1, no event, no save.
    void UnlockManager(const std::string& managerId);

    // The top level is the tier table's length - 1 (its last entry is never charged).
    bool CheckIfManagerIsMaxLevel(const std::string& managerId) const;
    // {0, 0} at the top level; entry [level] of the tier's table otherwise.
    ManagerUpgradeCost GetManagerUpgradeCost(const std::string& managerId) const;
    bool IsEnoughResourcesToUpgradeManager(const std::string& managerId) const;
    bool CheckAnyManagerCanBeUpgraded() const;
    // Pays cards and "ManagerUpgrade", raises the level and saves; false changes nothing.
    bool TryUpgradeManager(const std::string& managerId, const std::string& placement);
    // Does not save: the granting reward's caller does.
    void AddManagerCards(const std::string& managerId, int count, const std::string& placement);

    // "" when no manager works at the point.
    std::string GetManagerEmployedAt(const std::string& miningPointId) const;
    bool TryGetManagerEmployedAt(const std::string& miningPointId, std::string& managerId) const;
    bool TryGetManagerEmployed(const std::string& managerId, std::string& miningPointId) const;
    // A manager already at the point swaps places with the moved one (or is unassigned
    // when the moved one had no point). Saves.
    void SetManagerToPoint(const std::string& managerId, const std::string& miningPointId);
    // Unassigns the manager. Saves.
    void ResetPointManager(const std::string& managerId);

    // The factor of the stat at that level; 1 for a stat the manager does not boost.
    // A level without an entry in the definitions raises ArgumentOutOfRangeException.
    double GetManagerMultiplier(const std::string& managerId, int level, MiningPointStat stat) const;
    double GetManagerMultiplier(const std::string& managerId, MiningPointStat stat) const;
    // The first boosted stat's factor (production speed, ship speed, ship capacity); 1 when none.
    double GetManagerMultiplierAnyStat(const std::string& managerId) const;
    std::vector<MiningPointStat> GetManagerMiningPointStatsBonuses(const std::string& managerId) const;
    double GetMiningPointStatMultiplier(const std::string& miningPointId, MiningPointStat stat) const override;

    // The manager id.
    Core::Client::GameEvent<std::string> OnManagerCardsChanged;

private:
    ManagersData& Data() const;
    ManagerData& Entry(const std::string& managerId) const;
    const Definitions::Managers::ManagerDef& Def(const std::string& managerId) const;
    const std::vector<Definitions::Managers::ManagerUpgradeDef>& UpgradeTable(const std::string& managerId) const;
    static bool Boosts(const Definitions::Managers::ManagerUpgradesDef& upgrades, MiningPointStat stat);
    void KeepSavedManagersWithinDefinitions();

    platform::Logger _logger = platform::Log::ForContext("ManagersLogicManager");

    AppSystems::GameContext* _gameContext = nullptr;
    CurrencyLogicManager* _currencyLogicManager = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    AppSystems::AnalyticsEventManager* _analytics = nullptr;
    DRAVOLT_INJECT(_gameContext, _currencyLogicManager, _saveTriggerManager, _analytics)
};

} // namespace Game
