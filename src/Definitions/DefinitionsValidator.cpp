/*
 * Checks a loaded holder for mistakes the features would otherwise meet while running, and sorts
 * them into problems, which refuse the load, and warnings, which are only logged. A Checker first
 * collects the ids that the sections define, then walks the sections, comparing references with
 * those sets and testing weights, steps, ranges and times. The checks add to one shared report and
 * carry on after a finding, so a designer sees many mistakes from one run. Each finding begins
 * with the path of the value in the document.
 */
#include "Definitions/DefinitionsValidator.h"

#include <cstdint>
#include <limits>
#include <set>

#include "Definitions/Constants/Constants.h"
#include "Log/Log.h"

namespace Definitions {

namespace {

using namespace ::Definitions;
namespace Rw = ::Definitions::Rewards;
namespace Qt = ::Definitions::Ranks::QuestTriggers;
namespace Dg = ::Definitions::LootBoxes::DropGroups;
namespace Sb = ::Definitions::Shop::ShopBlocks;
namespace St = ::Definitions::HardTutorials::Steps;
namespace Cn = ::Definitions::HardTutorials::Conditions;
namespace Ub = ::Definitions::Upgrades::Bonuses;
namespace Cl = ::Definitions::Cleaning;

// Builds the path of a list entry: "Craft.Recipes" with index 2 gives "Craft.Recipes[2]".
std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Builds the path of a map entry. The key may be a string, a number or an enum such as a manager
// tier, so it is turned into text by the JSON layer's own key conversion.
template <class K>
std::string Key(const std::string& path, const K& key) {
    return path + "." + platform::json::detail::KeyToString(key);
}

// Seconds and minutes that the features turn into milliseconds as 32-bit products.
constexpr int32_t MaxSecondsAsMs = std::numeric_limits<int32_t>::max() / 1000;
// 2147483647 / 60000 gives 35791 minutes. One minute more would be 2147520000 ms, which is above
// the 32-bit maximum. The same division by 1000 allows 2147483 seconds.
constexpr int32_t MaxMinutesAsMs = std::numeric_limits<int32_t>::max() / 60000;

// The ids one section defines; a section the document leaves out defines none, and a
// reference into it is only a warning (a partial document is a document).
struct KnownIds {
    // Holds keys only, which is all a reference check needs.
    std::set<std::string> Ids;
    const char* Section = nullptr;  // null: always present (constants)
    // False only when the section pointer is null. A section that is there but empty counts as
    // present, so a reference into it is a problem and not a warning.
    bool Present = true;
};

// Serves one run over one holder. It keeps a reference to the holder, which must outlive it, and
// Run moves the report out, so a second Run on the same object would not begin from a known
// report.
class Checker {
public:
    explicit Checker(const DefinitionsHolder& defs) : _d(defs) {
        // Copies the keys of one map of a section. A null section gives an empty set marked as not
        // present, which later turns failed references into warnings.
        auto keys = [](const auto& section, auto member, const char* name) {
            KnownIds out;
            out.Section = name;
            out.Present = section != nullptr;
            if (section)
                for (const auto& [k, v] : (*section).*member) out.Ids.insert(k);
            return out;
        };
        _currencies = keys(_d.Currencies, &Currencies::CurrenciesHolderDef::Currencies, "Currencies");
        _resources = keys(_d.Resources, &Resources::ProductionResourcesHolderDef::Resources, "Resources");
        _miningPoints = keys(_d.MiningPoints, &MiningPoints::MiningPointsHolderDef::MiningPoints, "MiningPoints");
        _craftUnits = keys(_d.Craft, &Craft::CraftDef::CraftUnits, "Craft");
        _upgrades = keys(_d.Upgrades, &Upgrades::UpgradesHolderDef::Upgrades, "Upgrades");
        // Groups get a set of their own although they live in the same section as the upgrades, so
        // an upgrade id is not accepted where a group is expected.
        _upgradeGroups = keys(_d.Upgrades, &Upgrades::UpgradesHolderDef::UpgradeGroups, "Upgrades");
        _managers = keys(_d.Managers, &Managers::ManagersDef::Managers, "Managers");
        _boosters = keys(_d.Boosters, &Boosters::BoostersHolderDef::Boosters, "Boosters");
        _lootBoxes = keys(_d.LootBoxes, &LootBoxes::LootBoxesDef::LootBoxes, "LootBoxes");
        _lootBoxViews = keys(_d.LootBoxes, &LootBoxes::LootBoxesDef::LootBoxViews, "LootBoxes");
        _offers = keys(_d.Offers, &Offers::OffersDef::Offers, "Offers");
        _vipOffers = keys(_d.VipOffers, &VipOffers::VipOffersHolderDef::VipOffers, "VipOffers");
        _lines = keys(_d.HardTutorials, &HardTutorials::HardTutorialsDef::Lines, "HardTutorials");
        // These ids come from constants and not from the document, so Section stays null and
        // Present stays true. Target never reads either of them.
        for (const char* id : Constants::HardTutorialElements::AllElements()) _targets.Ids.insert(id);
        // Recipes have no key, so the output resource serves as their id. Two recipes with the
        // same output leave one entry, which fits GetRecipe returning the first of them.
        if (_d.Craft)
            for (const auto& recipe : _d.Craft->Recipes) _recipes.Ids.insert(recipe.OutputResourceId);
    }

    // A null section is skipped without a finding. The order of the calls is the order of the
    // findings in the report. Currencies and Resources are not walked here; their keys serve as
    // the targets of references from other sections.
    DefinitionsValidator::Report Run() {
        if (_d.Common) CheckCommon(*_d.Common);
        if (_d.MiningPoints) CheckMiningPoints(*_d.MiningPoints);
        if (_d.Craft) CheckCraft(*_d.Craft);
        if (_d.Upgrades) CheckUpgrades(*_d.Upgrades);
        if (_d.PassiveIncome) CheckPassiveIncome(*_d.PassiveIncome);
        if (_d.Managers) CheckManagers(*_d.Managers);
        if (_d.Ranks) CheckRanks(*_d.Ranks);
        if (_d.Boosters) CheckBoosters(*_d.Boosters);
        if (_d.LootBoxes) CheckLootBoxes(*_d.LootBoxes);
        if (_d.Offers) CheckOffers(*_d.Offers);
        if (_d.Shop) CheckShop(*_d.Shop);
        if (_d.VipOffers) CheckVipOffers(*_d.VipOffers);
        if (_d.HardTutorials) CheckHardTutorials(*_d.HardTutorials);
        if (_d.CleaningPoints) CheckCleaning(*_d.CleaningPoints);
        if (_d.SoftTutorials) CheckSoftTutorials(*_d.SoftTutorials);
        // The report is a member, so without the move it would be copied on return.
        return std::move(_report);
    }

private:
    // Problems stop the load in ThrowIfInvalid, so this is for data a feature cannot work with.
    // Data that merely has no effect, or that cannot be checked, goes to Warning.
    void Problem(const std::string& path, const std::string& text) { _report.Problems.push_back(path + ": " + text); }
    void Warning(const std::string& path, const std::string& text) { _report.Warnings.push_back(path + ": " + text); }

