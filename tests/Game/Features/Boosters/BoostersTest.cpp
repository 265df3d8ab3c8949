// Boosters in a whole session: charging and its refusals, lifetimes on the scaled
// frame time, the factors the mining points take, and activation after a rewarded ad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Time.h"
#include "AppSystems/Services/UiServices.h"
#include "AppSystems/Services/WorldViewServices.h"
#include "Base/Exceptions.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/Features/RewardFeaturesDefinitions.h"
#include "Game/Features/RewardedAdDouble.h"

using namespace Game;
using namespace Game::Testing;
using Stat = Definitions::Enums::MiningPointStat;

namespace {

class BoostersTest : public ::testing::Test {
protected:
    // The game is loaded first because the manager is taken from the loaded session. Both signals
    // write into one list, which keeps their order relative to each other.
    void SetUp() override {
        App.LoadGame();
        Boosters().OnBoosterUsed.Subscribe([this](std::string id) { Events.push_back("used " + id); });
        Boosters().OnBoosterExpired.Subscribe([this](std::string id) { Events.push_back("expired " + id); });
    }
    // The time scale is global and would carry over into the next test. TearDown also runs after a
    // failed ASSERT, so it is restored there and not at the end of the test body.
    void TearDown() override { platform::Time::SetTimeScale(1); }

    BoostersLogicManager& Boosters() { return App.Get<BoostersLogicManager>(); }
    CurrencyLogicManager& Wallet() { return App.Get<CurrencyLogicManager>(); }
    // Returns a reference into the saved data, so a test sets a count without going through the
    // manager. Asking for an id that has no entry creates one with the default count.
    int& Held(const char* id) { return App.Context->GameData->Boosters.Boosters[id].Count; }
    // The stored profile's text: what a crash right now would keep.
    std::string Stored() { return App.Store->GetString("Profile"); }

