// Cleaning in a whole session: dirty points appearing on their timers, robots sent and
// finishing on persistent timers (also across a restart), rewards collected once, the
// chain restarted after a collection, the robot upgrades and the cleaning-bots reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppSystems/AppTime/TimersManager.h"
#include "Game/Features/Cleaning/CleaningLogicManager.h"
#include "Game/Features/Cleaning/CleaningTestScope.h"
#include "Game/Features/Cleaning/Data/SavedTime.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Rewards/RewardsLogicManager.h"
#include "Game/Features/RewardedAdDouble.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Json/Json.h"

using namespace Game;
using namespace Game::Testing;

namespace {

constexpr std::int64_t Minute = 60000;

class CleaningTest : public ::testing::Test {
protected:
    // Loads the session over `count` scene points (index 0 placed far out of the zone
    // when `farFirst`), stamped today so no day rolls over.
    void Start(int count, bool farFirst = false) {
        World = std::make_shared<FakeCleaningWorld>();
        for (int i = 0; i < count; ++i) World->Points.push_back({farFirst && i == 0 ? 100.0f : 1.0f, 0, 0});
        Data().LastPointCreationTime =
            SavedTime::WriteDateTime(Helpers::DateTimeExtensions::FromUnixMilliseconds(App.DeviceClockMs));
        App.LoadGame();
        BindWorld();
    }
    // What the scene's cleaning view controller does at every load.
    void BindWorld() {
        auto world = World;
        AppSystems::DependencyScope::AddGameChildScope(
            [world](AppSystems::ContainerBuilder& b) { b.RegisterInstance<AppSystems::ICleaningPointsWorld>(world); });
        for (int i = 0; i < World->CleaningPointsCount(); ++i) Data().CleaningPoints.try_emplace(i);
        Cleaning().SetRandom(&Random);
    }
    // A frame that takes no time of its own.
    void Advance(std::int64_t ms) {
        App.DeviceClockMs += ms;
        App.Frames(1, 0.0);
    }
    CleaningLogicManager& Cleaning() { return App.Get<CleaningLogicManager>(); }
    CleaningData& Data() { return App.Context->GameData->Cleaning; }
    int DirtyIndex() {
        for (auto& [index, point] : Data().CleaningPoints)
            if (point.State == CleaningPointState::Dirty) return index;
        return -1;
    }
    std::int64_t AppearLeftMs() { return App.Timers->GetTimeLeftMs(AppSystems::TimerConstants::CleaningPointAppear); }
    void BuildFactory() { App.Get<UpgradesLogicManager>().UnlockUpgradeNoCharge("UnlockUnit_CleaningFactory"); }
    platform::json::Json Stored() { return platform::json::Json::parse(App.Store->GetString("Profile")); }

    GameFixture App{"cleaning", CleaningDefinitions()};
    std::shared_ptr<FakeCleaningWorld> World;
    platform::Random Random{7};
};

TEST_F(CleaningTest, PointsAppearOnTheirTimersWithTheDaysTableUpToTheMaximum) {
    Start(5, true);
    std::vector<int> pointEvents;
    Cleaning().CleaningPointStateUpdated.Subscribe([&](int i) { pointEvents.push_back(i); });
    App.Frames(1);  // the unlock rank is handed over one frame after Init, and is reached
    ASSERT_EQ(Cleaning().DirtyPointsCount(), 1);
    EXPECT_EQ(Data().CreatedPointsTodayNumber, 1);
    const int first = DirtyIndex();
    EXPECT_EQ(pointEvents, std::vector<int>{first});
    EXPECT_EQ(Data().CleaningPoints[first].TimeToClean, "00:30:00");  // entry 0
    EXPECT_EQ(AppearLeftMs(), 2 * Minute);                             // entry 1's wait
    auto* reward = dynamic_cast<CurrencyRewardData*>(Data().CleaningPoints[first].RewardData.get());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->CurrencyId, "Hard");