    // A known id passes silently; otherwise the presence of the section decides the severity. A
    // reward naming an unknown booster is a problem when the document has a Boosters section and a
    // warning when it has none. An empty id gets no special treatment, so callers with an optional
    // id must test for empty first.
    void Ref(const std::string& path, const std::string& id, const KnownIds& known, const char* kind) {
        if (known.Ids.count(id)) return;
        const std::string text = std::string("unknown ") + kind + " '" + id + "'";
        if (!known.Present) Warning(path, text + " (the document has no " + known.Section + " section)");
        else Problem(path, text);
    }
    // Tutorial targets are the elements the interface registers; a name outside the
    // constants only leaves its step waiting, so it is a warning.
    void Target(const std::string& path, const std::string& id) {
        if (!_targets.Ids.count(id)) Warning(path, "unknown tutorial target '" + id + "'");
    }
    // Each bad id gives its own finding with its index, so two wrong ids in a list are both
    // reported. An empty list passes.
    void Refs(const std::string& path, const std::vector<std::string>& ids, const KnownIds& known,
              const char* kind) {
        for (size_t i = 0; i < ids.size(); ++i) Ref(Index(path, i), ids[i], known, kind);
    }
    // This helper and those below it tie one kind of id to its set and to the word used in the
    // message, so that callers cannot pair an id with the wrong set.
    void Currency(const std::string& path, const std::string& id) { Ref(path, id, _currencies, "currency"); }
    void Resource(const std::string& path, const std::string& id) { Ref(path, id, _resources, "resource"); }
    void MiningPoint(const std::string& path, const std::string& id) { Ref(path, id, _miningPoints, "mining point"); }
    void Upgrade(const std::string& path, const std::string& id) { Ref(path, id, _upgrades, "upgrade"); }
    void Booster(const std::string& path, const std::string& id) { Ref(path, id, _boosters, "booster"); }
    void LootBox(const std::string& path, const std::string& id) { Ref(path, id, _lootBoxes, "loot box"); }
    void Manager(const std::string& path, const std::string& id) { Ref(path, id, _managers, "manager"); }
    void Offer(const std::string& path, const std::string& id) { Ref(path, id, _offers, "offer"); }
    void CraftUnit(const std::string& path, const std::string& id) { Ref(path, id, _craftUnits, "craft unit"); }
    void Line(const std::string& path, const std::string& id) { Ref(path, id, _lines, "tutorial line"); }

    // Only the resource ids are checked here. Upgrades and both passive income lists share this
    // helper.
    void ResourcePrices(const std::string& path, const std::vector<Common::ResourcePriceDef>& prices) {
        for (size_t i = 0; i < prices.size(); ++i) Resource(Index(path, i) + ".ResourceId", prices[i].ResourceId);
    }

    // A weighted pick needs candidates and a total above zero.
    template <class List, class Weight>
    void Weighted(const std::string& path, const List& items, Weight weight) {
        // Returns at once, so an empty list gives one finding and not a second one about its
        // weights.
        if (items.empty()) {
            Problem(path, "the weighted list is empty");
            return;
        }
        bool any = false;
        // One entry with a weight of at least 1 is enough: weights 0, 0, 5 pass, while 0, 0 are a
        // problem.
        for (const auto& item : items) any = any || weight(item) >= 1;
        if (!any) Problem(path, "no weight is above zero");
    }

    // Steps are read as "the last entry at or below": a step equal to the previous one is
    // never reached (a warning), one below it breaks the lookup.
    template <class List, class Value>
    void Ascending(const std::string& path, const List& items, const char* key, Value value) {
        // Each entry is compared with its direct neighbour. Steps 1, 5, 5, 3 give a warning at
        // index 2 and a problem at index 3. Starting at 1 keeps items[i - 1] in range and lets
        // lists of no or one entry pass.
        for (size_t i = 1; i < items.size(); ++i) {
            auto previous = value(items[i - 1]);
            auto current = value(items[i]);
            if (current < previous)
                Problem(Index(path, i) + "." + key,
                        std::to_string(current) + " is below the previous " + std::to_string(previous));
            else if (current == previous)
                Warning(Index(path, i) + "." + key,
                        std::to_string(current) + " equals the previous step, so this entry is never used");
        }
    }

    // With a limit of 1, a first entry of 3 would leave the levels 1 and 2 without any entry at or
    // below them. The path always names index 0, so the callers make sure that the list has an
    // entry before they read it.
    void FirstAtMost(const std::string& path, const char* key, int32_t value, int32_t limit) {
        if (value > limit)
            Problem(Index(path, 0) + "." + key,
                    "the first entry must start at " + std::to_string(limit) + " or below, not " + std::to_string(value));
    }

    // Equal bounds pass, since they simply fix the value; only a minimum above the maximum is a
    // problem. HalfOpen treats equal bounds differently.
    void InclusiveRange(const std::string& path, const char* minKey, int32_t min, const char* maxKey, int32_t max) {
        if (min > max)
            Problem(path, std::string(minKey) + " " + std::to_string(min) + " is above " + maxKey + " " +
                              std::to_string(max));
    }

    // Both ends are allowed: 0 and max pass. For seconds the max is 2147483, a little under 25
    // days; 2147484 seconds would already overflow as milliseconds. Negative times are refused as
    // well.
    void TimeFits(const std::string& path, int32_t value, int32_t max, const char* unit) {
        if (value < 0 || value > max)
            Problem(path, std::to_string(value) + " " + unit + " do not fit the 32-bit milliseconds they become (0 to " +
                              std::to_string(max) + ")");
    }

