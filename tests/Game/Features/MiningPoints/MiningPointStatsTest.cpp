// The three stats of a point: curves, bonus factors, cache, prices, upgrades, grades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/FeatureTestScope.h"

using namespace Game;
using namespace Game::Testing;
using Stat = Definitions::Enums::MiningPointStat;

namespace {

class MiningPointStatsTest : public ::testing::Test {
protected:
    Definitions::MiningPoints::MiningPointDef& Def() { return App.Defs->MiningPoints->MiningPoints["Mine_A"]; }
    MiningPointData& Data() { return App.Context->GameData->MiningPoints.MiningPoints["Mine_A"]; }
    // For use once Mine_A is unlocked; the tests call Eco.Unlock first.
    MiningPointLogic& Point() { return *Eco.MiningPoints->GetMiningPoint("Mine_A"); }
    GameFixture App{"stats", SmallDefinitions()};
    EconomyScope Eco{App};
};

TEST_F(MiningPointStatsTest, CurvesByLevelAndMultiplier) {
    // The three numbers are a base, a linear and a quadratic part over level - 1. Production at
    // level 3 is 10 + 2 * 2 + 0.5 * 4 = 16.
    Def().ProductionSpeed = {10, 2, 0.5};
    Def().ShipCapacity = {5, 1.5, 0};
    Eco.Unlock("Mine_A");
    struct Case {
        int level;
        float multiplier;
        double production, capacity;
    };
    // Capacity is rounded down after the multiplier, not before. At level 2 it is 6.5, which gives
    // 6 at x1 but 13 at x2; rounding first would give 12.
    for (Case c : {Case{1, 1, 10, 5}, Case{3, 1, 16, 8}, Case{2, 1, 12.5, 6}, Case{2, 2, 25, 13}}) {
        Data().ProductionSpeedLevel = c.level;
        Data().ShipCapacityLevel = c.level;
        // No event is needed here, because the getters without "Cached" work the value out at the
        // call.
        Eco.Upgrades->Stat = c.multiplier;
        EXPECT_DOUBLE_EQ(Point().GetStatProductionSpeed(), c.production) << c.level << " x" << c.multiplier;
        EXPECT_DOUBLE_EQ(Point().GetStatShipCapacity(), c.capacity) << c.level << " x" << c.multiplier;  // rounded down
    }
}

TEST_F(MiningPointStatsTest, FiveFactorsMultiplyAndEveryOwnerEventRecomputesTheCache) {
    auto& point = Eco.Unlock("Mine_A");
    EXPECT_EQ(point.GetCachedStatProductionSpeed(), 10);
    // Five different owners: 1.5 * 4.5 * 2 * 2 * 2 = 54.
    Eco.Upgrades->Stat = 1.5f;
    Eco.Boosters->Stat = 4.5f;
    Eco.Managers->Stat = 2;
    Eco.PermanentOffers->Stat = 2;
    Eco.DoubleProduction->Stat = 2;
    EXPECT_DOUBLE_EQ(point.GetStatBonusMultiplier(Stat::ShipSpeed), 54);
    EXPECT_EQ(point.GetCachedStatProductionSpeed(), 10);  // nothing told the point yet

    // One entry for each event that can change a factor. The manager is set to Mine_B on purpose:
    // Mine_A has to recompute as well, since the manager may have left it.
    const std::vector<std::pair<const char*, std::function<void()>>> events = {
        {"upgrade unlocked", [&] { Eco.Upgrades->OnUpgradeUnlocked.Invoke("U1"); }},
        {"booster used", [&] { Eco.Boosters->OnBoosterUsed.Invoke("B1"); }},
        {"booster expired", [&] { Eco.Boosters->OnBoosterExpired.Invoke("B1"); }},
        {"manager upgraded", [&] { Eco.Managers->OnManagerUpgraded.Invoke("M1"); }},
        {"manager reset", [&] { Eco.Managers->OnManagerReset.Invoke("M1"); }},
        {"manager set", [&] { Eco.Managers->OnManagerSetToPoint.Invoke("M1", "Mine_B"); }},
        {"stats bonus bought", [&] { Eco.PermanentOffers->OnMiningPointsStatsBonusPurchased.Invoke(); }},
        {"double production", [&] { Eco.DoubleProduction->OnDoubleProductionStateChanged.Invoke(); }},
    };
    float factor = 1;
    for (const auto& [name, raise] : events) {
        // A new factor per round means the value cached by the previous event cannot pass for this
        // one. In the first round production is 10 * 2 * 4.5 * 8 = 720, the 8 being the three
        // factors of 2.
        factor += 1;
        Eco.Upgrades->Stat = factor;
        raise();
        EXPECT_DOUBLE_EQ(point.GetCachedStatProductionSpeed(), 10 * factor * 4.5 * 8) << name;
        EXPECT_DOUBLE_EQ(point.GetCachedStatShipCapacity(), std::floor(5 * factor * 4.5 * 8)) << name;
    }
    point.Uninit();
    Eco.Upgrades->Stat = 1;
    Eco.Upgrades->OnUpgradeUnlocked.Invoke("U2");
    EXPECT_NE(point.GetCachedStatProductionSpeed(), 10);  // no longer listening
}

TEST_F(MiningPointStatsTest, BoosterNotificationsFollowWhatIsActive) {
    auto& point = Eco.Unlock("Mine_A");
    int used = 0, expired = 0;
    point.OnBoosterUsed.Subscribe([&] { ++used; });
    point.OnBoosterExpired.Subscribe([&] { ++expired; });
    struct Case {
        bool allPoints, onPoint;
        int used, expired;
    };
    // "Used" is passed on when a booster is active for all points or for this one. "Expired" is
    // held back only while both are active; with one or none left it goes out.
    for (Case c : {Case{false, false, 0, 1}, Case{true, false, 1, 1}, Case{false, true, 1, 1}, Case{true, true, 1, 0}}) {
        used = expired = 0;
        Eco.Boosters->AllPoints = c.allPoints;
        Eco.Boosters->OnPoint = c.onPoint;
        Eco.Boosters->OnBoosterUsed.Invoke("B");
        Eco.Boosters->OnBoosterExpired.Invoke("B");
        EXPECT_EQ(used, c.used) << c.allPoints << c.onPoint;
        EXPECT_EQ(expired, c.expired) << c.allPoints << c.onPoint;
    }
    // The last case left both flags on.
    EXPECT_TRUE(point.CheckAnyGlobalBonusActive());
}

TEST_F(MiningPointStatsTest, PriceFollowsEachStatsOwnLevel) {
    // The price is base * growth^(level - 2), so the base is the price at level 2: level 1 costs
    // 100 / 1.5 and level 4 costs 100 * 1.5 * 1.5 = 225.
    EXPECT_NEAR(MiningPointLogic::GetUpgradePrice(100, 1.5, 1), 66.6667, 1e-4);
    EXPECT_DOUBLE_EQ(MiningPointLogic::GetUpgradePrice(100, 1.5, 2), 100);
    EXPECT_DOUBLE_EQ(MiningPointLogic::GetUpgradePrice(100, 1.5, 4), 225);
    auto& point = Eco.Unlock("Mine_A");
    // Raises one stat only; production stays at level 1 and must keep its own price.
    Data().ShipSpeedLevel = 4;
    EXPECT_NEAR(point.GetStatUpgradePrice(Stat::ProductionSpeed), 66.6667, 1e-4);
    EXPECT_DOUBLE_EQ(point.GetStatUpgradePrice(Stat::ShipSpeed), 225);
}

TEST_F(MiningPointStatsTest, UpgradeWithExactlyThePriceThenRefusedWhenShort) {
    // Production is 12 at level 2 and 14 at level 3, so the value seen in the event tells which
    // level was cached.
    Def().ProductionSpeed = {10, 2, 0};
    auto& point = Eco.Unlock("Mine_A");
    // Removes the profile saved so far, so the text found below can only come from the save made
    // by the upgrade.
    App.Store->DeleteKey("Profile");
    // Exactly the price at level 2, the level set on the next line.
    Eco.Wallet->Add("Soft", 100, "cheat");
    Data().ProductionSpeedLevel = 2;
    // The level was written past the logic, so the cache has to be brought up to date by hand.
    point.RecalculateCachedValues();
    double seenInEvent = 0;
    point.OnStatUpgraded.Subscribe([&] { seenInEvent = point.GetCachedStatProductionSpeed(); });

    EXPECT_TRUE(point.TryUpgrade(Stat::ProductionSpeed));
    EXPECT_EQ(Eco.Wallet->GetValue("Soft"), 0);
    EXPECT_EQ(point.GetStatLevel(Stat::ProductionSpeed), 3);
    EXPECT_EQ(seenInEvent, 14);  // the new level is cached before the event
    EXPECT_EQ(Eco.Statistics->Data().SoftSpend, 100);
    EXPECT_NE(App.Store->GetString("Profile").find("\"ProductionSpeedLevel\": 3"), std::string::npos);

    // Cleared to show that a refused upgrade raises no event.
    seenInEvent = 0;
    EXPECT_FALSE(point.TryUpgrade(Stat::ProductionSpeed));
    EXPECT_EQ(point.GetStatLevel(Stat::ProductionSpeed), 3);
    EXPECT_EQ(seenInEvent, 0);

    // More than enough for an upgrade, so the exception below is about the stat and not the money.
    Eco.Wallet->Add("Soft", 1000, "cheat");
    EXPECT_THROW(point.TryUpgrade(static_cast<Stat>(7)), platform::ArgumentOutOfRangeException);
    EXPECT_EQ(Eco.Wallet->GetValue("Soft"), 1000);  // refused before anything was spent
    EXPECT_THROW(point.GetStatLevel(static_cast<Stat>(-1)), platform::ArgumentOutOfRangeException);
}

TEST_F(MiningPointStatsTest, GradesAndProgressBar) {
    auto& point = Eco.Unlock("Mine_A");
    struct Case {
        int level;
        float progress;
        bool max;
        int grade;
    };
    // Grades begin at levels 1, 10, 25 and 50, and progress is the share of the way to the next
    // one: level 5 gives (5 - 1) / (10 - 1), level 24 gives (24 - 10) / (25 - 10). From 25 on the
    // grade is the last and max is set, though the bar still runs: level 30 gives 5 / 25. At 50 it
    // reads 0.
    for (Case c : {Case{5, 4.0f / 9, false, 0}, Case{10, 0, false, 1}, Case{24, 14.0f / 15, false, 1},
                   Case{30, 0.2f, true, 2}, Case{50, 0, true, 2}}) {
        Data().ShipSpeedLevel = c.level;
        // Starts as the opposite of the expected value, so the call has to write it.
        bool max = !c.max;
        EXPECT_FLOAT_EQ(point.GetStatUpgradeProgress01(Stat::ShipSpeed, max), c.progress) << c.level;
        EXPECT_EQ(max, c.max) << c.level;
        EXPECT_EQ(point.GetGradeIndexByLevel(Stat::ShipSpeed, c.level), c.grade) << c.level;
    }
    App.Defs->MiningPoints->MiningPointProductionGradesLevels.clear();  // a data error, reported
    bool max = false;
    EXPECT_THROW(point.GetStatUpgradeProgress01(Stat::ProductionSpeed, max), platform::ArgumentOutOfRangeException);
    EXPECT_THROW(point.GetGradeIndexByLevel(Stat::ProductionSpeed, 1), platform::ArgumentOutOfRangeException);
}

} // namespace
