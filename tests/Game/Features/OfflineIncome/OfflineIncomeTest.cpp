// Offline income and the time skip in a whole session: the away time capped and paid
// once, segments where a booster and double production end, a clock set back, and
// the view controller's stamps and lock around the dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/SystemState/ApplicationStateHandler.h"
#include "AppSystems/Services/ServiceDoubles.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/DoubleProduction/DoubleProductionLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/OfflineIncome/OfflineIncomeLogicManager.h"
#include "Game/Features/OfflineIncome/OfflineIncomeViewController.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/Features/PermanentOffers/PermanentOffersLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/RewardFeaturesDefinitions.h"

using namespace Game;
using namespace Game::Testing;

namespace {

constexpr std::int64_t Minute = 60000;
constexpr std::int64_t Hour = 60 * Minute;

std::shared_ptr<Definitions::DefinitionsHolder> OfflineDefinitions() {
    auto defs = RewardFeaturesDefinitions();
    defs->Common->OfflineIncome = {60, 7200, 36000};  // dialog after a minute; caps 2 h and 10 h
    return defs;
}

class OfflineIncomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        App.LoadGame();
        App.Get<MiningPointsLogicManager>().UnlockMiningPointNoCharge("Mine_A");  // 2.5 raw a second, 10 doubled
    }
    OfflineIncomeLogicManager& Offline() { return App.Get<OfflineIncomeLogicManager>(); }
    ProductionResourcesLogicManager& Stock() { return App.Get<ProductionResourcesLogicManager>(); }
    double Raw() { return Stock().GetValue("Gold") + Stock().GetValue("Iron"); }
    void AwayFor(std::int64_t ms) { Offline().Data().LastActiveTime = App.DeviceClockMs - ms; }

    GameFixture App{"offline", OfflineDefinitions()};
};

