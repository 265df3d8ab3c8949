/*
 * Reads and changes the saved managers against their definitions. An id is checked by Def, then
 * Entry finds its saved record, whose level indexes both the tier's cost table and the manager's
 * own list of factors. Assignments are stored from manager to point, so finding who works at a
 * point is a scan, and SetManagerToPoint has to keep a point from being given twice. The commands
 * that save change the state first, raise their events next and save last, so listeners read the
 * new values. Init runs before everything else, since it injects the context and fills in the
 * entries the other methods look up.
 */
#include "Game/Features/Managers/ManagersLogicManager.h"

#include <algorithm>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/GameLevel/SavedLookup.h"

namespace Game {

void ManagersLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    auto& data = Data();
    // Without manager definitions there is nothing to add, and the check at the end of Init would
    // dereference a null pointer.
    if (!_gameContext->Defs->Managers) return;
    for (const auto& [id, def] : _gameContext->Defs->Managers->Managers) {
        // A manager already in the profile keeps its level, cards and point; only new ones get the
        // empty entry and the empty assignment.
        if (data.Managers.count(id)) continue;
        data.Managers.emplace(id, ManagerData{});
        data.ManagersPoint[id] = "";
    }
    KeepSavedManagersWithinDefinitions();
}

void ManagersLogicManager::KeepSavedManagersWithinDefinitions() {
    // Saved state the definitions no longer match would fail the multiplier of a point,
    // and with it every start: a manager gone from them leaves its point (its cards and
    // level stay saved), and a level beyond its table is kept at the highest one.
    const auto& defs = *_gameContext->Defs->Managers;
    auto& data = Data();
    for (auto& [id, point] : data.ManagersPoint) {
        if (point.empty() || defs.Managers.TryGet(id)) continue;
        _logger.Warning("Manager {managerId} is not defined; it leaves mining point {miningPointId}", id, point);
        point.clear();
    }
    for (auto& [id, entry] : data.Managers) {
        const auto* def = defs.Managers.TryGet(id);
        const auto* table = def ? defs.UpgradeRequirements.TryGet(def->Tier) : nullptr;
        // No table means no range to keep the level in: an empty one would make maxLevel -1, and
        // std::clamp needs its upper bound to be no less than the lower one.
        if (!table || table->UpgradeTable.empty()) continue;
        // A table of 5 entries allows levels 0 to 4, so a saved 7 becomes 4 and a saved -1 becomes
        // 0.
        const int maxLevel = static_cast<int>(table->UpgradeTable.size()) - 1;
        if (entry.Level >= 0 && entry.Level <= maxLevel) continue;
        const int kept = std::clamp(entry.Level, 0, maxLevel);
        _logger.Warning("Saved level {level} of manager {managerId} is not defined; level {kept} is kept", entry.Level, id,
                        kept);
        entry.Level = kept;
    }
}

ManagersData& ManagersLogicManager::Data() const { return _gameContext->GameData->Managers; }

const Definitions::Managers::ManagerDef& ManagersLogicManager::Def(const std::string& managerId) const {
    return _gameContext->Defs->GetManager(managerId);
}

ManagerData& ManagersLogicManager::Entry(const std::string& managerId) const {
    // Called only for its check: an undefined id raises here even when an old entry for it is
    // still saved.
    Def(managerId);
    return GetSavedEntry(Data().Managers, managerId);
}

const std::vector<Definitions::Managers::ManagerUpgradeDef>&
ManagersLogicManager::UpgradeTable(const std::string& managerId) const {
    return _gameContext->Defs->Managers->UpgradeRequirements.Get(Def(managerId).Tier).UpgradeTable;
}

int ManagersLogicManager::GetManagerLevel(const std::string& managerId) const { return Entry(managerId).Level; }
bool ManagersLogicManager::CheckIfManagerIsUnlocked(const std::string& managerId) const {
    return GetManagerLevel(managerId) > 0;
}
int ManagersLogicManager::GetManagerCards(const std::string& managerId) const { return Entry(managerId).Cards; }

int ManagersLogicManager::GetUnlockedCount() const {
    int count = 0;
    for (const auto& [id, data] : Data().Managers)
        if (data.Level > 0) ++count;
    return count;
}

void ManagersLogicManager::UnlockManager(const std::string& managerId) { Entry(managerId).Level = 1; }

