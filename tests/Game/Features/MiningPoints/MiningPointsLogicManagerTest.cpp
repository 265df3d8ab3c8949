// The set of unlocked points: unlocking, refusals, navigation, aggregates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/FeatureTestScope.h"

using namespace Game;
using namespace Game::Testing;

namespace {

// Works on the whole set of points through the manager. Eco takes App in its constructor, so the
// order of the two members matters.
class MiningPointsTest : public ::testing::Test {
protected:
    GameFixture App{"points", SmallDefinitions()};
    EconomyScope Eco{App};
};

TEST_F(MiningPointsTest, UnlockWithExactlyThePriceThenRefusedTheSecondTime) {
    std::vector<std::string> unlocked;
    Eco.MiningPoints->OnMiningPointUnlocked.Subscribe([&](std::string id) { unlocked.push_back(id); });
    // Just the price of Mine_A, and half that of Mine_B.
    Eco.Wallet->Add("Soft", 100, "cheat");
    EXPECT_FALSE(Eco.MiningPoints->TryUnlockMiningPoint("Mine_B"));  // 200: not covered
    EXPECT_TRUE(Eco.MiningPoints->TryUnlockMiningPoint("Mine_A"));
    EXPECT_EQ(Eco.Wallet->GetValue("Soft"), 0);
    EXPECT_EQ(Eco.Statistics->Data().SoftSpend, 100);
    // Pays in the price again, so the second refusal is due to the point being unlocked already,
    // and the check after it shows that nothing was charged.
    Eco.Wallet->Add("Soft", 100, "cheat");
    EXPECT_FALSE(Eco.MiningPoints->TryUnlockMiningPoint("Mine_A"));
    EXPECT_EQ(Eco.Wallet->GetValue("Soft"), 100);
    // One entry: neither refusal raised the event.
    EXPECT_EQ(unlocked, std::vector<std::string>{"Mine_A"});
    EXPECT_TRUE(Eco.MiningPoints->CheckIsMiningPointUnlocked("Mine_A"));
    EXPECT_EQ(App.Sent->Last("level_step", "level_sub_name"), "Mine_A_built");
    EXPECT_EQ(App.Sent->Last("level_step", "level_sub"), "1");
    EXPECT_NE(App.Store->GetString("Profile").find("\"Mine_A\""), std::string::npos);  // saved
}

TEST_F(MiningPointsTest, UnlockingAnUnlockedPointKeepsItsProgress) {
    auto& point = Eco.Unlock("Mine_A");
    // A reference into the profile, so the checks after the second unlock read the same record,
    // not a copy.
    auto& data = App.Context->GameData->MiningPoints.MiningPoints["Mine_A"];
    data.ShipCapacityLevel = 7;
    data.AccumulatedResources["Gold"] = 3.5;
    Eco.MiningPoints->UnlockMiningPointNoCharge("Mine_A");
    EXPECT_EQ(data.ShipCapacityLevel, 7);
    EXPECT_EQ(point.GetAccumulatedResourceAmount("Gold"), 3.5);
    EXPECT_EQ(Eco.MiningPoints->UnlockedMiningPoints().size(), 1u);
    // The logic object is the same one too, so references and subscriptions taken earlier stay
    // good.
    EXPECT_EQ(Eco.MiningPoints->GetMiningPoint("Mine_A"), &point);
}

TEST_F(MiningPointsTest, UndefinedPointIsRefusedBeforeTheProfileChanges) {
    // Enough money that the price cannot be the reason for a refusal.
    Eco.Wallet->Add("Soft", 1000, "cheat");
    EXPECT_THROW(Eco.MiningPoints->TryUnlockMiningPoint("Mine_Z"), platform::KeyNotFoundException);
    EXPECT_THROW(Eco.MiningPoints->UnlockMiningPointNoCharge("Mine_Z"), platform::KeyNotFoundException);
    // The point itself is defined here but one of its resources is not. That too has to be found
    // before an entry is made.
    App.Defs->MiningPoints->MiningPoints["Mine_Y"].ProductionResources = {{"Sand", 100}};  // undefined resource
    EXPECT_THROW(Eco.MiningPoints->UnlockMiningPointNoCharge("Mine_Y"), platform::KeyNotFoundException);
    // A point left in the profile by a failed unlock would be saved and met again at the next
    // load.
    EXPECT_TRUE(App.Context->GameData->MiningPoints.MiningPoints.empty());
    EXPECT_EQ(Eco.Wallet->GetValue("Soft"), 1000);
}

TEST_F(MiningPointsTest, AvailabilityByDefaultOrByUpgrade) {
    EXPECT_TRUE(Eco.MiningPoints->CheckMiningPointCanBeUnlocked("Mine_B"));
    EXPECT_FALSE(Eco.MiningPoints->CheckMiningPointCanBeUnlocked("Mine_C"));
    // Mine_B is open by default, while Mine_C waits for an upgrade, which this set stands in for.
    Eco.Upgrades->Opened.insert("Mine_C");
    EXPECT_TRUE(Eco.MiningPoints->CheckMiningPointCanBeUnlocked("Mine_C"));
    EXPECT_EQ(Eco.MiningPoints->GetMiningPointUnlockPrice("Mine_C"), 300);
}

TEST_F(MiningPointsTest, NavigationWrapsInDefinitionOrder) {
    // With nothing unlocked there is no neighbour, and the answer is an empty id instead of an
    // exception.
    EXPECT_EQ(Eco.MiningPoints->GetNextMiningPointId("Mine_A"), "");
    EXPECT_EQ(Eco.MiningPoints->GetLastOpenedMiningPointId(), "");
    // Unlocked out of definition order on purpose, so that the sorted list and the list by time of
    // unlocking differ.
    for (const char* id : {"Mine_C", "Mine_A", "Mine_B"}) Eco.Unlock(id);
    EXPECT_EQ(Eco.MiningPoints->SortedUnlockedMiningPoints(), (std::vector<std::string>{"Mine_A", "Mine_B", "Mine_C"}));
    EXPECT_EQ(Eco.MiningPoints->UnlockedMiningPoints().front().first, "Mine_C");  // in order of unlocking
    EXPECT_EQ(Eco.MiningPoints->GetNextMiningPointId("Mine_C"), "Mine_A");
    EXPECT_EQ(Eco.MiningPoints->GetPreviousMiningPointId("Mine_A"), "Mine_C");
    EXPECT_EQ(Eco.MiningPoints->GetNextMiningPointId("Mine_A"), "Mine_B");
    // Last in definition order, not in time: Mine_B was the latest to be unlocked.
    EXPECT_EQ(Eco.MiningPoints->GetLastOpenedMiningPointId(), "Mine_C");
}

TEST_F(MiningPointsTest, AggregatesOverTheUnlockedPoints) {
    Eco.Unlock("Mine_A");
    Eco.Unlock("Mine_B");
    App.Defs->MiningPoints->MiningPoints["Mine_B"].ShipCapacity = {100, 0, 0};
    EXPECT_EQ(Eco.MiningPoints->GetCurrentMiningResources(), (std::vector<std::string>{"Iron", "Gold"}));
    auto income = Eco.MiningPoints->GetResourcesIncomePerSecond();
    // Copper is listed with 0 although neither point produces it, so a caller can read any raw
    // resource from the result.
    EXPECT_EQ(income.size(), 3u);  // every raw resource, none of the material
    // Mine_A's ship carries 5 per trip of 2 s, and Gold is loaded first.
    EXPECT_NEAR(income["Gold"], 2.5, 1e-6);
    EXPECT_NEAR(income["Iron"], 10, 1e-6);  // only Mine_B's: Mine_A's ship is full with Gold
    EXPECT_EQ(income["Copper"], 0);
    EXPECT_NEAR(Eco.MiningPoints->GetResourceIncomePerSecond("Iron"), 10, 1e-6);
    // A single point throws when asked for a resource it does not produce; the manager has to pass
    // such points over and answer 0.
    EXPECT_EQ(Eco.MiningPoints->GetResourceIncomePerSecond("Plate"), 0);
}

TEST_F(MiningPointsTest, EveryFrameRunsEveryPointOnScaledTime) {
    Eco.Unlock("Mine_A");
    // So far away that the ship does not come to load within the test, and the store shows the
    // whole production.
    App.Defs->MiningPoints->MiningPoints["Mine_A"].Distance = 1000;
    App.Frames(30, 0.1);
    // 30 frames of 0.1 s are 3 s at 6 Gold a second. The tolerance allows for rounding summed over
    // the frames.
    EXPECT_NEAR(Eco.MiningPoints->GetMiningPoint("Mine_A")->GetAccumulatedResourceAmount("Gold"), 18, 1e-3);
    Eco.MiningPoints->Uninit();
    // Frames go on after Uninit and must no longer reach the points that were removed.
    App.Frames(5, 0.1);
    EXPECT_TRUE(Eco.MiningPoints->UnlockedMiningPoints().empty());
}

} // namespace
