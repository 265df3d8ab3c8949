// Craft units over frames: crafting with the ingredient discount and the double-output
// chance under a seeded random source, waiting for ingredients, the paid unlocks and
// their refusals, speed levels and factors, and saved ids that vanished.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Game/ProgressionTestScope.h"

using namespace Game;
using namespace Game::Testing;

namespace {

class CraftTest : public ::testing::Test {
protected:
    ~CraftTest() override { platform::Random::SetShared(nullptr); }

    GameFixture App{"craft", ProgressionDefinitions()};
    ProgressionScope Scope{App};
    CraftUnitLogic& Unit = Scope.Unit();
};

TEST_F(CraftTest, CraftsOverFramesWithTheDiscountAndTheDoubleOutputChance) {
    const uint64_t seed = 20261227;
    platform::Random::SetShared(std::make_shared<platform::Random>(seed));
    Scope.Upgrades->UnlockUpgradeNoCharge("Refinery");
    Scope.Upgrades->UnlockUpgradeNoCharge("Discount50");
    Scope.Upgrades->UnlockUpgradeNoCharge("Double25");
    // Slot 0 and the first recipe come free with the unit.
    auto& slot = *Unit.Slots()[0];
    ASSERT_TRUE(slot.IsUnlocked());
    ASSERT_TRUE(Unit.CheckIsRecipeUnlocked("Plate"));
    ASSERT_TRUE(slot.SetResourceRecipe("Plate"));
    // Gold 3 takes 1.5 at half price; Iron 1 stays 1 (never below one unit).
    const auto ingredients = Unit.GetCraftIngredients(*slot.CurrentRecipe());
    ASSERT_EQ(ingredients.size(), 2u);
    EXPECT_EQ(ingredients[0].Value, 1.5);
    EXPECT_EQ(ingredients[1].Value, 1.0);

    Scope.Stock->Add("Gold", 1.5 * 20);
    Scope.Stock->Add("Iron", 20);
    std::vector<double> outputs;
    slot.OnResourceCrafted.Subscribe([&](std::string id, double amount) {
        EXPECT_EQ(id, "Plate");
        outputs.push_back(amount);
    });
    // 10 s a craft at speed 1: the first starts in the first frame, the 20th ends 200 s later.
    App.Frames(20 * 20 - 1, 0.5);
    EXPECT_EQ(outputs.size(), 19u);
    EXPECT_TRUE(slot.IsInProgress());
    App.Frames(2, 0.5);
    ASSERT_EQ(outputs.size(), 20u);
    EXPECT_EQ(Scope.Stock->GetValue("Gold"), 0);
    EXPECT_EQ(Scope.Stock->GetValue("Iron"), 0);

    // The same draws replayed: one of 0..99 per finished craft, 2 below 25.
    platform::Random replay(seed);
    double expected = 0;
    int doubles = 0;
    for (size_t i = 0; i < outputs.size(); ++i) {
        const double amount = replay.Range(0, 100) < 25 ? 2.0 : 1.0;
        EXPECT_EQ(outputs[i], amount) << "craft " << i;
        expected += amount;
        doubles += amount == 2.0;
    }
    EXPECT_GT(doubles, 0);
    EXPECT_LT(doubles, 20);
    EXPECT_EQ(Scope.Stock->GetValue("Plate"), expected);

    // Out of ingredients the slot waits at 0 and starts in the first frame they suffice.
    App.Frames(5, 0.5);
    EXPECT_FALSE(slot.IsInProgress());
    EXPECT_EQ(slot.Data().ProgressSeconds, 0.0f);
    Scope.Stock->Add("Gold", 1.5);
    App.Frames(1, 0.5);
    EXPECT_FALSE(slot.IsInProgress());  // Iron still missing
    Scope.Stock->Add("Iron", 1);
    App.Frames(1, 0.5);
    EXPECT_TRUE(slot.IsInProgress());
    EXPECT_EQ(Scope.Stock->GetValue("Gold"), 0);

    // A new recipe drops the running craft; its ingredients stay spent.
    Scope.Wallet->Add("Soft", 50, "test");
    ASSERT_TRUE(Unit.UnlockRecipe("Bar"));
    ASSERT_TRUE(slot.SetResourceRecipe("Bar"));
    EXPECT_FALSE(slot.IsInProgress());
    EXPECT_EQ(slot.Data().ProgressSeconds, 0.0f);
    EXPECT_EQ(Scope.Stock->GetValue("Iron"), 0);
}

TEST_F(CraftTest, PaidUnlocksInOrderOnceEachAndRecipesOnlyWhereUnlocked) {
    auto& wallet = *Scope.Wallet;
    int markers = 0;
    Scope.Craft->OnMarkerStatusTriggered.Subscribe([&] { ++markers; });
    EXPECT_EQ(Unit.GetNextLockedSlotIndex(), 1);
    wallet.Add("Soft", 300, "test");
    EXPECT_FALSE(Unit.UnlockSlot(2));  // slot 1 first
    EXPECT_EQ(wallet.GetValue("Soft"), 300);
    EXPECT_TRUE(Unit.UnlockSlot(1));
    EXPECT_FALSE(Unit.UnlockSlot(1));
    EXPECT_EQ(wallet.GetValue("Soft"), 200);
    EXPECT_EQ(markers, 1);

    auto& slot = *Unit.Slots()[1];
    EXPECT_FALSE(slot.SetResourceRecipe("Bar"));  // not unlocked in this unit yet
    EXPECT_FALSE(slot.HasActiveRecipe());
    EXPECT_FALSE(Unit.UnlockRecipe("Gold"));      // not a recipe of this unit
    EXPECT_TRUE(Unit.CheckRecipeCanBeUnlocked("Bar"));
    EXPECT_TRUE(Unit.UnlockRecipe("Bar"));
    EXPECT_FALSE(Unit.UnlockRecipe("Bar"));       // once: never charged twice
    EXPECT_FALSE(Unit.UnlockRecipe("Plate"));
    EXPECT_EQ(wallet.GetValue("Soft"), 150);
    EXPECT_EQ(Unit.GetUnlockedRecipes(), (std::vector<std::string>{"Plate", "Bar"}));
    EXPECT_TRUE(slot.SetResourceRecipe("Bar"));
    EXPECT_EQ(markers, 2);
    EXPECT_TRUE(slot.SetResourceRecipe("Bar"));  // the same recipe: nothing happens
    EXPECT_EQ(markers, 2);
    EXPECT_TRUE(slot.SetResourceRecipe(std::nullopt));
    EXPECT_FALSE(slot.HasActiveRecipe());

    // Markers: an available unit with an empty unlocked slot, or a locked one paid for.
    EXPECT_FALSE(Scope.Craft->HaveAnyEmptySlotOrEnoughToUnlock());  // no upgrade opened the unit
    Scope.Upgrades->UnlockUpgradeNoCharge("Refinery");
    EXPECT_TRUE(Scope.Craft->HaveAnyEmptySlotOrEnoughToUnlockByTab("CraftUnitMaterials"));
    EXPECT_FALSE(Scope.Craft->HaveAnyEmptySlotOrEnoughToUnlockByTab("CraftUnitProducts"));
}

TEST_F(CraftTest, SpeedLevelsForHardAndEveryOwnerOfASpeedFactor) {
    auto& wallet = *Scope.Wallet;
    EXPECT_EQ(Unit.GetSpeedMultiplierLevel(), 1);
    EXPECT_EQ(Unit.GetSpeedMultiplierUpgradePrice(), 50);
    EXPECT_EQ(Unit.GetSpeedMultiplierIncrease(), 1.0f);
    EXPECT_FALSE(Unit.UpgradeSpeedMultiplierLevel());  // no "Hard"
    wallet.Add("Hard", 150, "test");
    EXPECT_TRUE(Unit.UpgradeSpeedMultiplierLevel());
    EXPECT_EQ(Unit.GetCachedSpeedMultiplier(), 2.0f);
    EXPECT_EQ(App.Sent->Last("currencyspend", "placement"), "upgrade_craft_level");
    EXPECT_EQ(Unit.GetSpeedMultiplierUpgradePrice(), 100);
    EXPECT_TRUE(Unit.UpgradeSpeedMultiplierLevel());
    EXPECT_TRUE(Unit.CheckIsSpeedMultiplierMaxLevel());
    EXPECT_EQ(Unit.GetSpeedMultiplierUpgradePrice(), 0);
    EXPECT_EQ(Unit.GetSpeedMultiplierIncrease(), 0.0f);
    EXPECT_FALSE(Unit.UpgradeSpeedMultiplierLevel());
    EXPECT_EQ(wallet.GetValue("Hard"), 0);
    EXPECT_EQ(Unit.GetCachedSpeedMultiplier(), 4.0f);

    // Level x upgrades x booster x permanent bonus, each recomputed on its owner's event.
    Scope.Upgrades->UnlockUpgradeNoCharge("Speed10");
    EXPECT_FLOAT_EQ(Unit.GetCachedSpeedMultiplier(), 4.4f);
    Scope.Boosters->Craft = 1.5f;
    Scope.Boosters->OnBoosterUsed.Invoke("CraftRush");
    EXPECT_FLOAT_EQ(Unit.GetCachedSpeedMultiplier(), 6.6f);
    Scope.PermanentOffers->SetCraftUnitsProductionBonusPurchased();
    EXPECT_FLOAT_EQ(Unit.GetCachedSpeedMultiplier(), 13.2f);
    Scope.Boosters->Craft = 1;
    Scope.Boosters->OnBoosterExpired.Invoke("CraftRush");
    EXPECT_FLOAT_EQ(Unit.GetCachedSpeedMultiplier(), 8.8f);

    // Rates for the offline simulation: Plate (10 s; Gold 3, Iron 1) at x8.8.
    auto& slot = *Unit.Slots()[0];
    EXPECT_EQ(slot.GetResourceOutputPerSecond(), 0.0f);
    EXPECT_FALSE(slot.GetResourcesDepletionPerSecond());
    ASSERT_TRUE(slot.SetResourceRecipe("Plate"));
    EXPECT_FLOAT_EQ(slot.GetResourceOutputPerSecond(), 0.88f);
    EXPECT_FLOAT_EQ(slot.GetResourcesDepletionPerSecond()->at("Gold"), 2.64f);
    EXPECT_FLOAT_EQ(slot.GetTimeLeftMileSeconds(), 10000.0f / 8.8f);
}

TEST(CraftLoad, SavedRecipesAndLevelsThatLeftTheDefinitionsAreDroppedOnLoad) {
    GameFixture app("craftload", ProgressionDefinitions());
    auto& unit = app.Context->GameData->Craft.CraftUnits["CraftUnitMaterials"];
    unit.SpeedMultiplierLevel = 9;
    unit.UnlockedRecipes = {"Plate", "Gone"};
    unit.Slots.resize(4);  // one more than the unit defines: kept, without logic
    unit.Slots[0].IsUnlocked = true;
    unit.Slots[0].RecipeResourceId = "Gone";
    unit.Slots[0].IsInProgress = true;
    unit.Slots[0].ProgressSeconds = 3;
    app.Saves->SaveData();
    app.Restart();
    ProgressionScope scope(app);
    const auto& loaded = app.Context->GameData->Craft.CraftUnits.at("CraftUnitMaterials");
    EXPECT_EQ(loaded.SpeedMultiplierLevel, 3);
    EXPECT_EQ(loaded.UnlockedRecipes, std::vector<std::string>{"Plate"});
    EXPECT_FALSE(loaded.Slots[0].RecipeResourceId);
    EXPECT_FALSE(loaded.Slots[0].IsInProgress);
    EXPECT_EQ(loaded.Slots.size(), 4u);
    EXPECT_EQ(scope.Unit().Slots().size(), 3u);
    app.Frames(3);  // the per-frame pass runs over the mended slots
}

} // namespace

