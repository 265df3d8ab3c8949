// Cleaning rewards: groups drawn by weight with a seeded source, amounts worth minutes
// of the current production, and the multiplication after an ad.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Game/Features/Cleaning/CleaningTestScope.h"
#include "Game/Features/CleaningRewards/CleaningRewardsLogic.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Statistics/StatisticsLogicManager.h"

using namespace Game;
using namespace Game::Testing;
namespace C = Definitions::Cleaning;

namespace {

// Runs the reward logic inside a loaded game session whose production is already going. A test
// replaces the reward groups in the session's design data, then rolls or multiplies through Logic
// and checks the concrete reward type and its amount. What a roll can give also depends on live
// session state, namely income, stock and the soft-spend statistic, so the tests set these first.
// Random has a fixed seed and is shared by the rolls of a test, so an extra roll shifts the ones
// after it.
class CleaningRewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        App.LoadGame();
        App.Get<MiningPointsLogicManager>().UnlockMiningPointNoCharge("Mine_B");  // Iron 10 a second, 2.5 delivered
        Logic = std::make_unique<CleaningRewardsLogic>();
    }
    // Swaps the whole list in the shared definitions. The logic picks it up at the next roll, so a
    // test may call this repeatedly with the same Logic.
    void Groups(std::vector<std::shared_ptr<C::BaseCleaningRewardGroupDef>> groups) {
        App.Defs->CleaningPoints->Rewards = std::move(groups);
    }
    // Returns the concrete type so that the caller can fill in Reward, whose shape differs by
    // group kind, before the group goes into the list of base pointers.
    template <class G>
    static std::shared_ptr<G> Group(int weight) {
        auto g = std::make_shared<G>();
        g->Weight = weight;
        return g;
    }

    GameFixture App{"cleaning_rewards", CleaningDefinitions()};
    std::unique_ptr<CleaningRewardsLogic> Logic;
    platform::Random Random{11};
};

TEST_F(CleaningRewardsTest, AmountsAreMinutesOfTheCurrentProduction) {
    EXPECT_DOUBLE_EQ(Logic->GetAmountByTime("Iron", 2), App.Get<MiningPointsLogicManager>().GetResourceIncomePerSecond("Iron") * 120);
    // The equality above would also hold with zero on both sides, so this makes sure there is
    // income at all.
    EXPECT_GT(Logic->GetAmountByTime("Iron", 2), 0);
    // "Plate": 10 s a craft; the unit at speed x2 makes 60 in 5 minutes (one slot's rate).
    auto& unit = *App.Get<CraftLogicManager>().GetCraftUnit("CraftUnitMaterials");
    // The level is written straight into the data, so the cached speed has to be recalculated by
    // hand. At x2 a craft takes 10 / 2 = 5 s, and 300 s / 5 s = 60.
    unit.Data().SpeedMultiplierLevel = 2;
    unit.RecalculateCachedValues();
    EXPECT_NEAR(Logic->GetAmountByTime("Plate", 5), 60, 1e-5);  // the rate in single precision
    auto& resources = App.Defs->Resources->Resources;
    resources["Odd"].ResourceType = static_cast<Definitions::Resources::ProductionResourceType>(7);
    // A try block instead of EXPECT_THROW, because the message with the type number and the id is
    // checked too.
    try {
        Logic->GetAmountByTime("Odd", 1);
        ADD_FAILURE();
    } catch (const platform::ArgumentOutOfRangeException& e) {
        EXPECT_STREQ(e.what(), "unknown resource type 7 for resource id Odd");
    }
}