    // Reports a null and also returns the answer, so that the caller can skip the record before
    // reading from it. The result may be ignored where nothing inside the record is read.
    template <class T>
    bool NotNull(const std::string& path, const std::shared_ptr<T>& value) {
        if (!value) Problem(path, "is null");
        return value != nullptr;
    }

    // Runs check on the record when it is a T; chained with || the first matching type wins.
    template <class T, class B, class F>
    static bool When(const B* record, F check) {
        // The cast also succeeds for classes derived from T, so in a chain a derived type has to
        // be tested before its base. A null record matches nothing.
        const auto* typed = dynamic_cast<const T*>(record);
        if (typed) check(typed);
        return typed != nullptr;
    }

    // Each of the five kinds tested here carries one id that points into another section. A reward
    // of some other kind matches none and gives no finding. The value of the whole chain is not
    // used; the || only stops the tests at the first match.
    void Reward(const std::string& path, const std::shared_ptr<Rw::IRewardDef>& reward) {
        if (!NotNull(path, reward)) return;
        When<Rw::CurrencyRewardDef>(reward.get(), [&](const auto* r) { Currency(path + ".Reward.CurrencyId", r->Reward.CurrencyId); }) ||
        When<Rw::ProductionResourcesRewardDef>(reward.get(), [&](const auto* r) { Resource(path + ".Reward.ResourceId", r->Reward.ResourceId); }) ||
        When<Rw::BoosterRewardDef>(reward.get(), [&](const auto* r) { Booster(path + ".BoosterId", r->BoosterId); }) ||
        When<Rw::ManagerCardRewardDef>(reward.get(), [&](const auto* r) { Manager(path + ".ManagerId", r->ManagerId); }) ||
        When<Rw::LootBoxRewardDef>(reward.get(), [&](const auto* r) { LootBox(path + ".LootBoxId", r->LootBoxId); });
    }

    // An empty list is accepted, but a null entry in it is a problem at its own index.
    void Rewards(const std::string& path, const std::vector<std::shared_ptr<Rw::IRewardDef>>& rewards) {
        for (size_t i = 0; i < rewards.size(); ++i) Reward(Index(path, i), rewards[i]);
    }

    // Settings are used as durations and as a step table, so the checks are about ranges and
    // order; the only references to other sections are those inside the rewards.
    void CheckCommon(const Common::CommonSettingsDef& c) {
        const std::string offline = "Common.OfflineIncome.";
        TimeFits(offline + "MinTimeForOfflineIncomeSeconds", c.OfflineIncome.MinTimeForOfflineIncomeSeconds, MaxSecondsAsMs, "seconds");
        TimeFits(offline + "OfflineIncomeTimeLimitSeconds", c.OfflineIncome.OfflineIncomeTimeLimitSeconds, MaxSecondsAsMs, "seconds");
        TimeFits(offline + "IncreasedOfflineIncomeTimeLimitSeconds", c.OfflineIncome.IncreasedOfflineIncomeTimeLimitSeconds, MaxSecondsAsMs, "seconds");
        const std::string dp = "Common.DoubleProduction.";
        const auto& d = c.DoubleProduction;
        TimeFits(dp + "ExtensionTimePerAdInMinutes", d.ExtensionTimePerAdInMinutes, MaxMinutesAsMs, "minutes");
        TimeFits(dp + "ExtensionTimeMaxInMinutes", d.ExtensionTimeMaxInMinutes, MaxMinutesAsMs, "minutes");
        // 0 passes TimeFits, so it needs a test of its own: taking a share of the maximum would
        // divide by zero.
        if (d.ExtensionTimeMaxInMinutes == 0)
            Problem(dp + "ExtensionTimeMaxInMinutes", "is 0: the bar and its reward points are shares of the maximum");
        TimeFits(dp + "ReloadingTimeInMinutes", d.ReloadingTimeInMinutes, MaxMinutesAsMs, "minutes");
        // Each point has its own time and reward, so a finding names the point by its index.
        for (size_t i = 0; i < d.RewardPoints.size(); ++i) {
            const auto point = Index(dp + "RewardPoints", i);
            TimeFits(point + ".TargetTimeMinutes", d.RewardPoints[i].TargetTimeMinutes, MaxMinutesAsMs, "minutes");
            Reward(point + ".Reward", d.RewardPoints[i].Reward);
        }
        // Only the order is checked, so the table may start at any station count.
        Ascending("Common.CleanZoneProgress.AvailableStationsToZoneRadius", c.CleanZoneProgress.AvailableStationsToZoneRadius,
                  "StationsCount", [](const auto& s) { return s.StationsCount; });
    }

    // Levels 1, 10, 25 pass. A list starting at 2 is a problem, because level 1 would have no
    // grade. An empty list is accepted, and the test for it also protects the read of grades[0].
    template <class List>
    void Grades(const std::string& path, const List& grades) {
        // A stat's grade is the last entry at or below its level; levels start at 1.
        if (!grades.empty()) FirstAtMost(path, "GradeLevel", grades[0].GradeLevel, 1);
        Ascending(path, grades, "GradeLevel", [](const auto& g) { return g.GradeLevel; });
    }

    // Resource weights are treated as percentages here, not as the free weights that Weighted
    // accepts.
    void CheckMiningPoints(const MiningPoints::MiningPointsHolderDef& m) {
        for (const auto& [id, point] : m.MiningPoints) {
            const auto path = Key("MiningPoints.MiningPoints", id) + ".ProductionResources";
            // Summed in 64 bits so that very large weights cannot wrap round to a believable
            // total.
            int64_t sum = 0;
            for (size_t i = 0; i < point.ProductionResources.size(); ++i) {
                Resource(Index(path, i) + ".ResourceId", point.ProductionResources[i].ResourceId);
                sum += point.ProductionResources[i].Weight;
            }
            // Weights 60, 30, 10 pass; 60 and 30 are reported as 90. A point without resources is
            // accepted, and without the emptiness test its sum of 0 would be reported.
            if (!point.ProductionResources.empty() && sum != 100)
                Problem(path, "weights sum to " + std::to_string(sum) + ", not 100");
        }
        // The ids unlocked at the start must be keys of the map in this same section.
        Refs("MiningPoints.UnlockedByDefaultMiningPoints", m.UnlockedByDefaultMiningPoints, _miningPoints, "mining point");
        Grades("MiningPoints.MiningPointProductionGradesLevels", m.MiningPointProductionGradesLevels);
        Grades("MiningPoints.MiningPointShipCapacityGradesLevels", m.MiningPointShipCapacityGradesLevels);
        Grades("MiningPoints.MiningPointShipSpeedGradesLevels", m.MiningPointShipSpeedGradesLevels);
    }