namespace {

// Watching pays what being away pays: an hour of frames at any rate finishes as many
// crafts as the offline rate pays for the same time, within 1e-6 (a craft finished within a
// frame hands the rest of the frame to the next one).
TEST_F(CraftTest, FramesAtAnyRateCraftWhatTheOfflineRatePays) {
    auto& slot = *Unit.Slots()[0];
    ASSERT_TRUE(slot.SetResourceRecipe("Plate"));
    Scope.Stock->Add("Gold", 1e9);
    Scope.Stock->Add("Iron", 1e9);
    // Rates whose frames do not divide the 10 s of a craft lost a frame's rest per craft.
    for (double fps : {23.976, 29.97, 59.94, 75.3, 144.0}) {
        SCOPED_TRACE(fps);
        const float dt = static_cast<float>(1.0 / fps);
        int crafts = 0;
        auto counting = slot.OnResourceCrafted.Subscribe([&](std::string, double) { ++crafts; });
        ASSERT_TRUE(slot.SetResourceRecipe(std::nullopt));
        ASSERT_TRUE(slot.SetResourceRecipe("Plate"));
        slot.UpdateLogic(dt);  // the craft starts: from here on time counts
        ASSERT_TRUE(slot.IsInProgress());
        double seconds = 0;
        for (long frame = 0, frames = std::lround(fps * 3600); frame < frames; ++frame) {
            slot.UpdateLogic(dt);
            seconds += dt;
        }
        const double done = crafts + static_cast<double>(slot.GetProgress01());
        const double offline = static_cast<double>(slot.GetResourceOutputPerSecond()) * seconds;
        EXPECT_NEAR(done / offline, 1.0, 1e-6) << crafts << " crafts in " << seconds << " s";
        slot.OnResourceCrafted.Unsubscribe(counting);
    }
}

} // namespace