TEST_F(OfflineIncomeTest, TheAwayTimeIsCappedAndANewProfileOrAClockSetBackPaysNothingExtra) {
    EXPECT_FALSE(Offline().CheckIfOfflineIncomeIsReady());  // never stamped
    struct Case {
        std::int64_t away;
        bool increased;
        bool ready;
        double raw;
    };
    for (Case c : {Case{30'000, false, false, 75}, Case{10 * Hour, false, true, 18000}, Case{10 * Hour, true, true, 90000},
                   Case{-3 * Hour, false, false, 0}}) {
        SCOPED_TRACE(c.away);
        if (c.increased) App.Get<PermanentOffersLogicManager>().SetIncreasedOfflineIncomePurchased();
        AwayFor(c.away);
        EXPECT_EQ(Offline().CheckIfOfflineIncomeIsReady(), c.ready);
        // Stamped now, but never back: a stamp ahead of a clock set back stays.
        const std::int64_t stamped = std::max(App.DeviceClockMs, Offline().Data().LastActiveTime);
        const double before = Raw();
        OfflineIncomeLogicManager::ResourcesDelta delta;
        Offline().ApplyCurrentOfflineIncome(delta);
        EXPECT_NEAR(Raw() - before, c.raw, 1e-6);
        EXPECT_NEAR(delta["Gold"] + delta["Iron"], c.raw, 1e-6);
        EXPECT_EQ(delta.size(), App.Defs->Resources->Resources.size());  // an entry for every resource
        EXPECT_EQ(Offline().Data().LastActiveTime, stamped);
        EXPECT_NE(App.Store->GetString("Profile").find(std::to_string(stamped)), std::string::npos);
    }
}

TEST_F(OfflineIncomeTest, SegmentsEndWhereABoosterAndDoubleTimeRunOut) {
    auto& boosters = App.Get<BoostersLogicManager>();
    boosters.AddBooster("Craft", 1);
    ASSERT_TRUE(boosters.ActivateBooster("Craft"));
    App.Context->GameData->Boosters.ActivatedBoosters.begin()->second->TimeLeftSeconds = 1800;
    AwayFor(2 * Hour);
    App.Context->GameData->DoubleProduction.DoubleProductionEndsTimestampMs = App.DeviceClockMs - 2 * Hour + 45 * Minute;

    int zeroEvents = 0, expired = 0;
    Stock().OnResourceGet.Subscribe([&](std::string, double amount) { zeroEvents += amount == 0; });
    Stock().OnResourceSpend.Subscribe([&](std::string, double amount) { zeroEvents += amount == 0; });
    boosters.OnBoosterExpired.Subscribe([&](std::string) { ++expired; });
    OfflineIncomeLogicManager::ResourcesDelta delta;
    Offline().ApplyCurrentOfflineIncome(delta);
    // 45 min doubled at 10 a second, then 75 min at 2.5.
    EXPECT_NEAR(Raw(), 45 * 60 * 10 + 75 * 60 * 2.5, 1e-6);
    EXPECT_EQ(zeroEvents, 0);
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(boosters.CheckIsBoosterActive("Craft"));
    auto& doubled = App.Get<DoubleProductionLogicManager>();
    EXPECT_EQ(doubled.GetDoubleProductionMultiplier(), 1);
    // The points' cached stats are not left doubled by the simulation.
    EXPECT_DOUBLE_EQ(App.Get<MiningPointsLogicManager>().GetMiningPoint("Mine_A")->GetCachedStatProductionSpeed(), 10);

    // A booster that already ran out ends at the start: no segment of negative length.
    boosters.AddBooster("Craft", 1);
    ASSERT_TRUE(boosters.ActivateBooster("Craft"));
    App.Context->GameData->Boosters.ActivatedBoosters.begin()->second->TimeLeftSeconds = -50;
    AwayFor(10 * Minute);
    const double before = Raw();
    Offline().ApplyCurrentOfflineIncome(delta);
    EXPECT_NEAR(Raw() - before, 10 * 60 * 2.5, 1e-6);
}

TEST_F(OfflineIncomeTest, EachSimulationTakesTheBaseAsItIsThen) {
    OfflineIncomeLogicManager::ResourcesDelta first, second;
    AwayFor(10 * Minute);
    Offline().ApplyCurrentOfflineIncome(first);
    EXPECT_NEAR(first["Gold"], 10 * 60 * 2.5, 1e-6);
    // A point unlocked after one simulation earns in the next: Mine_A's ship carries
    // only Gold, Mine_B's only Iron.
    App.Get<MiningPointsLogicManager>().UnlockMiningPointNoCharge("Mine_B");
    AwayFor(10 * Minute);
    const double before = Raw();
    Offline().ApplyCurrentOfflineIncome(second);
    EXPECT_NEAR(Raw() - before, 10 * 60 * 5.0, 1e-6);
    EXPECT_NEAR(second["Gold"], 10 * 60 * 2.5, 1e-6);
    EXPECT_NEAR(second["Iron"], 10 * 60 * 2.5, 1e-6);
}

TEST_F(OfflineIncomeTest, ATimeSkipDoublesOnlyTheDoubleTimeLeftAndConsumesIt) {
    auto& doubled = App.Get<DoubleProductionLogicManager>();
    auto& data = App.Context->GameData->DoubleProduction;
    data.DoubleProductionEndsTimestampMs = App.DeviceClockMs + Hour;
    const auto collected = App.Context->GameData->PassiveIncome.LastCollectedTimestamp;
    const auto stamp = Offline().Data().LastActiveTime;
    OfflineIncomeLogicManager::ResourcesDelta delta;
    Offline().SimulateTimeSkip(4 * 3600, delta);
    EXPECT_NEAR(Raw(), 3600 * 10 + 3 * 3600 * 2.5, 1e-6);
    EXPECT_LE(doubled.DoubleTimeLeftMs(), 0);
    EXPECT_EQ(App.Context->GameData->PassiveIncome.LastCollectedTimestamp, collected - 4 * Hour);
    EXPECT_EQ(Offline().Data().LastActiveTime, stamp);  // a skip stamps nothing
}

TEST_F(OfflineIncomeTest, TheStockIsClampedAndLargeFractionsRoundUpAfterASegment) {
    struct Case {
        double before, after;
    };
    for (Case c : {Case{12.5, 13}, Case{12.3, 12.3}, Case{-0.000001, 0}}) {
        App.Context->GameData->ProductionResources.Resources["Plate"].Value = c.before;
        OfflineIncomeLogicManager::ResourcesDelta delta;
        Offline().SimulateTimeSkip(1, delta);
        EXPECT_DOUBLE_EQ(Stock().GetValue("Plate"), c.after) << c.before;
        EXPECT_EQ(delta["Plate"], 0);  // the clamp is not in the delta
    }
}

TEST_F(OfflineIncomeTest, TheDialogPaysOnceWhateverThePauseResumeAndQuitWhileItIsOpen) {
    auto* handler = AppSystems::ApplicationStateHandler::Create();
    auto views = std::make_shared<AppSystems::Testing::ViewBuilderDouble>();
    auto tutorial = std::make_shared<AppSystems::Testing::HardTutorialDouble>();
    AppSystems::DependencyScope::AddGameChildScope([&](AppSystems::ContainerBuilder& b) {
        b.RegisterInstance(std::shared_ptr<AppSystems::ApplicationStateHandler>(std::shared_ptr<void>(), handler));
        b.RegisterInstance<AppSystems::IViewBuilderService>(views);
        b.RegisterInstance<AppSystems::IHardTutorialService>(tutorial);
    });
    OfflineIncomeViewController controller;
    controller.Init();
    auto& pause = handler->OnApplicationPauseEvent();

    pause.Invoke(true);
    EXPECT_EQ(Offline().Data().LastActiveTime, App.DeviceClockMs);
    App.DeviceClockMs += 30 * Minute;
    tutorial->Running = true;
    pause.Invoke(false);  // during the hard tutorial nothing happens
    EXPECT_TRUE(views->Calls.empty());
    tutorial->Running = false;
    pause.Invoke(false);
    ASSERT_EQ(views->Calls, std::vector<std::string>{"ShowOfflineIncome"});
    EXPECT_TRUE(controller.IsLocked());

    // The dialog applies the income when built; nothing else pays while it is open.
    OfflineIncomeLogicManager::ResourcesDelta delta;
    Offline().ApplyCurrentOfflineIncome(delta);
    const double paid = Raw();
    EXPECT_NEAR(paid, 30 * 60 * 2.5, 1e-6);
    App.DeviceClockMs += 10 * Minute;
    pause.Invoke(true);
    pause.Invoke(false);
    controller.CheckOfflineIncomeAndTryShowDialog();
    EXPECT_EQ(views->Calls.size(), 1u);
    EXPECT_EQ(Raw(), paid);
    handler->OnApplicationQuitEvent().Invoke();  // the quit stamps even while locked
    EXPECT_EQ(Offline().Data().LastActiveTime, App.DeviceClockMs);
    views->OfflineIncomeClose();
    EXPECT_FALSE(controller.IsLocked());

    // A short absence is paid at once, without the dialog.
    App.DeviceClockMs += 20'000;
    pause.Invoke(false);
    EXPECT_EQ(views->Calls.size(), 1u);
    EXPECT_NEAR(Raw(), paid + 20 * 2.5, 1e-6);
    controller.Uninit();
}

} // namespace

