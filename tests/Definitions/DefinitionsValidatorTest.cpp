/*
 * Damages a sound set of definitions one rule at a time and expects exactly one message, which
 * starts with the path of the damaged record. The table test loads a fresh fixture for each row
 * and compares both the problem list and the warning list in full, so an extra message fails a row
 * just as a missing one does. The last two tests go through the loader with short JSON documents,
 * to show how the same findings either stop a load or let it pass with warnings.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Definitions/DefinitionsLoader.h"
#include "Definitions/DefinitionsValidator.h"
#include "DefinitionsFixture.h"

using namespace Definitions;

namespace {

// A problem refuses the document; a warning is only logged.
enum class Kind { Problem, Warning };

// One row of the table: Break damages a freshly loaded fixture in place, and Problem is the whole
// message that Check must then return. Break should damage one thing only, because a second
// message in either list fails the row.
struct Rule {
    const char* Name;
    std::function<void(DefinitionsHolder&)> Break;
    // Holds the expected text for warning rows too; Is decides in which of the two lists it is
    // looked up.
    std::string Problem;
    // Rows that leave this out expect a refusal, so only the warning rows have to spell it out.
    Kind Is = Kind::Problem;
};

// A block kind the design data could hold but no shop view builds.
struct UnknownShopBlockDef : Shop::ShopBlocks::ShopBlockBaseDef {};

} // namespace

// The baseline for the table below: with both lists empty here, whatever a row reports must come
// from its own Break. If this test fails, failures in the table say little until the fixture is
// sound again.
TEST(DefinitionsValidator, TheFixtureIsSound) {
    auto defs = DefinitionsTests::LoadFixture();
    auto report = DefinitionsValidator::Check(*defs);
    EXPECT_EQ(report.Problems, std::vector<std::string>{});
    EXPECT_EQ(report.Warnings, std::vector<std::string>{});
}

// The paths in the expected messages carry zero-based positions in the fixture's lists, so
// reordering or extending the fixture means changing the rows as well. For example, the appended
// booster is reported at BoostersInMenu[3], which holds only while the fixture lists three.
TEST(DefinitionsValidator, EachRuleNamesTheRecordPath) {
    namespace St = HardTutorials::Steps;
    namespace Cl = Cleaning;
    // The time caps sit at the edge of a signed 32-bit number, 2147483647. 2147483 seconds become
    // 2147483000 ms and fit, while 2147484 seconds become 2147484000 ms and do not. For minutes
    // the factor is 60000: 35791 gives 2147460000 and fits, 40000 gives 2400000000 and does not.
    // In the weights row, setting one weight to 50 leaves a sum of 90, so the other weights of
    // that mining point make up 40.
    const std::vector<Rule> rules = {
        {"unknown resource",
         [](DefinitionsHolder& d) { d.MiningPoints->MiningPoints["Mine_02"].ProductionResources[1].ResourceId = "Resource_99"; },
         "MiningPoints.MiningPoints.Mine_02.ProductionResources[1].ResourceId: unknown resource 'Resource_99'"},
        {"unknown mining point", [](DefinitionsHolder& d) { d.MiningPoints->UnlockedByDefaultMiningPoints.push_back("Mine_77"); },
         "MiningPoints.UnlockedByDefaultMiningPoints[1]: unknown mining point 'Mine_77'"},
        {"unknown upgrade",
         [](DefinitionsHolder& d) { d.Upgrades->Upgrades["UnlockPassiveIncome"].RequiredUpgrades = {"Gone"}; },
         "Upgrades.Upgrades.UnlockPassiveIncome.RequiredUpgrades[0]: unknown upgrade 'Gone'"},
        {"unknown booster", [](DefinitionsHolder& d) { d.Boosters->BoostersInMenu.push_back("Turbo"); },
         "Boosters.BoostersInMenu[3]: unknown booster 'Turbo'"},
        {"unknown loot box",
         [](DefinitionsHolder& d) {
             // The cast is to a reference, so a reward of another kind at this position throws
             // std::bad_cast and ends the test instead of damaging the wrong record. The other
             // casts in the table rely on the same behaviour.
             auto& g = dynamic_cast<Cl::LootBoxCleaningRewardGroupDef&>(*d.CleaningPoints->Rewards[3]);
             g.Reward.LootBoxId = "LootBox_Gold";
         },
         "CleaningPoints.Rewards[3].Reward.LootBoxId: unknown loot box 'LootBox_Gold'"},
        {"unknown manager in a reward",
         [](DefinitionsHolder& d) {
             // The bad id sits inside a polymorphic reward within a rank, so the check has to look
             // into each reward by its concrete kind to find it.
             auto& r = dynamic_cast<Rewards::ManagerCardRewardDef&>(*d.Ranks->Ranks[1].Rewards[3]);
             r.ManagerId = "Manager_99";
         },
         "Ranks.Ranks[1].Rewards[3].ManagerId: unknown manager 'Manager_99'"},
        {"unknown offer",
         [](DefinitionsHolder& d) {
             // Only the second id is replaced, which is why the path must end in OfferIds[1] and
             // the untouched first id must stay unreported.
             auto& b = dynamic_cast<Shop::ShopBlocks::IndividualOffersShopBlockDef&>(*d.Shop->ShopBlocks[4]);
             b.OfferIds[1] = "MegaPack";
         },
         "Shop.ShopBlocks[4].OfferIds[1]: unknown offer 'MegaPack'"},
        {"a booster twice in a shop block",
         [](DefinitionsHolder& d) { dynamic_cast<Shop::ShopBlocks::BoostersShopBlockDef&>(*d.Shop->ShopBlocks[0]).BoosterIds.push_back("MiningSpeedUp"); },
         "Shop.ShopBlocks[0].BoosterIds[2]: booster 'MiningSpeedUp' is listed twice in the block"},
        {"a shop block of a kind the shop cannot build",
         [](DefinitionsHolder& d) { d.Shop->ShopBlocks[2] = std::make_shared<UnknownShopBlockDef>(); },
         "Shop.ShopBlocks[2]: unknown shop block kind"},
        {"a carousel offer without its composite definition",
         [](DefinitionsHolder& d) { d.Offers->Offers["Starter_Pack"].ShowOnMainScreenCarousel = true; dynamic_cast<Shop::ShopBlocks::CompositeOffersShopBlockDef&>(*d.Shop->ShopBlocks[3]).Offers.clear(); },
         "Offers.Offers.Starter_Pack: a carousel offer needs its composite definition in the first composite offers block"},
        {"unknown tutorial target",
         [](DefinitionsHolder& d) {
             // A missing button is expected as a warning, unlike the other unknown references in
             // this table, so the definitions still load with it.
             auto& s = dynamic_cast<St::ClickButtonTutorialStepDef&>(*d.HardTutorials->Lines["Tutorial_Welcome"].Steps[2]);
             s.ButtonId = "WidgetButton_Missing";
         },
         "HardTutorials.Lines.Tutorial_Welcome.Steps[2].ButtonId: unknown tutorial target 'WidgetButton_Missing'",
         Kind::Warning},
        {"unknown tutorial line in a nested condition",
         [](DefinitionsHolder& d) {
             // Conditions form a tree: the ninth child of the outer aggregator is itself an
             // aggregator, and its first child names the tutorial line. The expected path repeats
             // Conditions[8].Conditions[0], which proves that the check descends into nested
             // aggregators and extends the path at each level.
             auto& outer = dynamic_cast<HardTutorials::Conditions::TutorialConditionAggregatorDef&>(
                 *d.HardTutorials->Lines["Tutorial_Welcome"].Condition);
             auto& inner = dynamic_cast<HardTutorials::Conditions::TutorialConditionAggregatorDef&>(*outer.Conditions[8]);
             dynamic_cast<HardTutorials::Conditions::TutorialLineIsNotCompletedTutorialConditionDef&>(*inner.Conditions[0]).Line = "X";
         },
         "HardTutorials.Lines.Tutorial_Welcome.Condition.Conditions[8].Conditions[0].Line: unknown tutorial line 'X'"},
        {"mining point weights", [](DefinitionsHolder& d) { d.MiningPoints->MiningPoints["Mine_02"].ProductionResources[0].Weight = 50; },
         "MiningPoints.MiningPoints.Mine_02.ProductionResources: weights sum to 90, not 100"},
        {"grades ascend", [](DefinitionsHolder& d) { d.MiningPoints->MiningPointShipCapacityGradesLevels[1].GradeLevel = 1; },
         "MiningPoints.MiningPointShipCapacityGradesLevels[1].GradeLevel: 1 equals the previous step, so this entry is never used",
         Kind::Warning},
        {"grades do not descend", [](DefinitionsHolder& d) { d.MiningPoints->MiningPointShipCapacityGradesLevels[1].GradeLevel = 0; },
         "MiningPoints.MiningPointShipCapacityGradesLevels[1].GradeLevel: 0 is below the previous 1"},
        {"grades start at the lowest level",
         [](DefinitionsHolder& d) { d.MiningPoints->MiningPointProductionGradesLevels[0].GradeLevel = 2; },
         "MiningPoints.MiningPointProductionGradesLevels[0].GradeLevel: the first entry must start at 1 or below, not 2"},
        {"clean zone steps ascend",
         [](DefinitionsHolder& d) { d.Common->CleanZoneProgress.AvailableStationsToZoneRadius[1].StationsCount = 0; },
         "Common.CleanZoneProgress.AvailableStationsToZoneRadius[1].StationsCount: 0 is below the previous 1"},
        {"VIP levels ascend from 0",
         [](DefinitionsHolder& d) {
             // Reject counts start at 0, so a first step at 1 would leave a count of 0 below the
             // whole table. The grade tables above have the same rule with 1 as their lowest
             // start.
             dynamic_cast<VipOffers::Offers::VipOfferSoftDef&>(*d.VipOffers->VipOffers["Vip_Soft"]).NetWorthPercentageByRejects[0].RejectsCount = 1;
         },
         "VipOffers.VipOffers.Vip_Soft.NetWorthPercentageByRejects[0].RejectsCount: the first entry must start at 0 or below, not 1"},
        {"weighted list not empty",
         [](DefinitionsHolder& d) { d.Shop->DynamicShopItems.Slots[1].ShopItems.clear(); },
         "Shop.DynamicShopItems.Slots[1].ShopItems: the weighted list is empty"},
        {"weighted list not all zero",
         [](DefinitionsHolder& d) {
             // Every weight has to go to zero, since a single positive one would still give the
             // draw something to pick.
             for (auto& g : d.CleaningPoints->Rewards) g->Weight = 0;
         },
         "CleaningPoints.Rewards: no weight is above zero"},
        {"half-open range", [](DefinitionsHolder& d) {
             // The fixture's minimum is 5, so a maximum of 4 turns the range upside down and is a
             // problem.
             dynamic_cast<Cl::HardCurrencyCleaningRewardGroupDef&>(*d.CleaningPoints->Rewards[1]).Reward.AmountMax = 4;
         },
         "CleaningPoints.Rewards[1].Reward: AmountMin 5 is above AmountMax 4"},
        {"an empty half-open range draws its minimum", [](DefinitionsHolder& d) {
             // With the maximum excluded, 5 to 5 holds no value, yet the draw still returns 5. The
             // definitions stay usable, so this is a warning, while one step lower, at 4, it is a
             // problem.
             dynamic_cast<Cl::HardCurrencyCleaningRewardGroupDef&>(*d.CleaningPoints->Rewards[1]).Reward.AmountMax = 5;
         },
         "CleaningPoints.Rewards[1].Reward: AmountMin equals AmountMax 5: the draw always gives 5", Kind::Warning},
        {"inclusive range", [](DefinitionsHolder& d) {
             // Here both ends belong to the range, and a minimum of 3 over a maximum of 2 is a
             // problem as in the half-open case.
             auto& g = dynamic_cast<LootBoxes::DropGroups::BoostersLootBoxDropGroup&>(*d.LootBoxes->LootBoxes["LootBox_Basic"].DropGroups[0]);
             g.BoostersForDrop[0].MinAmount = 3;
         },
         "LootBoxes.LootBoxes.LootBox_Basic.DropGroups[0].BoostersForDrop[0]: MinAmount 3 is above MaxAmount 2"},
        {"offline cap fits 32-bit milliseconds",
         [](DefinitionsHolder& d) { d.Common->OfflineIncome.IncreasedOfflineIncomeTimeLimitSeconds = 2147484; },
         "Common.OfflineIncome.IncreasedOfflineIncomeTimeLimitSeconds: 2147484 seconds do not fit the 32-bit milliseconds they become (0 to 2147483)"},
        {"double production cap fits 32-bit milliseconds",
         [](DefinitionsHolder& d) { d.Common->DoubleProduction.ExtensionTimeMaxInMinutes = 40000; },
         "Common.DoubleProduction.ExtensionTimeMaxInMinutes: 40000 minutes do not fit the 32-bit milliseconds they become (0 to 35791)"},
        {"double production bar divides by its maximum",
         [](DefinitionsHolder& d) { d.Common->DoubleProduction.ExtensionTimeMaxInMinutes = 0; },
         "Common.DoubleProduction.ExtensionTimeMaxInMinutes: is 0: the bar and its reward points are shares of the maximum"},
        {"refresh period divides", [](DefinitionsHolder& d) { d.Shop->DynamicShopItems.RefreshTimeSeconds = 0.5f; },
         "Shop.DynamicShopItems.RefreshTimeSeconds: the refresh period must be at least one second: the refresh grid "
         "divides by it in whole seconds, and 0.5 s is none"},
        {"dirty points read by number", [](DefinitionsHolder& d) { d.CleaningPoints->DirtyPoints.clear(); },
         "CleaningPoints.DirtyPoints: the list is empty: every dirty point reads its cleaning time and its wait from an "
         "entry of it"},
        {"idle ranks ascend in document order",
         [](DefinitionsHolder& d) { d.SoftTutorials->IdleTimeByRank.insert_or_assign(3, 15.0f); },
         "SoftTutorials.IdleTimeByRank.3: rank 3 is not above the previous 10"},
        {"null list element", [](DefinitionsHolder& d) { d.Offers->Offers["NoAds"].Rewards.push_back(nullptr); },
         "Offers.Offers.NoAds.Rewards[1]: is null"},
        {"a rechargeable offer refills", [](DefinitionsHolder& d) { d.Offers->Offers["DoubleIncome"].RechargeTimeVariants.clear(); },
         "Offers.Offers.DoubleIncome.RechargeTimeVariants: a rechargeable offer needs at least one recharge time"},
        {"a manager's tier is one of the three",
         [](DefinitionsHolder& d) { d.Managers->Managers["Manager_02"].Tier = static_cast<Enums::Tier>(4); },
         "Managers.Managers.Manager_02.Tier: tier 4 is not Rare (1), Epic (2) or Legendary (3)"},
        {"a manager's tier has its settings",
         [](DefinitionsHolder& d) { d.Managers->Managers["Manager_02"].Tier = Enums::Tier::Legendary; },
         "Managers.Managers.Manager_02.Tier: tier Legendary has no TierUISettings or UpgradeRequirements"},
        {"a recipe for every unit recipe", [](DefinitionsHolder& d) { d.Craft->Recipes.pop_back(); },
         "Craft.CraftUnits.CraftUnitProducts.Recipes[0]: no recipe makes 'Product_1'"},
    };
    // Break edits the definitions in place, so each row needs its own load; with a shared copy the
    // damage of earlier rows would show up in later ones.
    for (const auto& rule : rules) {
        // All rows fail on the same source lines, so the trace is what tells which row a failure
        // belongs to.
        SCOPED_TRACE(rule.Name);
        auto defs = DefinitionsTests::LoadFixture();
        rule.Break(*defs);
        auto report = DefinitionsValidator::Check(*defs);
        const std::vector<std::string> expected{rule.Problem};
        // This pair compares the chosen list with the one expected message and the other list with
        // nothing, so a finding filed under the wrong severity fails twice.
        EXPECT_EQ(rule.Is == Kind::Problem ? report.Problems : report.Warnings, expected);
        EXPECT_EQ(rule.Is == Kind::Problem ? report.Warnings : report.Problems, std::vector<std::string>{});
        // Only problems refuse the document.
        if (rule.Is == Kind::Warning) {
            // Runs on the damaged definitions, so it shows that a warning which really was raised
            // does not throw.
            EXPECT_NO_THROW(DefinitionsValidator::ThrowIfInvalid(*defs));
        }
    }
}

// The validator must gather every problem before it throws: stopping at the first would hide the
// second message from whoever edits the data.
TEST(DefinitionsValidator, ALoadWithProblemsFailsListingThemAll) {
    // Two references are broken and nothing else: the weights add up to 100, and the Resources
    // section exists, so Resource_99 counts as a problem and not as a reference into an absent
    // section.
    const std::string document = R"({
        "Resources": {"Resources": {"Resource_1": {}}},
        "MiningPoints": {"MiningPoints": {"Mine_07": {"ProductionResources": [
            {"ResourceId": "Resource_1", "Weight": 50}, {"ResourceId": "Resource_99", "Weight": 50}]}},
            "UnlockedByDefaultMiningPoints": ["Mine_01"]}
    })";
    DefinitionsLoader loader("unused");
    try {
        loader.LoadFromString(document);
        // Without this, a load that wrongly succeeds would skip the catch block and all its
        // checks.
        FAIL() << "the load succeeded";
    } catch (const DefinitionsValidationException& e) {
        const std::vector<std::string> expected = {
            "MiningPoints.MiningPoints.Mine_07.ProductionResources[1].ResourceId: unknown resource 'Resource_99'",
            "MiningPoints.UnlockedByDefaultMiningPoints[0]: unknown mining point 'Mine_01'",
        };
        EXPECT_EQ(e.Problems(), expected);
        // The text is a heading with the count, then one problem per line in list order, with no
        // line break at the end.
        EXPECT_EQ(std::string(e.what()), "The definitions have 2 problem(s):\n" + expected[0] + "\n" + expected[1]);
    }
    // A refused document leaves the loader without definitions, so a caller that catches the
    // exception cannot go on with the faulty ones.
    EXPECT_EQ(loader.Defs(), nullptr);
}

// The resource reference is as unresolved as in the test above, but here the whole Resources
// section is absent. That lowers the finding to a warning and adds the reason in brackets, which
// lets small documents load on their own.
TEST(DefinitionsValidator, APartialDocumentLoadsWithWarningsForReferencesIntoAbsentSections) {
    const std::string document = R"({
        "MiningPoints": {"MiningPoints": {"Mine_07": {"ProductionResources": [{"ResourceId": "Resource_1", "Weight": 100}]}},
            "UnlockedByDefaultMiningPoints": ["Mine_07"]}
    })";
    DefinitionsLoader loader("unused");
    EXPECT_NO_THROW(loader.LoadFromString(document));
    // Has to be fatal, because the next statement dereferences the pointer.
    ASSERT_NE(loader.Defs(), nullptr);
    // The load does not hand its warnings back, so the check runs once more on the loaded
    // definitions to read them.
    EXPECT_EQ(DefinitionsValidator::Check(*loader.Defs()).Warnings,
              std::vector<std::string>{"MiningPoints.MiningPoints.Mine_07.ProductionResources[0].ResourceId: unknown "
                                       "resource 'Resource_1' (the document has no Resources section)"});
}
