// Double production in a whole session: the unlock by rank, double time bought with
// rewarded ads, the reward points and their reload, and what a time skip does.
#include <gtest/gtest.h>

#include <string>

#include "Game/Features/DoubleProduction/DoubleProductionLogicManager.h"
#include "Game/Features/LootBoxes/LootBoxesViewController.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/RewardFeaturesDefinitions.h"
#include "Game/Features/RewardedAdDouble.h"
#include "Json/Json.h"

using namespace Game;
using namespace Game::Testing;

namespace {

// In milliseconds, the unit of the device clock and of the saved timestamps.
constexpr std::int64_t Minute = 60000;

// Plays double production in a loaded session where the test owns the device clock. Time left is
// set relative to that clock, and moving the clock uses it up. The multiplier is worked out when
// asked for, but the change event and the mining points' cached speeds follow only when a frame
// runs, so tests step a frame before checking those. The feature starts locked, and tests that
// need it open call ReachRank2 first.
class DoubleProductionTest : public ::testing::Test {
protected:
    void SetUp() override { App.LoadGame(); }

    DoubleProductionLogicManager& Doubled() { return App.Get<DoubleProductionLogicManager>(); }
    DoubleProductionData& Data() { return App.Context->GameData->DoubleProduction; }
    // Writes the rank directly and then raises the event by hand, since listeners learn of the new
    // rank through the event.
    void ReachRank2() {
        auto& ranks = App.Get<RanksLogicManager>();
        ranks.Data().Rank = 2;
        ranks.OnRankChanged.Invoke();
    }
    // The end is stored as an absolute time, so the time left shrinks as the clock moves. A
    // negative value means it has already run out.
    void SetTimeLeft(std::int64_t ms) { Data().DoubleProductionEndsTimestampMs = App.DeviceClockMs + ms; }
    // The profile text as last saved, which shows what would survive a restart and not just what
    // is in memory.
    std::string Stored() { return App.Store->GetString("Profile"); }