    Advance(2 * Minute - 1);
    EXPECT_EQ(Cleaning().DirtyPointsCount(), 1);
    Advance(1);
    EXPECT_EQ(Cleaning().DirtyPointsCount(), 2);
    EXPECT_EQ(AppearLeftMs(), 3 * Minute);  // entry 2 serves the third point and later ones
    Advance(3 * Minute);
    EXPECT_EQ(Cleaning().DirtyPointsCount(), 3);
    std::set<std::string> times;
    for (auto& [index, point] : Data().CleaningPoints)
        if (point.State == CleaningPointState::Dirty) times.insert(point.TimeToClean);
    EXPECT_EQ(times, (std::set<std::string>{"00:30:00", "01:00:00", "01:30:00"}));

    // At the maximum the chain stops; the point outside the zone never gets dirty.
    Advance(60 * Minute);
    App.Frames(2);
    EXPECT_EQ(Cleaning().DirtyPointsCount(), 3);
    EXPECT_EQ(Data().CleaningPoints[0].State, CleaningPointState::Clean);
    EXPECT_EQ(Cleaning().GetUnlockedCleaningPoints(), (std::vector<int>{1, 2, 3, 4}));
    World->AlwaysAvailable = {true};
    EXPECT_EQ(Cleaning().GetUnlockedCleaningPoints().size(), 5u);
}

TEST_F(CleaningTest, ARobotCleansOnItsTimerAndTheRewardIsCollectedOnce) {
    Start(3);
    App.Frames(1);
    BuildFactory();
    App.Get<UpgradesLogicManager>().UnlockUpgradeNoCharge("AddBots0");
    ASSERT_EQ(Cleaning().TotalBotsCount(), 2);  // the factory's robots, once; a bot upgrade of 0 adds none
    App.Get<UpgradesLogicManager>().UnlockUpgradeNoCharge("Cleaning20");
    App.Get<UpgradesLogicManager>().UnlockUpgradeNoCharge("Cleaning15");
    const int point = DirtyIndex();
    EXPECT_EQ(Cleaning().GetCleaningTime(point), std::chrono::minutes(10));  // 30 min / (2 x 1.5)

    EXPECT_FALSE(Cleaning().SendBot(-1, point));
    EXPECT_FALSE(Cleaning().SendBot(0, point == 0 ? 1 : 0));  // a clean point
    EXPECT_FALSE(Cleaning().GetCleaningReward(point));        // nothing waits yet
    ASSERT_TRUE(Cleaning().SendBot(Cleaning().GetAvailableBotIndex(), point));
    EXPECT_FALSE(Cleaning().SendBot(0, point));  // the robot is busy now
    EXPECT_EQ(Cleaning().GetBotByCleaningPoint(point), 0);
    EXPECT_EQ(Cleaning().AvailableBotsCount(), 1);
    EXPECT_EQ(Stored()["Cleaning"]["CleaningBots"][0]["State"], 1);

    Advance(10 * Minute - 1);
    EXPECT_EQ(Data().CleaningPoints[point].State, CleaningPointState::Cleaning);
    Advance(1);  // the very millisecond of the target time
    EXPECT_EQ(Data().CleaningPoints[point].State, CleaningPointState::WaitingForReward);
    EXPECT_EQ(Data().CleaningBots[0].State, CleaningBotState::WaitingForReward);

    auto& wallet = App.Get<CurrencyLogicManager>();
    const double hard = wallet.GetValue("Hard");
    const double amount = dynamic_cast<CurrencyRewardData&>(*Data().CleaningPoints[point].RewardData).Amount;
    EXPECT_GE(amount, 5);
    EXPECT_LE(amount, 9);
    int collected = 0;
    Cleaning().OnCleaningPointRewardCollected.Subscribe([&](int) { ++collected; });
    ASSERT_TRUE(Cleaning().GetCleaningReward(point));
    EXPECT_EQ(wallet.GetValue("Hard"), hard + amount);
    EXPECT_FALSE(Cleaning().GetCleaningReward(point));  // a second tap grants nothing
    EXPECT_EQ(wallet.GetValue("Hard"), hard + amount);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(Data().CleaningPoints[point].State, CleaningPointState::Clean);
    EXPECT_EQ(Data().CleaningBots[0].CleaningPointIndex, -1);
    EXPECT_EQ(Data().CleanedPointsTotalNumber, 1);
    EXPECT_EQ(Stored()["Cleaning"]["CleaningBots"][0]["State"], 0);
    EXPECT_EQ(Stored()["Currencies"]["Currencies"]["Hard"]["Value"], hard + amount);
}

