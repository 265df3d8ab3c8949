// The upgrade tree: refusals that change nothing, the purchase, every bonus kind and
// how bonuses of one kind add up, the kind events, and saved ids that vanished.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/ProgressionTestScope.h"

using namespace Game;
using namespace Game::Testing;
using Definitions::Resources::ProductionResourceType;

namespace {

// The order of the members matters: Scope is built on App, and Upgrades refers to the manager that
// Scope holds.
class UpgradesTest : public ::testing::Test {
protected:
    GameFixture App{"upgrades", ProgressionDefinitions()};
    ProgressionScope Scope{App};
    UpgradesLogicManager& Upgrades = *Scope.Upgrades;
};

// Each refusal case fails exactly one requirement and meets the other two, so a refusal can be
// traced to a single check.
TEST_F(UpgradesTest, RefusedByRankPrerequisiteOrPriceWithoutAnyChange) {
    // "ShipSpeed20": rank 2, needs "Refinery", costs 1 Gold.
    struct Case {
        const char* Name;
        int Rank;
        bool RefineryUnlocked;
        double Gold;
    };
    const Case refusals[] = {{"rank", 1, true, 5}, {"prerequisite", 2, false, 5}, {"price", 2, true, 0}};
    std::vector<std::string> unlocked;
    Upgrades.OnUpgradeUnlocked.Subscribe([&](std::string id) { unlocked.push_back(id); });
    for (const Case& c : refusals) {
        // Rank and unlocked ids are written straight into the game data, which puts each case in
        // its state without going through a rank-up or a purchase.
        App.Context->GameData->Ranks.Rank = c.Rank;
        App.Context->GameData->Upgrades.UnlockedUpgrades =
            c.RefineryUnlocked ? std::vector<std::string>{"Refinery"} : std::vector<std::string>{};
        Scope.Stock->Clear("Gold");
        Scope.Stock->Add("Gold", c.Gold);
        // Taken after the setup, so the comparisons below see only what the refused purchase
        // itself changed.
        const std::string profile = App.Store->GetString("Profile");
        const size_t events = App.Sent->Events.size();

        EXPECT_FALSE(Upgrades.UnlockUpgrade("ShipSpeed20")) << c.Name;
        EXPECT_FALSE(Upgrades.CheckIsUpgradeUnlocked("ShipSpeed20")) << c.Name;
        EXPECT_EQ(Scope.Stock->GetValue("Gold"), c.Gold) << c.Name;
        EXPECT_EQ(App.Store->GetString("Profile"), profile) << c.Name;
        EXPECT_EQ(App.Sent->Events.size(), events) << c.Name;
        EXPECT_EQ(Upgrades.CheckUpgradeRequirementRankReached("ShipSpeed20"), c.Rank >= 2) << c.Name;
        // Availability depends on rank and prerequisite but not on price: the "price" case is
        // listed although it cannot be paid for.
        const auto available = Upgrades.GetAvailableUpgrades();
        const bool listed = std::find(available.begin(), available.end(), "ShipSpeed20") != available.end();
        EXPECT_EQ(listed, c.Rank >= 2 && c.RefineryUnlocked) << c.Name;
    }
    EXPECT_TRUE(unlocked.empty());

    // All met: the price is spent, the id is saved before any listener runs.
    Scope.Stock->Add("Gold", 3);
    // Runs inside the purchase, so finding the id in the stored profile here shows that the save
    // came before the event.
    Upgrades.OnUpgradeUnlocked.Subscribe([&](std::string) {
        EXPECT_NE(App.Store->GetString("Profile").find("\"ShipSpeed20\""), std::string::npos);
    });
    EXPECT_TRUE(Upgrades.CheckAnyUpgradeCanBeUnlocked());
    EXPECT_TRUE(Upgrades.UnlockUpgrade("ShipSpeed20"));
    // The last refusal case left rank 2, "Refinery" unlocked and no Gold, so the 3 added less the
    // price of 1 leaves 2. Reordering the cases would break this part.
    EXPECT_EQ(Scope.Stock->GetValue("Gold"), 2);
    EXPECT_EQ(unlocked, std::vector<std::string>{"ShipSpeed20"});
    EXPECT_EQ(App.Sent->Last("talent_get", "talent_name"), "ShipSpeed20");
    // Bought once: a second purchase charges nothing and counts the bonus once.
    EXPECT_FALSE(Upgrades.UnlockUpgrade("ShipSpeed20"));
    // The free unlock must also ignore an id that is already held; a second entry in the list
    // would count the 20 percent bonus twice.
    Upgrades.UnlockUpgradeNoCharge("ShipSpeed20");
    EXPECT_EQ(Scope.Stock->GetValue("Gold"), 2);
    EXPECT_EQ(App.Context->GameData->Upgrades.UnlockedUpgrades,
              (std::vector<std::string>{"Refinery", "ShipSpeed20"}));
    EXPECT_FLOAT_EQ(Upgrades.GetMiningPointStatMultiplier(MiningPointStat::ShipSpeed), 1.2f);
    // An unknown id raises, unlike the refusals above, which return false.
    EXPECT_THROW(Upgrades.UnlockUpgrade("Nowhere"), platform::KeyNotFoundException);
}

// Checks the neutral answers with nothing unlocked first, then unlocks fourteen upgrades and
// checks the same questions again.
TEST_F(UpgradesTest, EveryBonusKindAndHowBonusesOfOneKindAddUp) {
    SequenceRandom random;
    const std::string unit = "CraftUnitMaterials";
    EXPECT_EQ(Upgrades.GetCraftUnitSpeedMultiplier(unit), 1.0f);
    EXPECT_EQ(Upgrades.GetResourcesDiscountMultiplier(unit), 1.0f);
    EXPECT_EQ(Upgrades.GetCleaningSpeedMultiplier(), 1.0f);
    EXPECT_EQ(Upgrades.GenerateOutputResourceAmountForCraftUnit(unit, random), 1.0);
    EXPECT_EQ(random.Draws, 0);  // nothing to draw for
    EXPECT_FALSE(Upgrades.CheckCraftUnitIsUnlocked(unit));
    EXPECT_FALSE(Upgrades.CheckMiningPointCanBeUnlocked("Mine_C"));
    EXPECT_FALSE(Upgrades.CheckPassiveIncomeUnlocked());
    EXPECT_FALSE(Upgrades.CheckCleaningFactoryUnlocked());

    int craftUnitEvents = 0;
    auto& kindEvent = Upgrades.GetUpgradeUnlockEventWithBonusType<UB::UnlockCraftUnitUpgradeBonusDef>();
    // Asking twice for one bonus type must return the same event object, or a listener added
    // through one reference would miss what is raised through another.
    EXPECT_EQ(&kindEvent, &Upgrades.GetUpgradeUnlockEventWithBonusType<UB::UnlockCraftUnitUpgradeBonusDef>());
    kindEvent.Subscribe([&](const UB::UnlockCraftUnitUpgradeBonusDef& bonus) {
        EXPECT_EQ(bonus.CraftUnitId, "CraftUnitMaterials");
        ++craftUnitEvents;
    });
    // Free unlocks skip the prerequisite as well as the price: "ShipSpeed20" comes before the
    // "Refinery" it needs and still counts below. "Double25" must stay ahead of "Double80",
    // because the first one unlocked decides the chance.
    for (const char* id : {"Speed10", "Speed15", "Discount10", "Discount20", "Cleaning12", "Cleaning15", "ShipSpeed20",
                           "SellMaterials15", "OpenMineC", "Refinery", "PassiveIncome", "CleaningFactory", "Double25",
                           "Double80"})
        Upgrades.UnlockUpgradeNoCharge(id);
    // Of all these unlocks just one carries this bonus type, so the listener for that type runs
    // once.
    EXPECT_EQ(craftUnitEvents, 1);

    // The sum is 1 + 0.10 + 0.15 = 1.25, where multiplying would give 1.265. Discounts add up too:
    // 1 - 0.10 - 0.20 = 0.7, not 0.72.
    EXPECT_FLOAT_EQ(Upgrades.GetCraftUnitSpeedMultiplier(unit), 1.25f);   // percentages add
    EXPECT_FLOAT_EQ(Upgrades.GetResourcesDiscountMultiplier(unit), 0.7f);
    // Here 1.2 times 1.5 gives 1.8, where adding the two bonuses would give 1.7.
    EXPECT_FLOAT_EQ(Upgrades.GetCleaningSpeedMultiplier(), 1.8f);          // factors multiply
    EXPECT_FLOAT_EQ(Upgrades.GetMiningPointStatMultiplier(MiningPointStat::ShipSpeed), 1.2f);
    // A bonus stays with its own stat, resource type or craft unit: the ones not named by an
    // upgrade keep a multiplier of exactly 1.
    EXPECT_EQ(Upgrades.GetMiningPointStatMultiplier(MiningPointStat::ProductionSpeed), 1.0f);
    EXPECT_FLOAT_EQ(Upgrades.GetResourceSellPriceMultiplier(ProductionResourceType::Material), 1.15f);
    EXPECT_EQ(Upgrades.GetResourceSellPriceMultiplier(ProductionResourceType::Raw), 1.0f);
    EXPECT_EQ(Upgrades.GetCraftUnitSpeedMultiplier("CraftUnitProducts"), 1.0f);
    EXPECT_TRUE(Upgrades.CheckMiningPointCanBeUnlocked("Mine_C"));
    EXPECT_FALSE(Upgrades.CheckMiningPointCanBeUnlocked("Mine_B"));
    // The mining points manager has to give the same answer as the upgrade tree for this point.
    EXPECT_TRUE(Scope.MiningPoints->CheckMiningPointCanBeUnlocked("Mine_C"));
    EXPECT_TRUE(Upgrades.CheckCraftUnitIsUnlocked(unit));
    EXPECT_FALSE(Upgrades.CheckCraftUnitIsUnlocked("CraftUnitProducts"));
    EXPECT_TRUE(Upgrades.CheckPassiveIncomeUnlocked());
    EXPECT_TRUE(Upgrades.CheckCleaningFactoryUnlocked());

    // Only the double-output chance unlocked first counts (25, not 80): one draw per
    // call, and 25 of the 100 possible draws give 2.
    int doubled = 0;
    for (int i = 0; i < 100; ++i) doubled += Upgrades.GenerateOutputResourceAmountForCraftUnit(unit, random) == 2.0;
    EXPECT_EQ(doubled, 25);
    // The calls made before the unlocks drew nothing, so the counter equals the 100 calls of this
    // loop.
    EXPECT_EQ(random.Draws, 100);
}

// The vanished id sits between two valid ones, so the test also shows that its neighbours survive
// in their order.
TEST(UpgradesLoad, AnUnlockedIdThatLeftTheDefinitionsIsDroppedOnLoad) {
    GameFixture app("upgradesload", ProgressionDefinitions());
    app.Context->GameData->Upgrades.UnlockedUpgrades = {"Speed10", "Gone", "Speed15"};
    // The list has to be in the store before the restart, and the scope is created only
    // afterwards, so that it works from the saved profile.
    app.Saves->SaveData();
    app.Restart();
    ProgressionScope scope(app);
    EXPECT_EQ(app.Context->GameData->Upgrades.UnlockedUpgrades, (std::vector<std::string>{"Speed10", "Speed15"}));
    // Both remaining speed bonuses still apply after the load: 1 + 0.10 + 0.15.
    EXPECT_FLOAT_EQ(scope.Upgrades->GetCraftUnitSpeedMultiplier("CraftUnitMaterials"), 1.25f);
}

} // namespace
