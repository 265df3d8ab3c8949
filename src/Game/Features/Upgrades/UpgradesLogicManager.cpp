/*
 * Unlocks upgrades and answers what the unlocked ones give. A purchase passes the rank,
 * requirement and price checks, spends the resources, then goes through UnlockUpgradeNoCharge,
 * which records the id, saves and notifies. The bonus queries keep no totals: each walks the saved
 * list through ForEachBonus and reads the bonus from the definitions. That walk relies on Init
 * having removed ids the definitions lack.
 */
#include "Game/Features/Upgrades/UpgradesLogicManager.h"

#include <algorithm>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Ranks/RanksLogicManager.h"

namespace Game {

namespace B = Definitions::Upgrades::Bonuses;

void UpgradesLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    auto& unlocked = Data().UnlockedUpgrades;
    // ForEachBonus looks ids up with a Get that raises on an unknown one, so a stale id left here
    // would break the bonus queries.
    for (auto it = unlocked.begin(); it != unlocked.end();) {
        if (Def().Upgrades.TryGet(*it)) {
            ++it;
            continue;
        }
        _logger.Warning("Unlocked upgrade {upgradeId} is not defined any more; it is dropped", *it);
        // Erasing invalidates the iterator; the returned one already points at the next id, so it
        // is not advanced again.
        it = unlocked.erase(it);
    }
}

UpgradesData& UpgradesLogicManager::Data() const { return _gameContext->GameData->Upgrades; }

const Definitions::Upgrades::UpgradesHolderDef& UpgradesLogicManager::Def() const {
    // Stands in when there is no upgrades section, so walks over the tree find nothing instead of
    // dereferencing null. It is static because a reference to it is returned.
    static const Definitions::Upgrades::UpgradesHolderDef none;
    const auto& upgrades = _gameContext->Defs->Upgrades;
    return upgrades ? *upgrades : none;
}

// The cast filters by bonus kind and also passes over an upgrade without a bonus, since casting
// null gives null. Summing queries answer false from f to see every match; lookups answer true to
// stop early.
template <class T, class F>
void UpgradesLogicManager::ForEachBonus(F&& f) const {
    const auto& upgrades = Def().Upgrades;
    for (const std::string& id : Data().UnlockedUpgrades) {
        const auto* bonus = dynamic_cast<const T*>(upgrades.Get(id).UpgradeBonus.get());
        if (bonus && f(*bonus)) return;
    }
}

bool UpgradesLogicManager::CheckIsUpgradeUnlocked(const std::string& upgradeId) const {
    const auto& unlocked = Data().UnlockedUpgrades;
    return std::find(unlocked.begin(), unlocked.end(), upgradeId) != unlocked.end();
}

bool UpgradesLogicManager::CheckUpgradeRequirementRankReached(const std::string& upgradeId) const {
    // Reaching the exact rank is enough: RequiredRank 3 passes at rank 3.
    return _ranksLogicManager->GetRank() >= _gameContext->Defs->GetUpgrade(upgradeId).RequiredRank;
}

bool UpgradesLogicManager::CheckUpgradeCanBeUnlocked(const std::string& upgradeId) const {
    if (!CheckUpgradeRequirementRankReached(upgradeId)) return false;
    const auto& required = _gameContext->Defs->GetUpgrade(upgradeId).RequiredUpgrades;
    // An upgrade that requires no others passes here, which is how the tree gets its starting
    // points.
    return std::all_of(required.begin(), required.end(),
                       [this](const std::string& id) { return CheckIsUpgradeUnlocked(id); });
}

bool UpgradesLogicManager::CheckEnoughResourcesToUnlockUpgrade(const std::string& upgradeId) const {
    const auto& prices = GetUpgradeUnlockPrice(upgradeId);
    // An empty price list counts as covered, so such an upgrade costs nothing.
    return std::all_of(prices.begin(), prices.end(), [this](const Definitions::Common::ResourcePriceDef& price) {
        return _productionResources->HaveEnough(price.ResourceId, price.Amount);
    });
}