namespace {

// Clock games through the real pause and resume path: whatever the clock does, a span of
// time is paid once. Mine_A makes 2.5 raw a second; no views, so a resume pays at once.
TEST_F(OfflineIncomeTest, AClockMovedForwardBackAndForwardPaysEachSpanOnce) {
    auto* handler = AppSystems::ApplicationStateHandler::Create();
    AppSystems::DependencyScope::AddGameChildScope([&](AppSystems::ContainerBuilder& b) {
        b.RegisterInstance(std::shared_ptr<AppSystems::ApplicationStateHandler>(std::shared_ptr<void>(), handler));
    });
    OfflineIncomeViewController controller;
    controller.Init();
    struct Step {
        const char* what;
        std::int64_t clockMoveMs;
        bool paused;
        double paidSeconds;  // on resume
    };
    const Step steps[] = {
        {"leave", 0, true, 0},
        {"an hour later", Hour, false, 3600},
        {"the clock back an hour, leave", -Hour, true, 0},
        {"forward again to where it was", Hour, false, 0},
        {"leave", 0, true, 0},
        {"the clock back two hours, come back", -2 * Hour, false, 0},
        {"leave while the clock is back", 0, true, 0},
        {"past the stamp by ten minutes", 2 * Hour + 10 * Minute, false, 600},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        App.DeviceClockMs += step.clockMoveMs;
        const double before = Raw();
        handler->OnApplicationPauseEvent().Invoke(step.paused);
        EXPECT_NEAR(Raw() - before, step.paidSeconds * 2.5, 1e-6);
    }
    controller.Uninit();
}

} // namespace