    // Ties three things together: the recipes a unit lists, the recipes that exist and the
    // resources they use.
    void CheckCraft(const Craft::CraftDef& c) {
        for (const auto& [id, unit] : c.CraftUnits) {
            const auto path = Key("Craft.CraftUnits", id) + ".Recipes";
            for (size_t i = 0; i < unit.Recipes.size(); ++i) {
                Resource(Index(path, i), unit.Recipes[i]);
                // Two separate tests on one id: it must be a resource and also the output of some
                // recipe. A real resource that no recipe makes passes the first and fails here, as
                // GetRecipe would have nothing to return for it. _recipes is complete at this
                // point, because the constructor fills it whenever Craft is present.
                if (!_recipes.Ids.count(unit.Recipes[i])) Problem(Index(path, i), "no recipe makes '" + unit.Recipes[i] + "'");
            }
        }
        // Outputs and ingredients are both resource ids, so one recipe can give several findings,
        // each with its own path.
        for (size_t i = 0; i < c.Recipes.size(); ++i) {
            const auto path = Index("Craft.Recipes", i);
            Resource(path + ".OutputResourceId", c.Recipes[i].OutputResourceId);
            for (size_t j = 0; j < c.Recipes[i].Ingredients.size(); ++j)
                Resource(Index(path + ".Ingredients", j) + ".ResourceId", c.Recipes[i].Ingredients[j].ResourceId);
        }
    }

    void CheckUpgrades(const Upgrades::UpgradesHolderDef& u) {
        // An empty name is accepted as no fallback group; passed to Ref it would be reported as an
        // unknown group.
        if (!u.FallbackUpgradeGroup.empty())
            Ref("Upgrades.FallbackUpgradeGroup", u.FallbackUpgradeGroup, _upgradeGroups, "upgrade group");
        for (const auto& [id, upgrade] : u.Upgrades) {
            const auto path = Key("Upgrades.Upgrades", id);
            // The group is optional for an upgrade too, so an empty name is not looked up.
            if (!upgrade.UpgradeGroup.empty()) Ref(path + ".UpgradeGroup", upgrade.UpgradeGroup, _upgradeGroups, "upgrade group");
            ResourcePrices(path + ".UnlockPriceRecourses", upgrade.UnlockPriceRecourses);
            Refs(path + ".RequiredUpgrades", upgrade.RequiredUpgrades, _upgrades, "upgrade");
            const auto bonusPath = path + ".UpgradeBonus";
            // The bonus is the last thing checked for an upgrade, so skipping to the next one
            // loses no other check.
            if (!NotNull(bonusPath, upgrade.UpgradeBonus)) continue;
            const auto* bonus = upgrade.UpgradeBonus.get();
            // Four of these kinds name one craft unit and the last names a list of mining points.
            // A bonus of another kind falls through without a finding, so a new bonus that holds
            // an id needs its own entry in this chain.
            When<Ub::CraftUnitIncreaseSpeedUpgradeBonusDef>(bonus, [&](const auto* b) { CraftUnit(bonusPath + ".CraftUnitId", b->CraftUnitId); }) ||
            When<Ub::CraftUnitResourcesDiscountUpgradeBonusDef>(bonus, [&](const auto* b) { CraftUnit(bonusPath + ".CraftUnitId", b->CraftUnitId); }) ||
            When<Ub::CraftUnitDoubleProductionChanceUpgradeBonusDef>(bonus, [&](const auto* b) { CraftUnit(bonusPath + ".CraftUnitId", b->CraftUnitId); }) ||
            When<Ub::UnlockCraftUnitUpgradeBonusDef>(bonus, [&](const auto* b) { CraftUnit(bonusPath + ".CraftUnitId", b->CraftUnitId); }) ||
            When<Ub::UnlockMiningPointsUpgradeBonusDef>(bonus, [&](const auto* b) { Refs(bonusPath + ".MiningPointsToUnlock", b->MiningPointsToUnlock, _miningPoints, "mining point"); });
        }
    }

    // Income and capacity upgrades are separate lists whose prices have the same form, so each
    // list passes its prices to the shared helper under its own path.
    void CheckPassiveIncome(const PassiveIncome::PassiveIncomeDef& p) {
        for (size_t i = 0; i < p.IncomeUpgrades.size(); ++i)
            ResourcePrices(Index("PassiveIncome.IncomeUpgrades", i) + ".UnlockPriceRecourses", p.IncomeUpgrades[i].UnlockPriceRecourses);
        for (size_t i = 0; i < p.CapacityUpgrades.size(); ++i)
            ResourcePrices(Index("PassiveIncome.CapacityUpgrades", i) + ".UnlockPriceRecourses", p.CapacityUpgrades[i].UnlockPriceRecourses);
    }

    void CheckManagers(const Managers::ManagersDef& m) {
        // The views index the tier's colours by tier - 1 and look its settings up.
        for (const auto& [id, manager] : m.Managers) {
            // The cast gives a plain number even for a value outside the named tiers, such as 0 or
            // 4, so the message can print it.
            const int tier = static_cast<int>(manager.Tier);
            const auto path = Key("Managers.Managers", id) + ".Tier";
            // The else keeps an invalid tier to one finding. A valid tier must be in both tables,
            // but only tiers that some manager uses are required, so a table may omit one that is
            // not in use.
            if (tier < 1 || tier > 3)
                Problem(path, "tier " + std::to_string(tier) + " is not Rare (1), Epic (2) or Legendary (3)");
            else if (!m.TierUISettings.contains(manager.Tier) || !m.UpgradeRequirements.contains(manager.Tier))
                Problem(path, "tier " + platform::json::detail::KeyToString(manager.Tier) + " has no TierUISettings or UpgradeRequirements");
        }
        // The behaviour record is optional, and equal times pass.
        if (m.ViewBehaviour && m.ViewBehaviour->MinStayTime > m.ViewBehaviour->MaxStayTime)
            Problem("Managers.ViewBehaviour", "MinStayTime " + std::to_string(m.ViewBehaviour->MinStayTime) +
                                                  " is above MaxStayTime " + std::to_string(m.ViewBehaviour->MaxStayTime));
    }