std::vector<std::string> UpgradesLogicManager::GetAvailableUpgrades() const {
    std::vector<std::string> available;
    for (const auto& [id, def] : Def().Upgrades)
        if (!CheckIsUpgradeUnlocked(id) && CheckUpgradeCanBeUnlocked(id)) available.push_back(id);
    return available;
}

bool UpgradesLogicManager::CheckAnyUpgradeCanBeUnlocked() const {
    // Affordability is checked only for upgrades whose requirements are met; one affordable
    // upgrade is enough.
    for (const std::string& id : GetAvailableUpgrades())
        if (CheckEnoughResourcesToUnlockUpgrade(id)) return true;
    return false;
}

const std::vector<Definitions::Common::ResourcePriceDef>&
UpgradesLogicManager::GetUpgradeUnlockPrice(const std::string& upgradeId) const {
    return _gameContext->Defs->GetUpgrade(upgradeId).UnlockPriceRecourses;
}

const UpgradesLogicManager::IUpgradeBonusDef& UpgradesLogicManager::GetUpgradeBonus(const std::string& upgradeId) const {
    // Call this only for an upgrade that has a bonus, as the pointer is dereferenced directly.
    return *_gameContext->Defs->GetUpgrade(upgradeId).UpgradeBonus;
}

bool UpgradesLogicManager::UnlockUpgrade(const std::string& upgradeId) {
    // Bought once: a second purchase would charge again and count the bonus twice.
    if (CheckIsUpgradeUnlocked(upgradeId)) return false;
    if (!CheckUpgradeCanBeUnlocked(upgradeId)) return false;
    if (!CheckEnoughResourcesToUnlockUpgrade(upgradeId)) return false;
    // Spending starts only after every check has passed, so a refused purchase takes nothing.
    for (const auto& price : GetUpgradeUnlockPrice(upgradeId)) _productionResources->Spend(price.ResourceId, price.Amount);
    UnlockUpgradeNoCharge(upgradeId);
    return true;
}

void UpgradesLogicManager::UnlockUpgradeNoCharge(const std::string& upgradeId) {
    // Looked up first, so an unknown id raises before the saved list is touched.
    const auto& def = _gameContext->Defs->GetUpgrade(upgradeId);
    if (CheckIsUpgradeUnlocked(upgradeId)) {
        _logger.Warning("Upgrade {upgradeId} is already unlocked", upgradeId);
        return;
    }
    Data().UnlockedUpgrades.push_back(upgradeId);
    // Saved before any listener runs, so listeners see the id in the list.
    _saveTriggerManager->SaveData();
    // Every listener of the general event is told first, then those of the bonus kind.
    OnUpgradeUnlocked.Invoke(upgradeId);
    if (def.UpgradeBonus) {
        const IUpgradeBonusDef& bonus = *def.UpgradeBonus;
        // typeid on the reference gives the bonus's concrete type, the same key
        // GetUpgradeUnlockEventWithBonusType stores under. A kind nobody has asked for has no
        // entry and is skipped.
        auto it = _kindEvents.find(std::type_index(typeid(bonus)));
        if (it != _kindEvents.end()) it->second->Raise(bonus);
    }
    _analytics->TrackTalentGet(upgradeId);
}

// Percentages add up and do not compound: unlocked increases of 10 and 25 for the same stat give 1
// + 0.10 + 0.25 = 1.35. With no match the result is 1, which leaves the base value unchanged.
float UpgradesLogicManager::GetMiningPointStatMultiplier(Definitions::Enums::MiningPointStat stat) const {
    float multiplier = 1.0f;
    ForEachBonus<B::MiningPointStatIncreaseUpgradeBonusDef>([&](const auto& bonus) {
        if (bonus.Stat == stat) multiplier += static_cast<float>(bonus.IncreasePercentage) / 100.0f;
        return false;
    });
    return multiplier;
}