bool ManagersLogicManager::CheckIfManagerIsMaxLevel(const std::string& managerId) const {
    // With 5 entries level 4 is the top. An empty table gives -1, so every manager of that tier
    // counts as being at the top and GetManagerUpgradeCost never indexes the table.
    return GetManagerLevel(managerId) >= static_cast<int>(UpgradeTable(managerId).size()) - 1;
}

ManagerUpgradeCost ManagersLogicManager::GetManagerUpgradeCost(const std::string& managerId) const {
    if (CheckIfManagerIsMaxLevel(managerId)) return {};
    // The entry at the current level is the price of the next one: going from level 2 to 3 costs
    // entry 2. The check above keeps the index below the last entry.
    const auto& entry = UpgradeTable(managerId)[static_cast<size_t>(GetManagerLevel(managerId))];
    return {entry.Cards, static_cast<double>(entry.ManagersCurrency)};
}

bool ManagersLogicManager::IsEnoughResourcesToUpgradeManager(const std::string& managerId) const {
    // The cost at the top level is {0, 0}, which any holding would cover, so the top level has to
    // be refused explicitly.
    if (CheckIfManagerIsMaxLevel(managerId)) return false;
    const ManagerUpgradeCost cost = GetManagerUpgradeCost(managerId);
    return GetManagerCards(managerId) >= cost.CardsCost &&
           _currencyLogicManager->HaveEnough(Currencies::ManagerUpgrade, cost.CurrencyCost);
}

bool ManagersLogicManager::CheckAnyManagerCanBeUpgraded() const {
    if (!_gameContext->Defs->Managers) return false;
    for (const auto& [id, def] : _gameContext->Defs->Managers->Managers)
        if (IsEnoughResourcesToUpgradeManager(id)) return true;
    return false;
}

bool ManagersLogicManager::TryUpgradeManager(const std::string& managerId, const std::string& placement) {
    // Taken before the level rises, because the cost depends on the current level; read afterwards
    // it would be the price of the following step.
    const ManagerUpgradeCost cost = GetManagerUpgradeCost(managerId);
    if (!IsEnoughResourcesToUpgradeManager(managerId)) return false;
    _currencyLogicManager->Spend(Currencies::ManagerUpgrade, cost.CurrencyCost, "manager_upgrade_" + managerId,
                                 placement);
    ManagerData& entry = Entry(managerId);
    // At level 2 with 12 cards and a cost of 10, the manager ends at level 3 with 2 cards. Both
    // fields change before the events, so a listener never sees the new level with the old pile.
    entry.Level += 1;
    entry.Cards -= cost.CardsCost;
    _analytics->TrackCharacterUpgrade(managerId, entry.Level);
    OnManagerUpgraded.Invoke(managerId);
    OnManagerCardsChanged.Invoke(managerId);
    _saveTriggerManager->SaveData();
    return true;
}

void ManagersLogicManager::AddManagerCards(const std::string& managerId, int count, const std::string& placement) {
    ManagerData& entry = Entry(managerId);
    entry.Cards += count;
    OnManagerCardsChanged.Invoke(managerId);
    Data().TotalManagerCount += count;
    // A grant of zero cards still raises the event above but is not tracked.
    if (count != 0) _analytics->TrackManagerCardGet(managerId, count, entry.Cards, placement);
}

std::string ManagersLogicManager::GetManagerEmployedAt(const std::string& miningPointId) const {
    std::string managerId;
    TryGetManagerEmployedAt(miningPointId, managerId);
    return managerId;
}

bool ManagersLogicManager::TryGetManagerEmployedAt(const std::string& miningPointId, std::string& managerId) const {
    // Cleared first, so a failed search leaves "". GetManagerEmployedAt relies on this and ignores
    // the returned flag.
    managerId.clear();
    // "" marks the unassigned managers: it is no point anybody works at.
    if (miningPointId.empty()) return false;
    // The first match is enough, since a point is assigned to one manager at most.
    for (const auto& [id, point] : Data().ManagersPoint) {
        if (point == miningPointId) {
            managerId = id;
            return true;
        }
    }
    return false;
}

bool ManagersLogicManager::TryGetManagerEmployed(const std::string& managerId, std::string& miningPointId) const {
    Def(managerId);
    // Written even when the manager is unassigned, so the caller then gets "" together with false.
    miningPointId = GetSavedEntry(Data().ManagersPoint, managerId);
    return !miningPointId.empty();
}