    GameFixture App{"boosters", RewardFeaturesDefinitions()};
    std::vector<std::string> Events;
};

TEST_F(BoostersTest, AHeldBoosterGoesFirstThenThePriceAndNeitherMeansNoEffect) {
    Held("Rush") = 1;
    // 25 covers the price of 20 once and leaves 5, too little for the 15 asked later, so one
    // deposit serves both the paid and the refused case.
    Wallet().Add("Hard", 25, "test");
    EXPECT_TRUE(Boosters().ActivateBooster("Rush"));
    EXPECT_EQ(Held("Rush"), 0);
    EXPECT_EQ(Wallet().GetValue("Hard"), 25);
    // No save is called here: the activation itself must have written the profile.
    EXPECT_NE(Stored().find("ActivatedBoosters"), std::string::npos);

    EXPECT_TRUE(Boosters().ActivateBooster("Rush20"));  // none held: pays 20 "Hard"
    EXPECT_EQ(Wallet().GetValue("Hard"), 5);
    EXPECT_EQ(App.Sent->Last("currencyspend", "placement"), "booster");
    EXPECT_EQ(App.Sent->Last("currencyspend", "item"), "Rush20");

    // A price that is not covered gives false, not an exception, and leaves the balance and the
    // event list as they were.
    EXPECT_FALSE(Boosters().ActivateBooster("Craft"));  // 15 "Hard" not covered
    EXPECT_FALSE(Boosters().CheckIsBoosterActive("Craft"));
    EXPECT_EQ(Wallet().GetValue("Hard"), 5);
    EXPECT_EQ(Events, (std::vector<std::string>{"used Rush", "used Rush20"}));

    App.Context->GameData->Statistics.SoftSpend = 250;
    // Only the difference is checked, so the starting balance does not matter. The gain of 62.5 is
    // a quarter of the 250 recorded as spent.
    const double soft = Wallet().GetValue("Soft");
    Held("Investor") = 1;
    EXPECT_TRUE(Boosters().ActivateBooster("Investor"));
    EXPECT_DOUBLE_EQ(Wallet().GetValue("Soft") - soft, 62.5);
    // This booster pays out at once and never joins the running ones, so there is no time left to
    // count down.
    EXPECT_FALSE(Boosters().CheckIsBoosterActive("Investor"));
}

// Requests that do not fit the booster or the point throw, while a time skip that cannot be shown
// returns false. Both payment sources are filled beforehand, so a charge to either would show.
TEST_F(BoostersTest, RequestsThatCannotBeServedChargeNothing) {
    Held("Peak") = 1;
    Held("Skip") = 1;
    Wallet().Add("Hard", 100, "test");
    // A one-point booster through the all-points call, an undefined point, a time skip without views.
    EXPECT_THROW(Boosters().ActivateBooster("Peak"), platform::ArgumentOutOfRangeException);
    EXPECT_THROW(Boosters().ActivateMiningPointStatsBooster("Peak", "Mine_Z"), platform::KeyNotFoundException);
    // The reverse mismatch: a booster for all points is refused by the one-point call.
    EXPECT_THROW(Boosters().ActivateMiningPointStatsBooster("Rush", "Mine_A"), platform::ArgumentOutOfRangeException);
    EXPECT_FALSE(Boosters().ActivateBooster("Skip"));
    EXPECT_EQ(Held("Peak"), 1);
    EXPECT_EQ(Held("Skip"), 1);

    EXPECT_TRUE(Boosters().ActivateMiningPointStatsBooster("Peak", "Mine_A"));
    // Already running: refused before the price is taken.
    EXPECT_THROW(Boosters().ActivateMiningPointStatsBooster("Peak", "Mine_B"), platform::ArgumentException);
    // The only held "Peak" went to "Mine_A", so a charge for the refused second request could only
    // have come out of "Hard".
    EXPECT_EQ(Wallet().GetValue("Hard"), 100);
    EXPECT_TRUE(Boosters().IsMiningPointStatsBoosterActive("Mine_A"));
    EXPECT_FALSE(Boosters().IsMiningPointStatsBoosterActive("Mine_B"));
}

TEST_F(BoostersTest, TimeLeftFallsByScaledFrameTimeRestartsAtFullAndExpiresTheFrameAfterZero) {
    // Two are held because the test activates the booster twice, and no "Hard" is added to pay for
    // the second.
    Held("Craft") = 2;
    ASSERT_TRUE(Boosters().ActivateBooster("Craft"));
    platform::Time::SetTimeScale(2);
    App.Frames(5, 1.0);  // 10 s of game time
    // Five frames of 1 s at scale 2 take 10 s off the full 60. The tolerance allows for rounding
    // in the repeated subtraction.
    EXPECT_NEAR(Boosters().GetBoosterTimeLeft("Craft"), 50, 1e-3);
    ASSERT_TRUE(Boosters().ActivateBooster("Craft"));  // restarted, not extended
    // Extending would have given 50 + 60 = 110. The comparison can be exact because no frame has
    // passed since the restart.
    EXPECT_EQ(Boosters().GetBoosterTimeLeft("Craft"), 60);
    EXPECT_EQ(Boosters().GetCraftSpeedMultiplier(), 2);

    // Brings the time left to zero, but the booster stays in the list until the next frame's
    // countdown removes it and raises the expired event.
    Boosters().ForceSubtractTimeActiveBoosters(60);
    EXPECT_TRUE(Boosters().CheckIsBoosterActive("Craft"));  // removed by the countdown, not here
    App.Frames(1);
    EXPECT_FALSE(Boosters().CheckIsBoosterActive("Craft"));
    EXPECT_EQ(Events.back(), "expired Craft");
    EXPECT_EQ(Boosters().GetCraftSpeedMultiplier(), 1);
    // A booster that is not running reads as 0 and does not throw.
    EXPECT_EQ(Boosters().GetBoosterTimeLeft("Craft"), 0);
}

TEST_F(BoostersTest, FactorsReachTheMiningPointsAndFollowWhatRuns) {
    auto& mining = App.Get<MiningPointsLogicManager>();
    mining.UnlockMiningPointNoCharge("Mine_A");
    mining.UnlockMiningPointNoCharge("Mine_B");
    Held("Peak") = 1;
    Held("Rush") = 1;
    Held("Rush20") = 1;
    ASSERT_TRUE(Boosters().ActivateMiningPointStatsBooster("Peak", "Mine_A"));
    ASSERT_TRUE(Boosters().ActivateBooster("Rush"));
    struct Case {
        const char* point;
        Stat stat;
        float factor;
    };
    // "Peak" gives 3 to production and ship speed of "Mine_A" only, and "Rush" gives 1.5 to
    // production of every point. So production is 3 x 1.5 = 4.5 on "Mine_A" and 1.5 on "Mine_B",
    // and a stat that neither touches stays at 1.
    for (Case c : {Case{"Mine_A", Stat::ProductionSpeed, 4.5f}, Case{"Mine_A", Stat::ShipSpeed, 3},
                   Case{"Mine_B", Stat::ProductionSpeed, 1.5f}, Case{"Mine_B", Stat::ShipCapacity, 1}})
        EXPECT_FLOAT_EQ(Boosters().GetMiningPointStatMultiplier(c.point, c.stat), c.factor) << c.point;
    // The base of 10 times 4.5. No frame is run in between, so the activation itself has to
    // refresh the cached stats of the points.
    EXPECT_DOUBLE_EQ(mining.GetMiningPoint("Mine_A")->GetCachedStatProductionSpeed(), 45);
    EXPECT_DOUBLE_EQ(mining.GetMiningPoint("Mine_B")->GetCachedStatShipSpeed(), 10);

    ASSERT_TRUE(Boosters().ActivateBooster("Rush20"));  // 50 % and 20 % of one stat multiply
    // 1.5 x 1.2 = 1.8; adding the percentages would give 1.7.
    EXPECT_FLOAT_EQ(Boosters().GetMiningPointStatMultiplier("Mine_B", Stat::ProductionSpeed), 1.8f);
    // 1.1f is not exactly 1.1, and widening it to double keeps the difference. The expected value
    // is built the same way, since a plain 11.0 would lie outside the tolerance of
    // EXPECT_DOUBLE_EQ.
    EXPECT_DOUBLE_EQ(mining.GetMiningPoint("Mine_B")->GetCachedStatShipSpeed(), 10 * static_cast<double>(1.1f));

    Boosters().CheatResetBoosters();
    // The reset must refresh the cached stats as well, or the point would go on producing at the
    // boosted speed.
    EXPECT_DOUBLE_EQ(mining.GetMiningPoint("Mine_A")->GetCachedStatProductionSpeed(), 10);
    EXPECT_FALSE(Boosters().IsAnyMiningPointStatsBoosterActive());
}

TEST_F(BoostersTest, ForAnAdOnlyACompletedShowActivatesAndNothingIsCharged) {
    RewardedAdScope ads;
    Held("Rush") = 1;
    EXPECT_FALSE(Boosters().ActivateBoosterForAd("Rush20"));  // not offered for ads
    // The refusal comes before any ad is requested, so the player is not shown an ad that gives
    // nothing.
    EXPECT_TRUE(ads.Service->Pending.empty());

    // True here means only that the ad was requested; the activation waits for its result.
    ASSERT_TRUE(Boosters().ActivateBoosterForAd("Rush"));
    ASSERT_TRUE(Boosters().ActivateMiningPointStatsBoosterForAd("Peak", "Mine_B"));
    EXPECT_FALSE(Boosters().CheckIsBoosterActive("Rush"));  // the caller's word is not enough
    // Two shows are pending and are answered in the order they were requested: this one fails
    // "Rush", and the Complete below belongs to "Peak".
    ads.Service->Fail();
    EXPECT_FALSE(Boosters().CheckIsBoosterActive("Rush"));
    ads.Service->Complete();
    EXPECT_TRUE(Boosters().IsMiningPointStatsBoosterActive("Mine_B"));
    // "Peak" ran without one being held, and the held "Rush" is still there. The failed show is
    // not counted as watched either.
    EXPECT_EQ(Held("Rush"), 1);
    EXPECT_EQ(Held("Peak"), 0);
    EXPECT_EQ(App.Context->GameData->Ads.RewardedAdsWatchCount, 1);
}

TEST_F(BoostersTest, ATimeSkipShowsItsDialogAtThePeakOfTheEffect) {
    struct Views : AppSystems::IViewBuilderService {
        // Has to return a reference and there is no loader to give, so an unexpected call ends the
        // test with an exception.
        AppSystems::IScreenLoader& ShowScreenLoader(std::function<void()>) override { throw std::logic_error("unused"); }
        void ShowSystemError(const std::string&, const std::string&, const std::string&, std::function<void()>) override {}
        void ShowOfflineIncome(std::function<void()>) override {}
        void ShowRankUp() override {}
        void ShowVipOffer(const std::string&) override {}
        void ShowVipBoosterOffer(const std::string&) override {}
        void ShowHardTutorialInputBlocker() override { Calls.push_back("block"); }
        void CloseHardTutorialInputBlocker() override { Calls.push_back("unblock"); }
        void ShowTimeSkip(const std::string& id) override { Calls.push_back("skip " + id); }
        std::vector<std::string> Calls;
    };
    struct Effect : AppSystems::ITimeSkipEffect {
        // Keeps the callback without running it, so the test decides when the peak comes and can
        // check the state before it.
        void PlayEffect(std::function<void()> onPeak) override { Peak = std::move(onPeak); }
        std::function<void()> Peak;
    };
    auto views = std::make_shared<Views>();
    auto effect = std::make_shared<Effect>();
    AppSystems::DependencyScope::AddGameChildScope([&](AppSystems::ContainerBuilder& b) {
        b.RegisterInstance<AppSystems::IViewBuilderService>(views);
        b.RegisterInstance<AppSystems::ITimeSkipEffect>(effect);
    });
    Held("Skip") = 1;
    ASSERT_TRUE(Boosters().ActivateBooster("Skip"));
    // The booster is taken when the effect starts, not at its peak, and input stays blocked in
    // between.
    EXPECT_EQ(Held("Skip"), 0);
    EXPECT_EQ(views->Calls, (std::vector<std::string>{"block"}));
    effect->Peak();
    // The blocker has to go before the dialog opens, otherwise the dialog would come up under
    // blocked input.
    EXPECT_EQ(views->Calls, (std::vector<std::string>{"block", "unblock", "skip Skip"}));
    EXPECT_EQ(Events, (std::vector<std::string>{"used Skip"}));
}

// Uses a fixture of its own because it needs the shipped definitions, where the other tests run on
// the small reward data.
TEST(BoostersInCraft, TheCraftBoosterSpeedsEveryCraftUnitWhileItRuns) {
    GameFixture app("boosters_craft", ShippedDefinitions());
    app.LoadGame();
    app.Get<UpgradesLogicManager>().UnlockUpgradeNoCharge("UnlockCraftUnit_Materials");
    const auto& units = app.Get<CraftLogicManager>().CraftUnits();
    // Stops the test here if the upgrade brought no craft unit, since front() on an empty list is
    // undefined.
    ASSERT_FALSE(units.empty());
    auto& unit = *units.front().second;
    // The starting multiplier is read, not assumed to be 1, so the test holds whatever the shipped
    // data gives the unit.
    const float base = unit.GetCachedSpeedMultiplier();
    auto& boosters = app.Get<BoostersLogicManager>();
    boosters.AddBooster("CraftSpeedUp", 1);
    ASSERT_TRUE(boosters.ActivateBooster("CraftSpeedUp"));
    EXPECT_FLOAT_EQ(unit.GetCachedSpeedMultiplier(), base * 2);
    // Removing the booster must bring the cached speed back at once, without waiting for a frame.
    boosters.ForceRemoveActiveBooster("CraftSpeedUp");
    EXPECT_FLOAT_EQ(unit.GetCachedSpeedMultiplier(), base);
}

} // namespace