float UpgradesLogicManager::GetResourceSellPriceMultiplier(Definitions::Resources::ProductionResourceType type) const {
    float multiplier = 1.0f;
    ForEachBonus<B::ResourcesSellPriceIncreaseUpgradeBonusDef>([&](const auto& bonus) {
        // Only bonuses naming exactly this resource type count; the sum works as for the mining
        // stats.
        if (bonus.ResourceType == type) multiplier += static_cast<float>(bonus.IncreasePercentage) / 100.0f;
        return false;
    });
    return multiplier;
}

float UpgradesLogicManager::GetCraftUnitSpeedMultiplier(const std::string& craftUnitId) const {
    float multiplier = 1.0f;
    ForEachBonus<B::CraftUnitIncreaseSpeedUpgradeBonusDef>([&](const auto& bonus) {
        // Two increases of 50 percent for the same unit give 2.0, not 2.25.
        if (bonus.CraftUnitId == craftUnitId) multiplier += static_cast<float>(bonus.IncreasePercentage) / 100.0f;
        return false;
    });
    return multiplier;
}

// Discounts are summed before being taken from 1: 10 and 15 percent leave 0.75 of the price, and
// no discount leaves 1.
float UpgradesLogicManager::GetResourcesDiscountMultiplier(const std::string& craftUnitId) const {
    float discount = 0.0f;
    ForEachBonus<B::CraftUnitResourcesDiscountUpgradeBonusDef>([&](const auto& bonus) {
        if (bonus.CraftUnitId == craftUnitId) discount += static_cast<float>(bonus.DiscountPercentage) / 100.0f;
        return false;
    });
    return 1.0f - discount;
}

float UpgradesLogicManager::GetCleaningSpeedMultiplier() const {
    float multiplier = 1.0f;
    ForEachBonus<B::UpgradeCleaningSpeed>([&](const auto& bonus) {
        // These bonuses hold ready factors and are multiplied together, unlike the percentages
        // above: 1.5 and 2 give 3.
        multiplier *= bonus.SpeedMultiplier;
        return false;
    });
    return multiplier;
}

double UpgradesLogicManager::GenerateOutputResourceAmountForCraftUnit(const std::string& craftUnitId,
                                                                      platform::IRandom& random) const {
    double amount = 1.0;
    ForEachBonus<B::CraftUnitDoubleProductionChanceUpgradeBonusDef>([&](const auto& bonus) {
        if (bonus.CraftUnitId != craftUnitId) return false;
        // With a chance of 30, draws 0 to 29 double the output and 30 to 99 do not; 0 cannot win
        // and 100 cannot lose.
        amount = random.Range(0, 100) < bonus.ChancePercentage ? 2.0 : 1.0;
        // Ends the walk even when the draw is lost, so a later chance for the same unit gets no
        // second try.
        return true;
    });
    return amount;
}

bool UpgradesLogicManager::CheckCraftUnitIsUnlocked(const std::string& craftUnitId) const {
    bool found = false;
    // The assignment is also the answer to ForEachBonus: a match stops the walk with found still
    // true, and a mismatch moves on.
    ForEachBonus<B::UnlockCraftUnitUpgradeBonusDef>([&](const auto& bonus) { return found = bonus.CraftUnitId == craftUnitId; });
    return found;
}

bool UpgradesLogicManager::CheckMiningPointCanBeUnlocked(const std::string& miningPointId) const {
    bool found = false;
    ForEachBonus<B::UnlockMiningPointsUpgradeBonusDef>([&](const auto& bonus) {
        const auto& ids = bonus.MiningPointsToUnlock;
        // One bonus can open several mining points, so its whole list is searched.
        return found = std::find(ids.begin(), ids.end(), miningPointId) != ids.end();
    });
    return found;
}

bool UpgradesLogicManager::CheckPassiveIncomeUnlocked() const {
    bool found = false;
    // The bonus's presence is all that matters, so the first one found settles it.
    ForEachBonus<B::UnlockPassiveIncomeUpgradeBonusDef>([&](const auto&) { return found = true; });
    return found;
}

bool UpgradesLogicManager::CheckCleaningFactoryUnlocked() const {
    bool found = false;
    ForEachBonus<B::UnlockCleaningFactoryUpgradeBonusDef>([&](const auto&) { return found = true; });
    return found;
}

} // namespace Game