    GameFixture App{"doubled", RewardFeaturesDefinitions()};
};

TEST_F(DoubleProductionTest, SavedDoubleTimeCountsOnlyOnceTheRankUnlocksTheFeature) {
    auto& mining = App.Get<MiningPointsLogicManager>();
    mining.UnlockMiningPointNoCharge("Mine_A");
    SetTimeLeft(10 * Minute);
    App.Frames(1);
    EXPECT_EQ(Doubled().GetDoubleProductionMultiplier(), 1);
    EXPECT_FALSE(Doubled().TryExtendForAd());  // locked: no ad offered

    int unlocked = 0, changed = 0;
    Doubled().OnDoubleProductionUnlocked.Subscribe([&] { ++unlocked; });
    Doubled().OnDoubleProductionStateChanged.Subscribe([&] { ++changed; });
    ReachRank2();
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(Doubled().GetDoubleProductionMultiplier(), 2);
    // The multiplier is already 2, but the mining point keeps its cached speed until the frame's
    // check notices the new state; then 10 becomes 20.
    App.Frames(1);  // the watcher tells the points
    EXPECT_EQ(changed, 1);
    EXPECT_DOUBLE_EQ(mining.GetMiningPoint("Mine_A")->GetCachedStatProductionSpeed(), 20);

    // Uses up the ten minutes; the next frame reports the end and the speed falls back to 10.
    App.DeviceClockMs += 10 * Minute;
    App.Frames(1);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(Doubled().GetDoubleProductionMultiplier(), 1);
    EXPECT_DOUBLE_EQ(mining.GetMiningPoint("Mine_A")->GetCachedStatProductionSpeed(), 10);
}

TEST_F(DoubleProductionTest, AnAdExtendsOnlyFromItsRewardUpToTheCapAndSaves) {
    ReachRank2();
    RewardedAdScope ads;
    struct Case {
        std::int64_t leftBefore, leftAfter;
    };
    // An ad adds 30 minutes. Expired time counts as zero, so -5 gives 30 and not 25; 20 gives 50;
    // 100 would give 130 but stops at the cap of 120.
    for (Case c : {Case{-5 * Minute, 30 * Minute}, Case{20 * Minute, 50 * Minute}, Case{100 * Minute, 120 * Minute}}) {
        SetTimeLeft(c.leftBefore);
        ASSERT_TRUE(Doubled().TryExtendForAd());
        EXPECT_EQ(Doubled().DoubleTimeLeftMs(), c.leftBefore);  // nothing on the caller's word
        ads.Service->Complete();
        EXPECT_EQ(Doubled().DoubleTimeLeftMs(), c.leftAfter);
        // The new end time must already be in the stored profile when the ad completes, without a
        // separate save.
        EXPECT_NE(Stored().find(std::to_string(App.DeviceClockMs + c.leftAfter)), std::string::npos);
    }
    // An ad can still be started at the cap; a failed one leaves the time as it was.
    ASSERT_TRUE(Doubled().TryExtendForAd());
    ads.Service->Fail();
    EXPECT_EQ(Doubled().DoubleTimeLeftMs(), 120 * Minute);
}

TEST_F(DoubleProductionTest, PointsAreCollectedOncePerCycleAndTheReloadStartsANewCycle) {
    ReachRank2();
    // One second short of the hour that the second point needs. The index 7 below does not exist
    // and is simply unavailable, not an error.
    SetTimeLeft(60 * Minute - 1000);
    EXPECT_TRUE(Doubled().CheckRewardIsAvailable(0));
    EXPECT_FALSE(Doubled().CheckRewardIsAvailable(1));  // 59 min 59 s left of 60
    EXPECT_FALSE(Doubled().CheckRewardIsAvailable(7));
    EXPECT_EQ(Doubled().GetNextAvailableReward(), 0);

    ASSERT_NE(Doubled().CollectReward(0), nullptr);
    EXPECT_EQ(App.Get<CurrencyLogicManager>().GetValue("Hard"), 5);
    // The grant and its record are in the stored profile together.
    const auto stored = platform::json::Json::parse(Stored());
    EXPECT_EQ(stored["DoubleProduction"]["CollectedRewards"], platform::json::Json::parse("[0]"));
    EXPECT_EQ(stored["Currencies"]["Currencies"]["Hard"]["Value"], 5);
    // Collecting again in the same cycle returns null and pays nothing, so Hard stays at 5.
    EXPECT_EQ(Doubled().CollectReward(0), nullptr);
    EXPECT_EQ(App.Get<CurrencyLogicManager>().GetValue("Hard"), 5);

    SetTimeLeft(60 * Minute);
    ASSERT_NE(Doubled().CollectReward(1), nullptr);  // the last point: a loot box, and the reload
    EXPECT_EQ(App.Context->GameData->LootBoxes.LootBoxes.at("Box").OpenCount, 1);
    EXPECT_EQ(Data().LastRewardReceivedTimestampMs, App.DeviceClockMs);
    EXPECT_TRUE(Doubled().IsOnReload());
    // The frame empties the collected list for the next cycle, but the reload still holds back
    // every point, hence -1 for none.
    App.Frames(1);
    EXPECT_TRUE(Data().CollectedRewards.empty());
    EXPECT_EQ(Doubled().GetNextAvailableReward(), -1);  // uncollected, but reloading

    // The jump passes the reload and also uses up the double time, so time left is set again
    // before the first point can be offered.
    App.DeviceClockMs += 61 * Minute;
    SetTimeLeft(40 * Minute);
    EXPECT_EQ(Doubled().GetNextAvailableReward(), 0);
}

// The rank is not reached here: the skip moves the saved times even while the feature is locked.
TEST_F(DoubleProductionTest, ATimeSkipConsumesDoubleTimeAndAdvancesTheReload) {
    Data().DoubleProductionEndsTimestampMs = 10'000'000;
    Data().LastRewardReceivedTimestampMs = 9'000'000;
    // Takes seconds, while the data is in milliseconds: 7200 s is 7,200,000 ms, so the end drops
    // to 2,800,000. Moving the reload's start back by the same amount, to 1,800,000, counts as two
    // hours already waited.
    Doubled().ForceSubtractTimeActiveDoubleProduction(7200);
    EXPECT_EQ(Data().DoubleProductionEndsTimestampMs, 10'000'000 - 7'200'000);
    EXPECT_EQ(Data().LastRewardReceivedTimestampMs, 9'000'000 - 7'200'000);
    Doubled().SimulationForceSetBonusActiveState(true);
    EXPECT_EQ(Doubled().GetDoubleProductionMultiplier(), 2);  // forced, though locked
    // The forced state overrides the rank lock until it is removed, so a simulation has to pair
    // the two calls.
    Doubled().SimulationRemoveForceSetActive();
    EXPECT_EQ(Doubled().GetDoubleProductionMultiplier(), 1);
}

} // namespace