TEST_F(CleaningTest, ACleaningEndsWhileTheGameIsClosedAndASkipFinishesItNow) {
    Start(2);
    App.Frames(1);
    BuildFactory();
    const int point = DirtyIndex();
    ASSERT_TRUE(Cleaning().SendBot(0, point));
    const std::string target = Data().CleaningPoints[point].TargetTime;
    App.Restart();  // closed right after sending
    App.DeviceClockMs += 31 * Minute;
    App.LoadGame();
    BindWorld();
    // The robot's timer survived in the profile and its handler ran at Init.
    EXPECT_EQ(Data().CleaningPoints[point].TargetTime, target);
    EXPECT_EQ(Data().CleaningPoints[point].State, CleaningPointState::WaitingForReward);
    ASSERT_TRUE(Cleaning().GetCleaningReward(point));

    // A cleaning of more than a day is skipped at once all the same.
    App.Frames(1);
    Advance(2 * Minute);
    App.Frames(1);
    const int next = DirtyIndex();
    ASSERT_GE(next, 0);
    Data().CleaningPoints[next].TimeToClean = "2.00:00:00";
    ASSERT_TRUE(Cleaning().SendBot(0, next));
    RewardedAdScope ads;
    ASSERT_TRUE(Cleaning().SkipTimeForAd(next, nullptr));
    ads.Service->Complete();
    App.Frames(2);  // a timer callback registered now counts from the next timer step
    EXPECT_EQ(Data().CleaningPoints[next].State, CleaningPointState::WaitingForReward);
}

// The skip and the double are paid by an ad: nothing changes before the ad completes, a
// failed ad changes nothing, and neither is offered for a point in another state.
TEST_F(CleaningTest, TheSkipAndTheDoubleComeOnlyFromACompletedAd) {
    Start(3);
    App.Frames(1);
    BuildFactory();
    RewardedAdScope ads;
    const int point = DirtyIndex();
    std::vector<bool> outcomes;
    auto done = [&](bool ok) { outcomes.push_back(ok); };
    EXPECT_FALSE(Cleaning().SkipTimeForAd(point, done));  // dirty: nothing to skip
    ASSERT_TRUE(Cleaning().SendBot(0, point));
    EXPECT_FALSE(Cleaning().MultiplyCleaningRewardForAd(point, 2, done));  // no reward waits

    ASSERT_TRUE(Cleaning().SkipTimeForAd(point, done));
    ads.Service->Fail();
    App.Frames(2);
    EXPECT_EQ(Data().CleaningPoints[point].State, CleaningPointState::Cleaning);
    ASSERT_TRUE(Cleaning().SkipTimeForAd(point, done));
    App.Frames(2);
    EXPECT_EQ(Data().CleaningPoints[point].State, CleaningPointState::Cleaning);  // the ad still runs
    ads.Service->Complete();
    App.Frames(2);
    EXPECT_EQ(Data().CleaningPoints[point].State, CleaningPointState::WaitingForReward);

    const double amount = dynamic_cast<CurrencyRewardData&>(*Data().CleaningPoints[point].RewardData).Amount;
    ASSERT_TRUE(Cleaning().MultiplyCleaningRewardForAd(point, 2, done));
    EXPECT_EQ(dynamic_cast<CurrencyRewardData&>(*Data().CleaningPoints[point].RewardData).Amount, amount);
    ads.Service->Complete();
    EXPECT_EQ(dynamic_cast<CurrencyRewardData&>(*Data().CleaningPoints[point].RewardData).Amount, 2 * amount);
    EXPECT_EQ(Stored()["Cleaning"]["CleaningPoints"][std::to_string(point)]["RewardData"]["Amount"], 2 * amount);
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true, true}));
}