    // The index in the path is also the rank's number, since a rank is found by its place in the
    // list.
    void CheckRanks(const Ranks::RanksHolderDef& r) {
        for (size_t i = 0; i < r.Ranks.size(); ++i) {
            const auto path = Index("Ranks.Ranks", i);
            const auto& rank = r.Ranks[i];
            for (size_t j = 0; j < rank.Quests.size(); ++j) {
                const auto trigger = Index(path + ".Quests", j) + ".Trigger";
                // Skips only this quest; the rank's other quests and its rewards are still
                // checked.
                if (!NotNull(trigger, rank.Quests[j].Trigger)) continue;
                const auto* t = rank.Quests[j].Trigger.get();
                // Only triggers that name a record elsewhere are listed. Any other kind matches
                // nothing and gives no finding.
                When<Qt::CurrencyQuestTriggerDef>(t, [&](const auto* q) { Currency(trigger + ".CurrencyId", q->CurrencyId); }) ||
                When<Qt::ProductionResourceQuestTriggerDef>(t, [&](const auto* q) { Resource(trigger + ".ResourceId", q->ResourceId); }) ||
                When<Qt::UnlockMiningPointQuestTriggerDef>(t, [&](const auto* q) { MiningPoint(trigger + ".MiningPointId", q->MiningPointId); }) ||
                When<Qt::UnlockUpgradeQuestTriggerDef>(t, [&](const auto* q) { Upgrade(trigger + ".UpgradeId", q->UpgradeId); }) ||
                When<Qt::UseBoosterQuestTriggerDef>(t, [&](const auto* q) { Booster(trigger + ".BoosterId", q->BoosterId); });
            }
            Rewards(path + ".Rewards", rank.Rewards);
        }
    }

    // The menu list and the booster map are checked separately: a menu entry must be a key of the
    // map, while a booster need not be in the menu.
    void CheckBoosters(const Boosters::BoostersHolderDef& b) {
        Refs("Boosters.BoostersInMenu", b.BoostersInMenu, _boosters, "booster");
        for (const auto& [id, booster] : b.Boosters) {
            const auto path = Key("Boosters.Boosters", id);
            // A price may leave its currency empty, so only a given id is looked up.
            if (!booster.Price.CurrencyId.empty()) Currency(path + ".Price.CurrencyId", booster.Price.CurrencyId);
            // The answer is ignored because the bonus is only required to exist; nothing inside it
            // is read here.
            NotNull(path + ".Bonus", booster.Bonus);
        }
    }

    void CheckLootBoxes(const LootBoxes::LootBoxesDef& l) {
        for (const auto& [id, box] : l.LootBoxes) {
            const auto path = Key("LootBoxes.LootBoxes", id);
            // Views are a second map of this section, so the id is compared with the view ids and
            // not with the box ids.
            Ref(path + ".LootBoxViewId", box.LootBoxViewId, _lootBoxViews, "loot box view");
            for (size_t i = 0; i < box.DropGroups.size(); ++i) {
                const auto group = Index(path + ".DropGroups", i);
                // Skips the one group; the later groups and the predefined drops of the box are
                // still checked.
                if (!NotNull(group, box.DropGroups[i])) continue;
                const auto* g = box.DropGroups[i].get();
                When<Dg::BoostersLootBoxDropGroup>(g, [&](const auto* b) {
                    // Tests the list as a whole, then the loop tests each entry. For an empty list
                    // the loop does nothing, so only the weight finding appears.
                    Weighted(group + ".BoostersForDrop", b->BoostersForDrop, [](const auto& e) { return e.Weight; });
                    for (size_t j = 0; j < b->BoostersForDrop.size(); ++j) {
                        const auto& e = b->BoostersForDrop[j];
                        const auto entry = Index(group + ".BoostersForDrop", j);
                        Booster(entry + ".BoosterId", e.BoosterId);
                        InclusiveRange(entry, "MinAmount", e.MinAmount, "MaxAmount", e.MaxAmount);
                    }
                }) ||
                When<Dg::CurrencyLootBoxDropGroup>(g, [&](const auto* c) {
                    Weighted(group + ".CurrenciesForDrop", c->CurrenciesForDrop, [](const auto& e) { return e.Weight; });
                    // Works like the booster entries above, but each id is a currency.
                    for (size_t j = 0; j < c->CurrenciesForDrop.size(); ++j) {
                        const auto& e = c->CurrenciesForDrop[j];
                        const auto entry = Index(group + ".CurrenciesForDrop", j);
                        Currency(entry + ".CurrencyId", e.CurrencyId);
                        InclusiveRange(entry, "MinAmount", e.MinAmount, "MaxAmount", e.MaxAmount);
                    }
                }) ||
                When<Dg::ManagerCardsLootBoxDropGroup>(g, [&](const auto* m) {
                    // These entries are kept by tier and have no weights here, so only their two
                    // ranges are tested. The path ends with the tier's key instead of an index.
                    for (const auto& [tier, e] : m->ManagerCardsDropByTier) {
                        const auto entry = Key(group + ".ManagerCardsDropByTier", tier);
                        InclusiveRange(entry, "CardsCountMin", e.CardsCountMin, "CardsCountMax", e.CardsCountMax);
                        InclusiveRange(entry, "ManagersCountMin", e.ManagersCountMin, "ManagersCountMax", e.ManagersCountMax);
                    }
                });
            }
            // Predefined drops hold ready rewards and not weighted entries, so they go through the
            // shared reward check, with the entry's key in the path.
            for (const auto& [opening, drop] : box.PredefinedDrop)
                Rewards(Key(path + ".PredefinedDrop", opening) + ".Rewards", drop.Rewards);
        }
    }

