// A saved profile the design data no longer matches still starts: running boosters and
// assigned managers whose ids are gone, levels beyond their tables and amounts below zero
// are dropped, left or clamped (with a warning), and the rest of the profile is kept.
#include <gtest/gtest.h>

#include <memory>

#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/RewardFeaturesDefinitions.h"

using namespace Game;
using namespace Game::Testing;
using Stat = Definitions::Enums::MiningPointStat;

namespace {

TEST(RetiredSavedStateTest, RetiredIdsAndOutOfRangeValuesNeverStopAStart) {
    GameFixture app("retired", RewardFeaturesDefinitions());
    app.LoadGame();
    auto& points = app.Get<MiningPointsLogicManager>();
    points.UnlockMiningPointNoCharge("Mine_A");
    points.UnlockMiningPointNoCharge("Mine_B");
    const double baseShipSpeed = points.GetMiningPoint("Mine_A")->GetCachedStatShipSpeed();

    auto& data = *app.Context->GameData;
    // A one-point booster and a timed one whose ids the design data dropped.
    auto onPoint = std::make_shared<MiningPointStatsActivatedBoosterData>();
    onPoint->MiningPointId = "Mine_A";
    onPoint->TimeLeftSeconds = 30;
    data.Boosters.ActivatedBoosters.insert_or_assign("Retired_Peak", onPoint);
    auto timed = std::make_shared<TimeActivatedBoosterData>();
    timed->TimeLeftSeconds = 30;
    data.Boosters.ActivatedBoosters.insert_or_assign("Retired_Rush", timed);
    // A retired manager still at Mine_A; a defined one at a level its table no longer has.
    data.Managers.Managers["Retired_Boss"] = ManagerData{3, 7};
    data.Managers.ManagersPoint["Retired_Boss"] = "Mine_A";
    data.Managers.Managers["Rare_Ship"].Level = 99;
    data.Managers.ManagersPoint["Rare_Ship"] = "Mine_B";
    data.PassiveIncome.IncomeLevel = 7;
    data.PassiveIncome.CapacityLevel = -2;
    data.Currencies.Currencies["Soft"].Value = -50;
    data.ProductionResources.Resources["Gold"].Value = -3;
    app.Saves->SaveData();

    app.Restart();
    app.LoadGame();
    auto& again = app.Get<MiningPointsLogicManager>();
    ASSERT_NE(again.GetMiningPoint("Mine_A"), nullptr) << "the level did not load";
    const auto& loaded = *app.Context->GameData;
    EXPECT_FALSE(loaded.Boosters.ActivatedBoosters.contains("Retired_Peak"));
    EXPECT_FALSE(loaded.Boosters.ActivatedBoosters.contains("Retired_Rush"));
    EXPECT_DOUBLE_EQ(again.GetMiningPoint("Mine_A")->GetCachedStatShipSpeed(), baseShipSpeed);
    // The retired manager left its point; its cards stay saved.
    EXPECT_EQ(loaded.Managers.ManagersPoint.at("Retired_Boss"), "");
    EXPECT_EQ(loaded.Managers.Managers.at("Retired_Boss").Cards, 7);
    auto& managers = app.Get<ManagersLogicManager>();
    EXPECT_EQ(managers.GetManagerEmployedAt("Mine_A"), "");
    EXPECT_EQ(managers.GetManagerLevel("Rare_Ship"), 4);  // the top of a five-entry table
    EXPECT_TRUE(managers.CheckIfManagerIsMaxLevel("Rare_Ship"));
    EXPECT_DOUBLE_EQ(managers.GetMiningPointStatMultiplier("Mine_B", Stat::ShipSpeed),
                     managers.GetManagerMultiplier("Rare_Ship", 4, Stat::ShipSpeed));
    auto& income = app.Get<PassiveIncomeLogicManager>();
    EXPECT_EQ(loaded.PassiveIncome.IncomeLevel, 2);
    EXPECT_EQ(loaded.PassiveIncome.CapacityLevel, 0);
    EXPECT_DOUBLE_EQ(income.IncomeValue(), 120);
    EXPECT_EQ(app.Get<CurrencyLogicManager>().GetValue("Soft"), 0);
    EXPECT_EQ(app.Get<ProductionResourcesLogicManager>().GetValue("Gold"), 0);
}

} // namespace