TEST(CleaningChain, CollectingRestartsTheChainStoppedAtAnyMaximum) {
    for (int maximum : {3, 6}) {
        SCOPED_TRACE(maximum);
        GameFixture app{"cleaning_max", [&] {
                            auto defs = CleaningDefinitions();
                            defs->CleaningPoints->DirtyPointsMaxCount = maximum;
                            defs->CleaningPoints->DirtyPoints = {{1, 1}};
                            return defs;
                        }()};
        app.LoadGame();
        auto world = std::make_shared<FakeCleaningWorld>();
        world->Points.assign(static_cast<size_t>(maximum + 3), glm::vec3(0, 0, 0));
        AppSystems::DependencyScope::AddGameChildScope(
            [world](AppSystems::ContainerBuilder& b) { b.RegisterInstance<AppSystems::ICleaningPointsWorld>(world); });
        auto& data = app.Context->GameData->Cleaning;
        for (int i = 0; i < maximum + 3; ++i) data.CleaningPoints.try_emplace(i);
        auto& cleaning = app.Get<CleaningLogicManager>();
        app.Get<UpgradesLogicManager>().UnlockUpgradeNoCharge("UnlockUnit_CleaningFactory");
        for (int i = 0; i < maximum * 3; ++i) {
            app.DeviceClockMs += Minute;
            app.Frames(1);
        }
        ASSERT_EQ(cleaning.DirtyPointsCount(), maximum);
        int point = -1;
        for (auto& [index, p] : data.CleaningPoints)
            if (p.State == CleaningPointState::Dirty) point = index;
        ASSERT_TRUE(cleaning.SendBot(0, point));
        app.DeviceClockMs += Minute;
        app.Frames(2);
        ASSERT_TRUE(cleaning.GetCleaningReward(point));
        EXPECT_EQ(cleaning.DirtyPointsCount(), maximum - 1);
        app.DeviceClockMs += Minute;
        app.Frames(2);
        EXPECT_EQ(cleaning.DirtyPointsCount(), maximum);  // the chain went on
    }
}

TEST_F(CleaningTest, TheCleaningBotsRewardAddsRobots) {
    Start(1);
    std::vector<int> added;
    Cleaning().CleaningBotDataUpdated.Subscribe([&](int i) { added.push_back(i); });
    Definitions::Rewards::CleaningBotsRewardDef bots;
    bots.Count = 3;
    App.Get<RewardsLogicManager>().ApplyReward(&bots, "offer");
    EXPECT_EQ(added, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Cleaning().AvailableBotsCount(), 3);
    EXPECT_EQ(Stored()["Cleaning"]["CleaningBots"].size(), 3u);
}

TEST(CleaningSavedTime, DateTimesAndSpansReadBackAndDamagedTextIsTold) {
    const auto t = Helpers::DateTimeExtensions::FromUnixMilliseconds(1714568523123);
    EXPECT_EQ(SavedTime::WriteDateTime(t), "2024-05-01T13:02:03.123Z");
    EXPECT_EQ(SavedTime::ReadDateTime("2024-05-01T13:02:03.123Z"), t);
    EXPECT_EQ(SavedTime::ReadDateTime("2024-05-01T13:02:03.1234567+02:00"), t + std::chrono::microseconds(456));
    struct Span {
        const char* text;
        std::int64_t seconds;
    };
    for (Span s : {Span{"00:30:00", 1800}, Span{"1.02:00:00", 93600}, Span{"-00:00:05", -5}}) {
        EXPECT_EQ(SavedTime::WriteTimeSpan(std::chrono::seconds(s.seconds)), s.text);
        EXPECT_EQ(SavedTime::ReadTimeSpan(s.text), std::chrono::seconds(s.seconds));
    }
    EXPECT_EQ(SavedTime::ReadTimeSpan("00:00:01.5"), std::chrono::milliseconds(1500));
    for (const char* bad : {"", "x", "2024-13-01T00:00:00Z", "25:00:00", "2024-05-01"}) {
        EXPECT_FALSE(SavedTime::ReadDateTime(bad)) << bad;
        EXPECT_FALSE(SavedTime::ReadTimeSpan(bad)) << bad;
    }
}

} // namespace