    // Checks each offer on its own. Whether a carousel offer also has a composite definition is
    // checked later, from CheckShop, because that needs the shop blocks.
    void CheckOffers(const Offers::OffersDef& o) {
        for (const auto& [id, offer] : o.Offers) {
            const auto path = Key("Offers.Offers", id);
            // The currency price is optional; without one there is no id to check.
            if (offer.CurrencyPrice) Currency(path + ".CurrencyPrice.CurrencyId", offer.CurrencyPrice->CurrencyId);
            Rewards(path + ".Rewards", offer.Rewards);
            TimeFits(path + ".TimeBetweenConsumesSeconds", offer.TimeBetweenConsumesSeconds, MaxSecondsAsMs, "seconds");
            // Its takes would never refill.
            if (offer.IsRechargeable && offer.RechargeTimeVariants.empty())
                Problem(path + ".RechargeTimeVariants", "a rechargeable offer needs at least one recharge time");
        }
    }

    // The one check that reads a second section directly: after the shop blocks it goes through
    // the offers that rely on them. A document without a Shop section skips both parts.
    void CheckShop(const Shop::ShopDef& s) {
        // Carried out of the loop for CompositeOffers. It stays null when the shop has no
        // composite block.
        const Sb::CompositeOffersShopBlockDef* firstComposite = nullptr;
        for (size_t i = 0; i < s.ShopBlocks.size(); ++i) {
            const auto path = Index("Shop.ShopBlocks", i);
            if (!NotNull(path, s.ShopBlocks[i])) continue;
            const auto* b = s.ShopBlocks[i].get();
            // Here the result of the chain is used: a block that no test matches is a problem.
            // That is why the dynamic items block appears with an empty check, only to be
            // recognised. A new kind of block must be added to this chain, or every document using
            // it is refused.
            const bool known =
                When<Sb::BoostersShopBlockDef>(b, [&](const auto* x) { BoosterRows(path + ".BoosterIds", x->BoosterIds); }) ||
                When<Sb::TimeSkipBoostersShopBlockDef>(b, [&](const auto* x) { BoosterRows(path + ".BoosterIds", x->BoosterIds); }) ||
                When<Sb::IndividualOffersShopBlockDef>(b, [&](const auto* x) { Refs(path + ".OfferIds", x->OfferIds, _offers, "offer"); }) ||
                When<Sb::GridShopBlockDef>(b, [&](const auto* x) {
                    for (size_t j = 0; j < x->Offers.size(); ++j) Offer(Index(path + ".Offers", j) + ".OfferId", x->Offers[j].OfferId);
                }) ||
                When<Sb::CompositeOffersShopBlockDef>(b, [&](const auto* x) {
                    // Only the first block is remembered, but the offer ids of later composite
                    // blocks are still checked below.
                    if (!firstComposite) firstComposite = x;
                    for (size_t j = 0; j < x->Offers.size(); ++j) Offer(Index(path + ".Offers", j) + ".OfferId", x->Offers[j].OfferId);
                }) ||
                When<Sb::DynamicItemsShopBlockDef>(b, [](const auto*) {});
            // The shop could not build it: refused here, not when the player opens the shop.
            if (!known) Problem(path, "unknown shop block kind");
        }
        // Has to follow the loop, since the first composite block is known only then.
        if (_d.Offers) CompositeOffers(*_d.Offers, firstComposite);
        const auto& items = s.DynamicShopItems;
        // The negated comparison also refuses a value that is not a number, which a plain "less
        // than 1" would let through. 0.5 is refused and 1 passes. Without slots there is nothing
        // to refresh, so the period is not tested.
        if (!items.Slots.empty() && !(items.RefreshTimeSeconds >= 1))
            Problem("Shop.DynamicShopItems.RefreshTimeSeconds",
                    "the refresh period must be at least one second: the refresh grid divides by it in whole seconds, "
                    "and " + fmt::format("{}", items.RefreshTimeSeconds) + " s is none");
        // Every slot is tested by itself, so one slot with usable weights does not excuse another
        // without any.
        for (size_t i = 0; i < items.Slots.size(); ++i)
            Weighted(Index("Shop.DynamicShopItems.Slots", i) + ".ShopItems", items.Slots[i].ShopItems,
                     [](const auto& e) { return e.Weight; });
    }

    // A block's rows are looked up by booster id: a repeated id would hide a row.
    void BoosterRows(const std::string& path, const std::vector<std::string>& ids) {
        Refs(path, ids, _boosters, "booster");
        // The set lives for one call, so the same booster may appear in two different blocks.
        // Within a block the ids a, b, a are reported at index 2, where insert finds the id
        // already there.
        std::set<std::string> seen;
        for (size_t i = 0; i < ids.size(); ++i)
            if (!seen.insert(ids[i]).second) Problem(Index(path, i), "booster '" + ids[i] + "' is listed twice in the block");
    }

    // A carousel offer outside the offers that have a dialog of their own opens the composite
    // dialog with its definition from the first composite offers block, as the starter pack does.
    void CompositeOffers(const Offers::OffersDef& o, const Sb::CompositeOffersShopBlockDef* first) {
        using C = Offers::OffersConstants;
        for (const auto& [id, offer] : o.Offers) {
            if (!offer.ShowOnMainScreenCarousel) continue;
            // These five offers are the ones with a dialog of their own, so they need no composite
            // definition.
            if (id == C::DoubleMining || id == C::NoAds || id == C::OfflineIncome || id == C::AdditionalCleaningBots ||
                id == C::SpeedUpProduction)
                continue;
            // With no composite block at all this stays false, and each carousel offer that gets
            // this far is reported.
            bool found = false;
            if (first)
                for (const auto& composite : first->Offers) found = found || composite.OfferId == id;
            if (!found)
                Problem(Key("Offers.Offers", id), "a carousel offer needs its composite definition in the first composite offers block");
        }
    }