// Example: a works at p1 and b at p2. Moving a to p2 gives b the point p1; had a been unassigned,
// b would be left with "".
void ManagersLogicManager::SetManagerToPoint(const std::string& managerId, const std::string& miningPointId) {
    Def(managerId);
    auto& points = Data().ManagersPoint;
    std::string& moved = GetSavedEntry(points, managerId);
    std::string occupant;
    // A manager set to the point it already holds is no swap; it must not be treated as its own
    // occupant.
    const bool occupied = TryGetManagerEmployedAt(miningPointId, occupant) && occupant != managerId;
    // A copy, because moved refers to the saved string that is overwritten below, while the swap
    // and the occupant's event still need the old point.
    const std::string previous = moved;
    if (occupied) points[occupant] = previous;
    moved = miningPointId;
    // Both assignments are in place before either event, so a listener that recomputes multipliers
    // never finds two managers at one point. The occupant's event carries "" when it lost its
    // place without getting another.
    if (occupied) OnManagerSetToPoint.Invoke(occupant, previous);
    OnManagerSetToPoint.Invoke(managerId, miningPointId);
    _saveTriggerManager->SaveData();
}

void ManagersLogicManager::ResetPointManager(const std::string& managerId) {
    Def(managerId);
    // The entry is emptied, not erased, so a later SetManagerToPoint still finds it.
    GetSavedEntry(Data().ManagersPoint, managerId).clear();
    OnManagerReset.Invoke(managerId);
    _saveTriggerManager->SaveData();
}

bool ManagersLogicManager::Boosts(const Definitions::Managers::ManagerUpgradesDef& upgrades, MiningPointStat stat) {
    switch (stat) {
    case MiningPointStat::ProductionSpeed: return upgrades.ProductionSpeed;
    case MiningPointStat::ShipSpeed: return upgrades.ShipSpeed;
    case MiningPointStat::ShipCapacity: return upgrades.ShipCapacity;
    }
    return false;
}

double ManagersLogicManager::GetManagerMultiplier(const std::string& managerId, int level, MiningPointStat stat) const {
    const auto& upgrades = Def(managerId).ManagerUpgrades;
    // Tested before the level, so a stat the manager does not boost gives 1 even at a level
    // without factors.
    if (!Boosts(upgrades, stat)) return 1.0;
    // The factors are a separate list from the tier's cost table, which is what Init limits levels
    // by. The definitions therefore need a factor entry for each level the table allows.
    if (level < 0 || static_cast<size_t>(level) >= upgrades.Multipliers.size())
        throw platform::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
    const auto& factors = upgrades.Multipliers[static_cast<size_t>(level)];
    switch (stat) {
    case MiningPointStat::ProductionSpeed: return factors.ProductionSpeedMultiplier;
    case MiningPointStat::ShipSpeed: return factors.ShipSpeedMultiplier;
    case MiningPointStat::ShipCapacity: return factors.ShipCapacityMultiplier;
    }
    return 1.0;
}

double ManagersLogicManager::GetManagerMultiplier(const std::string& managerId, MiningPointStat stat) const {
    return GetManagerMultiplier(managerId, GetManagerLevel(managerId), stat);
}

double ManagersLogicManager::GetManagerMultiplierAnyStat(const std::string& managerId) const {
    const auto stats = GetManagerMiningPointStatsBonuses(managerId);
    return stats.empty() ? 1.0 : GetManagerMultiplier(managerId, stats.front());
}

std::vector<ManagersLogicManager::MiningPointStat>
ManagersLogicManager::GetManagerMiningPointStatsBonuses(const std::string& managerId) const {
    const auto& upgrades = Def(managerId).ManagerUpgrades;
    std::vector<MiningPointStat> stats;
    // The order of this list matters: GetManagerMultiplierAnyStat takes the first stat that
    // passes.
    for (MiningPointStat stat : {MiningPointStat::ProductionSpeed, MiningPointStat::ShipSpeed, MiningPointStat::ShipCapacity})
        if (Boosts(upgrades, stat)) stats.push_back(stat);
    return stats;
}

double ManagersLogicManager::GetMiningPointStatMultiplier(const std::string& miningPointId, MiningPointStat stat) const {
    std::string managerId;
    // An empty point is neutral, as the result is multiplied into the point's stats. An assigned
    // manager at level 0 is read from factor entry 0 like any other level.
    if (!TryGetManagerEmployedAt(miningPointId, managerId)) return 1.0;
    return GetManagerMultiplier(managerId, stat);
}

} // namespace Game
