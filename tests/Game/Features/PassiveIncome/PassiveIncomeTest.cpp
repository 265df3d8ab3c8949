// The passive-income building in a whole session: accrual by the device clock up to
// the capacity, collecting, level upgrades for resources and the doubled collection.
#include <gtest/gtest.h>

#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/Features/RewardFeaturesDefinitions.h"
#include "Game/Features/RewardedAdDouble.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"

using namespace Game;
using namespace Game::Testing;

namespace {

constexpr std::int64_t Minute = 60000;

class PassiveIncomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        App.LoadGame();
        Definitions::Upgrades::Bonuses::UnlockPassiveIncomeUpgradeBonusDef bonus;
        App.Get<UpgradesLogicManager>()
            .GetUpgradeUnlockEventWithBonusType<Definitions::Upgrades::Bonuses::UnlockPassiveIncomeUpgradeBonusDef>()
            .Invoke(bonus);
    }
    PassiveIncomeLogicManager& Income() { return App.Get<PassiveIncomeLogicManager>(); }
    PassiveIncomeData& Data() { return App.Context->GameData->PassiveIncome; }
    double Soft() { return App.Get<CurrencyLogicManager>().GetValue("Soft"); }

    GameFixture App{"passive", RewardFeaturesDefinitions()};
};

TEST_F(PassiveIncomeTest, AccruesByTheClockUpToTheCapacityAndNeverBelowWhatIsStored) {
    EXPECT_EQ(Data().IncomeLevel, 1);
    EXPECT_DOUBLE_EQ(Data().StoredValue, 100);  // a fifth of 500 on unlock
    Data().StoredValue = 0;
    const std::int64_t start = App.DeviceClockMs;
    struct Case {
        std::int64_t sinceCollection;
        double accumulated;
    };
    for (Case c : {Case{10 * Minute / 2, 300}, Case{30 * Minute, 500}, Case{-60 * Minute, 0}}) {
        App.DeviceClockMs = start + c.sinceCollection;
        EXPECT_DOUBLE_EQ(Income().GetAccumulatedValue(), c.accumulated) << c.sinceCollection;
    }
    App.DeviceClockMs = start + 5 * Minute;
    const double before = Soft();
    Income().CollectAccumulatedCurrency();
    EXPECT_DOUBLE_EQ(Soft() - before, 300);
    EXPECT_EQ(Income().GetAccumulatedValue(), 0);  // collecting again adds nothing

    Income().ForceSubtractTimeActivePassiveIncome(3600);  // a time skip of an hour
    EXPECT_DOUBLE_EQ(Income().GetAccumulatedValue(), 500);
}

TEST_F(PassiveIncomeTest, AnUpgradeBanksWhatWasEarnedPaysResourcesAndStopsAtTheTop) {
    EXPECT_FALSE(Income().TryUpgradeIncome());  // 10 "Iron" not in stock
    EXPECT_EQ(Data().IncomeLevel, 1);
    App.Get<ProductionResourcesLogicManager>().Add("Iron", 15);
    App.DeviceClockMs += 2 * Minute;
    ASSERT_TRUE(Income().TryUpgradeIncome());
    EXPECT_DOUBLE_EQ(Data().StoredValue, 100 + 120);  // banked at 60 a minute
    EXPECT_EQ(Data().LastCollectedTimestamp, App.DeviceClockMs);
    EXPECT_EQ(App.Get<ProductionResourcesLogicManager>().GetValue("Iron"), 5);
    EXPECT_TRUE(Income().IsMaxLevelIncome());
    EXPECT_FALSE(Income().TryUpgradeIncome());
    EXPECT_EQ(Income().GetIncomeLevelupDiff(), 0);
    EXPECT_EQ(Income().GetCapacityLevelupDiff(), 500);
    App.DeviceClockMs += 2 * Minute;
    EXPECT_DOUBLE_EQ(Income().GetAccumulatedValue(), 220 + 240);
    App.DeviceClockMs += 1 * Minute;  // the banked amount counts against the capacity
    EXPECT_DOUBLE_EQ(Income().GetAccumulatedValue(), 500);
}

TEST_F(PassiveIncomeTest, TheDoubledCollectionComesOnlyFromACompletedAd) {
    RewardedAdScope ads;
    const double before = Soft();
    ASSERT_TRUE(Income().CollectAccumulatedCurrencyDoubledForAd());
    EXPECT_EQ(Soft(), before);
    ads.Service->Complete();
    EXPECT_DOUBLE_EQ(Soft() - before, 200);
    EXPECT_EQ(Data().StoredValue, 0);
}

} // namespace

namespace {

// The building pays each span of the clock once: a collection while the clock is set
// back never moves the last collection back (income 60 a minute, capacity 500).
TEST_F(PassiveIncomeTest, ACollectionWhileTheClockIsBackPaysNothingExtraLater) {
    Data().StoredValue = 0;
    struct Step {
        const char* what;
        std::int64_t clockMoveMs;
        double collected;
    };
    const Step steps[] = {
        {"a minute after the unlock", Minute, 60},
        {"the clock back an hour", -60 * Minute, 0},
        {"a minute past the last collection", 61 * Minute, 60},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        App.DeviceClockMs += step.clockMoveMs;
        const double before = Soft();
        Income().CollectAccumulatedCurrency();
        EXPECT_DOUBLE_EQ(Soft() - before, step.collected);
    }
    // An upgrade banked while the clock is back does not move the clock back either.
    App.DeviceClockMs -= 24 * 60 * Minute;
    App.Get<ProductionResourcesLogicManager>().Add("Iron", 15);
    ASSERT_TRUE(Income().TryUpgradeIncome());
    App.DeviceClockMs += 24 * 60 * Minute;
    EXPECT_DOUBLE_EQ(Income().GetAccumulatedValue(), 0);
}

} // namespace