    void CheckVipOffers(const VipOffers::VipOffersHolderDef& v) {
        // Guards the weight test after the loop, which reads through every pointer. A null entry
        // is already reported, and reading its weight would crash.
        bool allPresent = true;
        for (const auto& [id, offer] : v.VipOffers) {
            const auto path = Key("VipOffers.VipOffers", id);
            if (!NotNull(path, offer)) {
                allPresent = false;
                continue;
            }
            // Just these two kinds have something more to check; any other kind of offer passes
            // once it is known not to be null.
            if (auto* b = dynamic_cast<const VipOffers::Offers::VipOfferBoosterDef*>(offer.get()))
                Booster(path + ".BoosterId", b->BoosterId);
            else if (auto* s = dynamic_cast<const VipOffers::Offers::VipOfferSoftDef*>(offer.get())) {
                // An empty list is reported on its own, and the else keeps its first entry from
                // being read. A list starting at 1 reject would leave a player who has rejected
                // nothing without a level.
                const auto levels = path + ".NetWorthPercentageByRejects";
                // The gift takes the last level at or below the rejects so far, which start at 0.
                if (s->NetWorthPercentageByRejects.empty()) Problem(levels, "the list is empty");
                else FirstAtMost(levels, "RejectsCount", s->NetWorthPercentageByRejects[0].RejectsCount, 0);
                // Also runs for an empty list, where it finds nothing to compare and adds no
                // second finding.
                Ascending(levels, s->NetWorthPercentageByRejects, "RejectsCount", [](const auto& l) { return l.RejectsCount; });
            }
        }
        // The list here is a map, so an item is a pair and the weight is read from its second
        // part. An empty map is a problem, as there is nothing to pick from.
        if (allPresent) Weighted("VipOffers.VipOffers", v.VipOffers, [](const auto& e) { return e.second->Weight; });
    }

    // Calls itself for an aggregator, so a wrong id deep inside gets a path such as
    // "Condition.Conditions[0].Conditions[1].UpgradeId". A null is a problem at every depth, while
    // an aggregator without conditions passes.
    void Condition(const std::string& path, const std::shared_ptr<Cn::ITutorialConditionDef>& condition) {
        if (!NotNull(path, condition)) return;
        const auto* c = condition.get();
        When<Cn::TutorialConditionAggregatorDef>(c, [&](const auto* x) {
            for (size_t i = 0; i < x->Conditions.size(); ++i) Condition(Index(path + ".Conditions", i), x->Conditions[i]);
        }) ||
        When<Cn::IsEnoughMoneyToBuildMiningPointTutorialConditionDef>(c, [&](const auto* x) { MiningPoint(path + ".MiningPointId", x->MiningPointId); }) ||
        When<Cn::IsUpgradeUnlockedTutorialConditionDef>(c, [&](const auto* x) { Upgrade(path + ".UpgradeId", x->UpgradeId); }) ||
        When<Cn::HasBoosterTutorialConditionDef>(c, [&](const auto* x) { Booster(path + ".BoosterId", x->BoosterId); }) ||
        When<Cn::VipOfferIsActiveTutorialConditionDef>(c, [&](const auto* x) { Ref(path + ".VipOfferId", x->VipOfferId, _vipOffers, "VIP offer"); }) ||
        When<Cn::TutorialLineIsNotCompletedTutorialConditionDef>(c, [&](const auto* x) { Line(path + ".Line", x->Line); }) ||
        When<Cn::TimePassedSinceTutorialFinishedTutorialConditionDef>(c, [&](const auto* x) { Line(path + ".TutorialId", x->TutorialId); }) ||
        When<Cn::TutorialScopeHasBindObjectTutorialConditionDef>(c, [&](const auto* x) { Target(path + ".ObjectId", x->ObjectId); });
    }

    // Ids of interface elements go to Target and give at most a warning, while ids of records go
    // to Ref and can refuse the document. Steps that hold neither match nothing here and pass.
    void Step(const std::string& path, const std::shared_ptr<St::TutorialStepBaseDef>& step) {
        if (!NotNull(path, step)) return;
        const auto* s = step.get();
        When<St::ClickButtonTutorialStepDef>(s, [&](const auto* x) { Target(path + ".ButtonId", x->ButtonId); }) ||
        When<St::HighlightElementTutorialStepDef>(s, [&](const auto* x) { Target(path + ".ElementId", x->ElementId); }) ||
        When<St::ShowFadeHighlightSelectedTutorialStepDef>(s, [&](const auto* x) {
            for (size_t i = 0; i < x->Selected.size(); ++i) Target(Index(path + ".Selected", i), x->Selected[i]);
        }) ||
        When<St::WorldSpaceInteractiveClickTutorialStepDef>(s, [&](const auto* x) { Target(path + ".InteractiveId", x->InteractiveId); }) ||
        When<St::CameraZoomToTransformTutorialStepDef>(s, [&](const auto* x) { Target(path + ".TargetTransformId", x->TargetTransformId); }) ||
        When<St::CameraZoomAndFollowTutorialStepDef>(s, [&](const auto* x) {
            // The target is checked only when the step does not use a position, so a target id
            // left over beside a position is not reported.
            if (!x->ZoomAndFollow.UsePosition) Target(path + ".ZoomAndFollow.TargetId", x->ZoomAndFollow.TargetId);
        }) ||
        When<St::ShowMiningPointDialogTutorialStepDef>(s, [&](const auto* x) { MiningPoint(path + ".MiningPointId", x->MiningPointId); }) ||
        When<St::SetCurrencyTutorialStepDef>(s, [&](const auto* x) { Currency(path + ".CurrencyId", x->CurrencyId); }) ||
        When<St::SetProductionResourceTutorialStepDef>(s, [&](const auto* x) { Resource(path + ".ResourceId", x->ResourceId); }) ||
        When<St::AddProductionResourceTutorialStepDef>(s, [&](const auto* x) { Resource(path + ".ResourceId", x->ResourceId); }) ||
        When<St::GenerateTutorialCleaningPointTutorialStepDef>(s, [&](const auto* x) { Reward(path + ".Reward", x->Reward); }) ||
        When<St::SavePointTutorialStepDef>(s, [&](const auto* x) {
            // The line id is checked only when the step says that it uses another line, so it may
            // otherwise hold anything.
            if (x->UseAnotherLineId) Line(path + ".TutorialLineId", x->TutorialLineId);
        });
    }

    void CheckHardTutorials(const HardTutorials::HardTutorialsDef& h) {
        // A group only lists the ids of lines, and those must be keys of the Lines map.
        for (const auto& [id, group] : h.LinesGroup) Refs(Key("HardTutorials.LinesGroup", id) + ".Lines", group.Lines, _lines, "tutorial line");
        for (const auto& [id, line] : h.Lines) {
            const auto path = Key("HardTutorials.Lines", id);
            // A line may have no condition, so null is tested here first; Condition itself would
            // report it as a problem.
            if (line.Condition) Condition(path + ".Condition", line.Condition);
            for (size_t i = 0; i < line.Steps.size(); ++i) Step(Index(path + ".Steps", i), line.Steps[i]);
        }
    }