TEST_F(CleaningRewardsTest, EachGroupKindRollsItsReward) {
    auto hard = Group<C::HardCurrencyCleaningRewardGroupDef>(1);
    hard->Reward = {};
    hard->Reward.AmountMin = 5;
    hard->Reward.AmountMax = 10;
    Groups({hard});
    std::set<double> seen;
    // The set must match exactly, so both a missing and an extra value fail. With even draws, 200
    // rolls miss a given one of the five values with a chance of 0.8^200, practically zero.
    for (int i = 0; i < 200; ++i)
        seen.insert(dynamic_cast<CurrencyRewardData&>(*Logic->GetRandomCleaningReward(Random)).Amount);
    EXPECT_EQ(seen, (std::set<double>{5, 6, 7, 8, 9}));  // never AmountMax

    auto soft = Group<C::SoftBoosterCleaningRewardGroupDef>(1);
    soft->Reward.NetWorthPercentage = 25;
    // Soft rewards scale with the soft currency spent so far: 25 percent of 1000 is 250. The
    // statistic is set directly, without touching the wallet.
    App.Context->GameData->Statistics.SoftSpend = 1000;
    Groups({soft});
    auto softReward = std::dynamic_pointer_cast<CurrencyRewardData>(Logic->GetRandomCleaningReward(Random));
    ASSERT_TRUE(softReward);
    EXPECT_EQ(softReward->CurrencyId, "Soft");
    EXPECT_DOUBLE_EQ(softReward->Amount, 250);

    // Weighted picks: the weight-0 booster and group never come up.
    auto boosters = Group<C::BoosterCleaningRewardGroupDef>(3);
    boosters->Reward = {{}, {}};
    boosters->Reward[0].Booster = "Rush";
    boosters->Reward[0].Weight = 1;
    boosters->Reward[1].Booster = "Peak";
    boosters->Reward[1].Weight = 0;
    auto box = Group<C::LootBoxCleaningRewardGroupDef>(1);
    box->Reward.LootBoxId = "Box";
    // Its Reward stays at the defaults, since weight 0 must keep the group from being drawn.
    auto never = Group<C::ManagerCurrencyCleaningRewardGroupDef>(0);
    Groups({boosters, box, never});
    std::map<std::string, int> kinds;
    for (int i = 0; i < 400; ++i) {
        // The shared pointer is kept in a local because the casts below give raw pointers into the
        // reward.
        auto reward = Logic->GetRandomCleaningReward(Random);
        if (auto* b = dynamic_cast<BoosterRewardData*>(reward.get())) {
            EXPECT_EQ(b->BoosterId, "Rush");
            EXPECT_EQ(b->Count, 1);
            ++kinds["booster"];
        } else if (auto* l = dynamic_cast<LootBoxRewardData*>(reward.get())) {
            EXPECT_EQ(l->Count, 1);
            ++kinds["box"];
        } else {
            // A null reward lands here as well, since dynamic_cast of a null pointer gives null.
            ++kinds["other"];
        }
    }
    EXPECT_EQ(kinds.count("other"), 0u);
    // Weights 3 and 1 give boosters 3/4 of 400 rolls, so 300. The standard deviation is about 8.7,
    // which makes 45 roughly five of them.
    EXPECT_NEAR(kinds["booster"], 300, 45);
}

// Candidates are judged against the stock at the moment of the roll, so the same groups pay
// differently as Iron is added and spent below.
TEST_F(CleaningRewardsTest, ResourceCandidatesMustBeHeldAndWorthMoreThanOne) {
    auto resources = Group<C::ResourceCleaningRewardGroupDef>(5);
    resources->Reward = {{}, {}, {}};
    resources->Reward[0].ResourceId = "Iron";  // produced, not held yet
    resources->Reward[0].Time = 10;
    resources->Reward[0].Weight = 1;
    resources->Reward[1].ResourceId = "Gold";  // held, not produced: worth nothing
    resources->Reward[1].Time = 10;
    resources->Reward[1].Weight = 1;
    resources->Reward[2].ResourceId = "Iron";
    // Time is in minutes: 0.06 s at even the full 10 a second is 0.6 Iron, below the one unit a
    // candidate must exceed.
    resources->Reward[2].Time = 0.001;  // a fraction of a unit
    resources->Reward[2].Weight = 1;
    auto fallback = Group<C::LootBoxCleaningRewardGroupDef>(1);
    fallback->Reward.LootBoxId = "Box";
    Groups({resources, fallback});
    auto& stock = App.Get<ProductionResourcesLogicManager>();
    stock.Add("Gold", 5);
    // No candidate is worth anything: the other group pays.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(dynamic_cast<LootBoxRewardData*>(Logic->GetRandomCleaningReward(Random).get()));
    // One held unit is enough to admit the ten-minute Iron entry. The tiny one stays out, so every
    // resource reward below has the ten-minute amount.
    stock.Add("Iron", 1);
    int iron = 0;
    for (int i = 0; i < 60; ++i) {
        auto reward = Logic->GetRandomCleaningReward(Random); // held while it is read
        if (auto* r = dynamic_cast<ProductionResourceRewardData*>(reward.get())) {
            EXPECT_EQ(r->ResourceId, "Iron");
            EXPECT_DOUBLE_EQ(r->Amount, Logic->GetAmountByTime("Iron", 10));
            ++iron;
        }
    }
    // Weights 5 and 1 make about 50 of 60 rolls Iron; 30 leaves a wide margin.
    EXPECT_GT(iron, 30);
    Groups({resources});
    // With no Iron held the only group has no candidate left, and without a fallback the roll
    // returns null, which callers have to expect.
    stock.Spend("Iron", 1);
    EXPECT_EQ(Logic->GetRandomCleaningReward(Random), nullptr);  // nothing at all to roll
}

TEST_F(CleaningRewardsTest, StoredRewardsAreMultiplied) {
    CleaningPointData point;
    point.RewardData = std::make_shared<BoosterRewardData>("Rush", 1);
    // The reward stored in the point is what changes; nothing is returned or paid out here.
    Logic->MultiplyCleaningReward(2, point);
    EXPECT_EQ(dynamic_cast<BoosterRewardData&>(*point.RewardData).Count, 2);
    point.RewardData = std::make_shared<ProductionResourceRewardData>("Iron", 12.5);
    Logic->MultiplyCleaningReward(2, point);
    // 12.5 and 25 are exact in binary, so plain equality works.
    EXPECT_EQ(dynamic_cast<ProductionResourceRewardData&>(*point.RewardData).Amount, 25);
    point.RewardData = nullptr;
    EXPECT_THROW(Logic->MultiplyCleaningReward(2, point), platform::ArgumentOutOfRangeException);
}

} // namespace
