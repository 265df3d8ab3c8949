/*
 * Builds one set of definitions in memory, starting from the small economy and filling in the
 * reward features through local helper lambdas. The parts refer to each other by plain string ids:
 * a loot box drop names the booster "Rush", both boxes share the view "BoxView", and a double
 * production point grants "Box". Renaming an id therefore means changing every place that uses it.
 * Tests hand the result to a GameFixture and assert on these exact numbers, so a changed value
 * here moves their expected results too.
 */
#pragma once
// The small economy plus boosters, managers and loot boxes with round numbers, for
// the tests of the reward features over a whole session.
#include <memory>
#include <string>
#include <vector>

#include "Game/FeatureTestScope.h"

namespace Game::Testing {

inline std::shared_ptr<Definitions::DefinitionsHolder> RewardFeaturesDefinitions() {
    using namespace Definitions;
    namespace B = Boosters::BoosterBonusDef;
    namespace G = LootBoxes::DropGroups;
    using Enums::MiningPointStat;
    using Enums::Tier;
    // Boosters, Managers, LootBoxes, Common and PassiveIncome are replaced with new holders below;
    // the other sections stay as SmallDefinitions made them.
    auto defs = SmallDefinitions();

    // Boosters: every kind; the timed ones run 60 s.
    defs->Boosters = std::make_shared<Boosters::BoostersHolderDef>();
    // Files a booster under its id, priced in "Hard", with an icon name made from the id: "Rush"
    // gets "Icon_Rush". A repeated id would replace the earlier entry.
    auto booster = [&](const char* id, std::shared_ptr<B::IBoosterBonusDef> bonus, double hard, bool ads) {
        Boosters::BoosterDef def;
        def.Icon = std::string("Icon_") + id;
        def.Price = {"Hard", hard};
        def.CanActivateForAds = ads;
        def.Bonus = std::move(bonus);
        defs->Boosters->Boosters[id] = def;
    };
    // Takes pairs of stat and percentage, so one booster can raise several stats at once: "Rush20"
    // gives 20 to production speed and 10 to ship speed. A stat listed twice would keep its last
    // value.
    auto allPoints = [](std::vector<std::pair<MiningPointStat, float>> stats) {
        auto bonus = std::make_shared<B::AllMiningPointsStatsBoosterBonusDef>();
        for (auto [stat, percent] : stats) bonus->BoostStats[stat] = percent;
        bonus->DurationSeconds = 60;
        return bonus;
    };
    // Generic, so that it can set fields of the concrete bonus type and return the same pointer
    // type, which converts to the interface only when passed to booster.
    auto timed = [](auto bonus, int multiplier) {
        bonus->BoostMultiplier = multiplier;
        bonus->DurationSeconds = 60;
        return bonus;
    };
    // These two bonuses are set up by hand because they get neither a multiplier nor a duration.
    auto soft = std::make_shared<B::SoftBoosterBonusDef>();
    soft->NetWorthPercentage = 25;
    auto skip = std::make_shared<B::TimeSkipBoosterBonusDef>();
    skip->TimeMinutes = 60;
    booster("Rush", allPoints({{MiningPointStat::ProductionSpeed, 50}}), 20, true);
    booster("Rush20", allPoints({{MiningPointStat::ProductionSpeed, 20}, {MiningPointStat::ShipSpeed, 10}}), 20, false);
    booster("Peak", timed(std::make_shared<B::MiningPointStatsBoosterBonusDef>(), 3), 10, true);
    booster("Craft", timed(std::make_shared<B::CraftSpeedBoosterBonusDef>(), 2), 15, true);
    booster("Investor", soft, 25, true);
    booster("Skip", skip, 15, false);

    // Managers: two rare (one stat each), one epic (two stats); five levels (0-4).
    defs->Managers = std::make_shared<Managers::ManagersDef>();
    // The three flags choose which stats the manager improves; the multiplier table is the same
    // for every manager.
    auto manager = [&](const char* id, Tier tier, bool production, bool ship, bool capacity) {
        Managers::ManagerDef def;
        def.Icon = std::string("Portrait_") + id;
        def.Tier = tier;
        def.ManagerUpgrades.ProductionSpeed = production;
        def.ManagerUpgrades.ShipSpeed = ship;
        def.ManagerUpgrades.ShipCapacity = capacity;
        for (int level = 0; level < 5; ++level) {
            // Level 0 gives the row 1, 2, 3 and level 4 gives 3, 4, 5. Values within a row always
            // differ, so reading the wrong column shows up in a test.
            const double f = 1 + 0.5 * level;
            def.ManagerUpgrades.Multipliers.push_back({f, f + 1, f + 2});
        }
        defs->Managers->Managers[id] = def;
    };
    manager("Rare_Ship", Tier::Rare, false, true, false);
    manager("Rare_Prod", Tier::Rare, true, false, false);
    manager("Epic_Two", Tier::Epic, true, false, true);
    for (Tier tier : {Tier::Rare, Tier::Epic}) {
        Managers::ManagerUpgradeTableDef table;
        // Five rows, to match the five multiplier rows of each manager; both tiers get the same
        // table.
        table.UpgradeTable = {{1, 0}, {2, 10}, {3, 20}, {4, 40}, {0, 0}};
        defs->Managers->UpgradeRequirements[tier] = table;
    }
    // Legendary has a card price although no manager of that tier is defined here, and no upgrade
    // table either.
    defs->Managers->OneCardPriceHard[Tier::Rare] = 5;
    defs->Managers->OneCardPriceHard[Tier::Epic] = 15;
    defs->Managers->OneCardPriceHard[Tier::Legendary] = 40;

    // Loot boxes: "Box" gives 7 "Hard" on its first opening, then rolls its groups;
    // "Nested" holds itself in its first fixed drop.
    defs->LootBoxes = std::make_shared<LootBoxes::LootBoxesDef>();
    // Makes a new definition on each call, so no two drops share one object.
    auto currencyReward = [](const char* id, double amount) {
        auto r = std::make_shared<Rewards::CurrencyRewardDef>();
        r->Reward = {id, amount};
        return r;
    };
    auto lootBoxReward = [](const char* id) {
        auto r = std::make_shared<Rewards::LootBoxRewardDef>();
        r->LootBoxId = id;
        return r;
    };
    LootBoxes::LootBoxDef box;
    box.LootBoxViewId = "BoxView";
    auto currencies = std::make_shared<G::CurrencyLootBoxDropGroup>();
    // Chances of 100, 100 and 0 leave nothing to luck in which groups drop: the first two are
    // certain and the third is excluded.
    currencies->ChancePercentage = 100;
    currencies->CurrenciesForDrop = {{"Hard", 1, 5, 5}};
    auto cards = std::make_shared<G::ManagerCardsLootBoxDropGroup>();
    cards->ChancePercentage = 100;
    cards->ManagerCardsDropByTier[Tier::Rare] = {5, 5, 3, 3};
    auto never = std::make_shared<G::BoostersLootBoxDropGroup>();
    never->ChancePercentage = 0;
    never->BoostersForDrop = {{"Rush", 1, 1, 1}};
    box.DropGroups = {currencies, cards, never};
    // The key is the number of the opening, counted from 1. "Box" has no entry for later openings,
    // and those fall to the groups.
    box.PredefinedDrop[1].Rewards = {currencyReward("Hard", 7)};
    defs->LootBoxes->LootBoxes["Box"] = box;
    LootBoxes::LootBoxDef nested;
    nested.LootBoxViewId = "BoxView";
    // Opening 1 grants another "Nested", and the chain ends only if that inner box counts as
    // opening 2, where the fixed drop is 3 "Soft". Both entries are needed, as this box has no
    // drop groups.
    nested.PredefinedDrop[1].Rewards = {lootBoxReward("Nested"), currencyReward("Hard", 1)};
    nested.PredefinedDrop[2].Rewards = {currencyReward("Soft", 3)};
    defs->LootBoxes->LootBoxes["Nested"] = nested;
    defs->LootBoxes->LootBoxViews["BoxView"].Icon = "Icon_Box";

    // Double production from rank 2: +30 min per ad up to 120, points at 30 and 60 min, a
    // reload of 60 min.
    defs->Common = std::make_shared<Common::CommonSettingsDef>();
    auto& doubled = defs->Common->DoubleProduction;
    doubled.UnlockGameEventTrigger = std::make_shared<GameEvents::RankReachedGameEventTriggerDef>(2);
    doubled.ExtensionTimePerAdInMinutes = 30;
    doubled.ExtensionTimeMaxInMinutes = 120;
    doubled.ReloadingTimeInMinutes = 60;
    // At 30 minutes an ad, the first point is reached by one ad and the second by two; the 120
    // minute limit takes four.
    doubled.RewardPoints = {{30, currencyReward("Hard", 5), "Icon_1"}, {60, lootBoxReward("Box"), "Icon_2"}};

    // Passive income: 60 then 120 "Soft" a minute, 500 then 1,000 stored; a fifth stored on unlock.
    defs->PassiveIncome = std::make_shared<PassiveIncome::PassiveIncomeDef>();
    defs->PassiveIncome->GoldAmountOnUnlockPercentage = 20;
    // Both upgrade tables have the same shape: entry 0 has no amount and no price, and the last
    // entry has no price either.
    defs->PassiveIncome->IncomeUpgrades = {{0, {}}, {60, {{"Iron", 10}}}, {120, {}}};
    defs->PassiveIncome->CapacityUpgrades = {{0, {}}, {500, {{"Gold", 5}}}, {1000, {}}};
    return defs;
}

} // namespace Game::Testing