    void CheckCleaning(const Cleaning::CleaningPointsDef& c) {
        // Plays the same part as in CheckVipOffers: the weights of the groups are read only when
        // no group is null.
        bool allPresent = true;
        for (size_t i = 0; i < c.Rewards.size(); ++i) {
            const auto path = Index("CleaningPoints.Rewards", i);
            if (!NotNull(path, c.Rewards[i])) {
                allPresent = false;
                continue;
            }
            const auto* g = c.Rewards[i].get();
            // Weights occur on two levels: here among the entries inside one group, and after the
            // loop among the groups themselves. Both levels need a weight above zero.
            When<Cl::BoosterCleaningRewardGroupDef>(g, [&](const auto* x) {
                Weighted(path + ".Reward", x->Reward, [](const auto& e) { return e.Weight; });
                for (size_t j = 0; j < x->Reward.size(); ++j) Booster(Index(path + ".Reward", j) + ".Booster", x->Reward[j].Booster);
            }) ||
            When<Cl::ResourceCleaningRewardGroupDef>(g, [&](const auto* x) {
                Weighted(path + ".Reward", x->Reward, [](const auto& e) { return e.Weight; });
                for (size_t j = 0; j < x->Reward.size(); ++j) Resource(Index(path + ".Reward", j) + ".ResourceId", x->Reward[j].ResourceId);
            }) ||
            When<Cl::HardCurrencyCleaningRewardGroupDef>(g, [&](const auto* x) {
                // This group holds a single amount range and not a list, so there are no inner
                // weights to test.
                HalfOpen(path + ".Reward", x->Reward.AmountMin, x->Reward.AmountMax);
            }) ||
            When<Cl::ManagerCurrencyCleaningRewardGroupDef>(g, [&](const auto* x) {
                HalfOpen(path + ".Reward", x->Reward.AmountMin, x->Reward.AmountMax);
            }) ||
            When<Cl::LootBoxCleaningRewardGroupDef>(g, [&](const auto* x) {
                LootBox(path + ".Reward.LootBoxId", x->Reward.LootBoxId);
            });
        }
        // Reads each weight through its pointer, hence the guard. An empty list of groups is a
        // problem too.
        if (allPresent) Weighted("CleaningPoints.Rewards", c.Rewards, [](const auto& g) { return g->Weight; });
        if (c.DirtyPoints.empty())
            Problem("CleaningPoints.DirtyPoints",
                    "the list is empty: every dirty point reads its cleaning time and its wait from an entry of it");
    }

    // The amount is drawn from AmountMin up to but not including AmountMax; an empty range
    // draws AmountMin.
    void HalfOpen(const std::string& path, int32_t min, int32_t max) {
        // AmountMin 5 with AmountMax 8 can give 5, 6 or 7. Equal bounds still give a usable
        // amount, so they only earn a warning, because the stated maximum looks like a range that
        // does not exist. AmountMin 6 with AmountMax 5 is refused.
        if (min > max)
            Problem(path, "AmountMin " + std::to_string(min) + " is above AmountMax " + std::to_string(max));
        else if (min == max)
            Warning(path, "AmountMin equals AmountMax " + std::to_string(max) + ": the draw always gives " +
                              std::to_string(min));
    }

    void CheckSoftTutorials(const SoftTutorials::SoftTutorialsDef& s) {
        // The idle time is read in document order, so the ranks must ascend.
        bool first = true;
        // Has no meaning until the first entry has been read; the flag above keeps it out of the
        // first comparison, so the ranks may start at any number.
        int32_t previous = 0;
        for (const auto& [rank, seconds] : s.IdleTimeByRank) {
            // Unlike Ascending, an equal rank is a problem here and not a warning.
            if (!first && rank <= previous)
                Problem(Key("SoftTutorials.IdleTimeByRank", rank),
                        "rank " + std::to_string(rank) + " is not above the previous " + std::to_string(previous));
            first = false;
            // Moves on even after a problem: ranks 1, 5, 3, 4 report only 3, because 4 is then
            // compared with 3.
            previous = rank;
        }
    }

    const DefinitionsHolder& _d;
    DefinitionsValidator::Report _report;
    // Filled by the constructor and only read afterwards, so a check may refer to any section
    // whatever the order of the calls in Run.
    KnownIds _currencies, _resources, _miningPoints, _craftUnits, _recipes, _upgrades, _upgradeGroups,
        _managers, _boosters, _lootBoxes, _lootBoxViews, _offers, _vipOffers, _lines, _targets;
};

// Puts the count on the first line and then each problem on a line of its own, so the exception's
// message alone shows the full list.
std::string JoinProblems(const std::vector<std::string>& problems) {
    std::string text = "The definitions have " + std::to_string(problems.size()) + " problem(s):";
    for (const auto& p : problems) text += "\n" + p;
    return text;
}

} // namespace

// The order matters: the base class is built first and reads the list for the message, and only
// then does the member take the list over by move.
DefinitionsValidationException::DefinitionsValidationException(std::vector<std::string> problems)
    : platform::Exception(JoinProblems(problems)), _problems(std::move(problems)) {}

// The temporary Checker lives until the end of the statement, and the report is moved out of it,
// so the result does not depend on it.
DefinitionsValidator::Report DefinitionsValidator::Check(const DefinitionsHolder& defs) { return Checker(defs).Run(); }

// Drops the warnings and neither logs nor throws, for callers that want to handle the problems
// themselves.
std::vector<std::string> DefinitionsValidator::Validate(const DefinitionsHolder& defs) { return Check(defs).Problems; }

void DefinitionsValidator::ThrowIfInvalid(const DefinitionsHolder& defs) {
    auto report = Check(defs);
    // Warnings are logged before the problems are raised, so they still appear when the load is
    // refused.
    if (!report.Warnings.empty()) {
        // Created at the first report that has warnings and then reused by later loads.
        static const platform::Logger log = platform::Log::ForContext("DefinitionsValidator");
        for (const auto& warning : report.Warnings) log.Warning("Definitions: {warning}", warning);
    }
    if (!report.Problems.empty()) throw DefinitionsValidationException(std::move(report.Problems));
}

} // namespace Definitions
