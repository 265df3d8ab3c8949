// Managers in a whole session: the cost table and levels, cards, the stats a manager
// multiplies at its point, and assignments that are saved by the command.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Base/Exceptions.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/RewardFeaturesDefinitions.h"

using namespace Game;
using namespace Game::Testing;
using Stat = Definitions::Enums::MiningPointStat;

namespace {

// A session per test, with assignments logged as "manager@point". Nothing after the @ means the
// manager was left without a point.
class ManagersTest : public ::testing::Test {
protected:
    void SetUp() override {
        App.LoadGame();
        Managers().OnManagerSetToPoint.Subscribe(
            [this](std::string manager, std::string point) { Events.push_back(manager + "@" + point); });
    }
    // Looked up at each call. After App.Restart the tests go through this or App.Context, not
    // through a reference taken before the restart.
    ManagersLogicManager& Managers() { return App.Get<ManagersLogicManager>(); }
    CurrencyLogicManager& Wallet() { return App.Get<CurrencyLogicManager>(); }

    GameFixture App{"managers", RewardFeaturesDefinitions()};
    std::vector<std::string> Events;
};

TEST_F(ManagersTest, LevelsFollowTheTierTableUpToItsLengthLessOne) {
    auto& m = Managers();
    EXPECT_FALSE(m.TryUpgradeManager("Rare_Ship", "managers"));  // no card to hire with
    m.AddManagerCards("Rare_Ship", 20, "loot_box");
    EXPECT_EQ(App.Sent->Last("card_get", "total"), "20");
    // The first three upgrades take 0 + 10 + 20 = 30 of these, leaving 35, which is 5 short of the
    // fourth.
    Wallet().Add("ManagerUpgrade", 65, "test");
    // Costs {1, 0}, {2, 10}, {3, 20}, {4, 40}: 69 of the currency for the top, 65 held.
    const std::vector<std::pair<int, double>> costs = {{1, 0}, {2, 10}, {3, 20}};
    // The index is the manager's level before the upgrade, 0 being not yet hired. The cost is read
    // first because a successful upgrade moves it on to the next row.
    for (size_t level = 0; level < costs.size(); ++level) {
        auto cost = m.GetManagerUpgradeCost("Rare_Ship");
        EXPECT_EQ(cost.CardsCost, costs[level].first);
        EXPECT_EQ(cost.CurrencyCost, costs[level].second);
        ASSERT_TRUE(m.TryUpgradeManager("Rare_Ship", "managers")) << level;
        EXPECT_EQ(m.GetManagerLevel("Rare_Ship"), static_cast<int>(level) + 1);
    }
    // Joins the level from one event and the item from another, so a single comparison covers
    // both.
    EXPECT_EQ(App.Sent->Last("character_upgrade", "character_level") + App.Sent->Last("currencyspend", "item"),
              "3manager_upgrade_Rare_Ship");
    EXPECT_FALSE(m.TryUpgradeManager("Rare_Ship", "managers"));  // 40 wanted, 35 held
    // 20 less 1 + 2 + 3. These 14 would cover the 4 cards wanted, so the refusal came from the
    // currency alone and took no cards.
    EXPECT_EQ(m.GetManagerCards("Rare_Ship"), 14);
    // Makes exactly 40: holding just the price is enough.
    Wallet().Add("ManagerUpgrade", 5, "test");
    ASSERT_TRUE(m.TryUpgradeManager("Rare_Ship", "managers"));
    EXPECT_TRUE(m.CheckIfManagerIsMaxLevel("Rare_Ship"));
    // At the top level the cost reads as 0, yet the next check must still refuse. Code that
    // compares only cost and holdings would take the manager for upgradable.
    EXPECT_EQ(m.GetManagerUpgradeCost("Rare_Ship").CardsCost, 0);
    EXPECT_FALSE(m.IsEnoughResourcesToUpgradeManager("Rare_Ship"));
    EXPECT_EQ(m.GetUnlockedCount(), 1);
    // Counts the cards ever received: the 10 spent on four upgrades do not lower it.
    EXPECT_EQ(App.Context->GameData->Managers.TotalManagerCount, 20);

    App.Restart();  // the last upgrade saved itself
    // Read before LoadGame, straight from the restored profile.
    EXPECT_EQ(App.Context->GameData->Managers.Managers.at("Rare_Ship").Level, 4);
    App.LoadGame();
    EXPECT_THROW(Managers().GetManagerLevel("Nobody"), platform::KeyNotFoundException);
}

TEST_F(ManagersTest, AManagerMultipliesExactlyItsFlaggedStatsAtItsPoint) {
    auto& mining = App.Get<MiningPointsLogicManager>();
    mining.UnlockMiningPointNoCharge("Mine_A");
    // The same point is used for all cases, so its cached stats have to follow each assignment and
    // release.
    auto& point = *mining.GetMiningPoint("Mine_A");
    // Level 2 factors: production 2, ship speed 3, capacity 4, for the flagged stats only.
    struct Case {
        const char* manager;
        double production, shipSpeed, capacity;
    };
    // Rare_Ship is flagged for ship speed, Rare_Prod for production, Epic_Two for production and
    // capacity. An unflagged stat keeps the factor 1.
    for (Case c : {Case{"Rare_Ship", 1, 3, 1}, Case{"Rare_Prod", 2, 1, 1}, Case{"Epic_Two", 2, 1, 4}}) {
        // Written straight into the profile, which tells nobody. It has to come before the
        // assignment, whose event makes the point recompute its cache.
        App.Context->GameData->Managers.Managers[c.manager].Level = 2;
        Managers().SetManagerToPoint(c.manager, "Mine_A");
        EXPECT_EQ(Managers().GetMiningPointStatMultiplier("Mine_A", Stat::ProductionSpeed), c.production) << c.manager;
        EXPECT_EQ(Managers().GetMiningPointStatMultiplier("Mine_A", Stat::ShipSpeed), c.shipSpeed) << c.manager;
        EXPECT_EQ(Managers().GetMiningPointStatMultiplier("Mine_A", Stat::ShipCapacity), c.capacity) << c.manager;
        // The base values are 10 and 5: Rare_Prod makes production 20, Epic_Two also makes
        // capacity 20.
        EXPECT_DOUBLE_EQ(point.GetCachedStatProductionSpeed(), 10 * c.production) << c.manager;
        EXPECT_DOUBLE_EQ(point.GetCachedStatShipCapacity(), 5 * c.capacity) << c.manager;
        // Frees the point for the next case and must bring the cache back to the base.
        Managers().ResetPointManager(c.manager);
        EXPECT_DOUBLE_EQ(point.GetCachedStatProductionSpeed(), 10) << c.manager;
    }
    // A point without a manager gets the neutral factor 1, so callers can multiply without
    // checking.
    EXPECT_EQ(Managers().GetMiningPointStatMultiplier("Mine_B", Stat::ShipSpeed), 1);
    // Epic_Two has two factors at level 2, 2 for production and 4 for capacity; the answer here is
    // the first.
    EXPECT_EQ(Managers().GetManagerMultiplierAnyStat("Epic_Two"), 2);
    // A level without factors in the definitions is a definitions error.
    App.Context->GameData->Managers.Managers["Rare_Ship"].Level = 7;
    EXPECT_THROW(Managers().GetManagerMultiplier("Rare_Ship", Stat::ShipSpeed), platform::ArgumentOutOfRangeException);
}

TEST_F(ManagersTest, MovingOntoAnOccupiedPointSwapsAndEveryChangeIsSaved) {
    auto& m = Managers();
    m.SetManagerToPoint("Rare_Ship", "Mine_A");
    m.SetManagerToPoint("Rare_Prod", "Mine_B");
    // Drops the two set-up assignments, so the lists below hold just what one move raises.
    Events.clear();
    m.SetManagerToPoint("Rare_Ship", "Mine_B");
    // The occupant is moved to the mover's old point and announced first, then the mover.
    EXPECT_EQ(Events, (std::vector<std::string>{"Rare_Prod@Mine_A", "Rare_Ship@Mine_B"}));
    Events.clear();
    m.SetManagerToPoint("Epic_Two", "Mine_A");  // unassigned mover: the occupant is unassigned
    EXPECT_EQ(Events, (std::vector<std::string>{"Rare_Prod@", "Epic_Two@Mine_A"}));
    EXPECT_EQ(m.GetManagerEmployedAt("Mine_B"), "Rare_Ship");
    // Rare_Prod is stored with "" at this moment, so a plain search by value would find it.
    EXPECT_EQ(m.GetManagerEmployedAt(""), "");  // "" is nobody's point
    m.ResetPointManager("Rare_Ship");

    App.Restart();  // well within the periodic save: the commands saved
    // Unassigned managers keep their entry with an empty point instead of being erased, which is
    // why at() finds them.
    const auto& points = App.Context->GameData->Managers.ManagersPoint;
    EXPECT_EQ(points.at("Epic_Two"), "Mine_A");
    EXPECT_EQ(points.at("Rare_Prod"), "");
    EXPECT_EQ(points.at("Rare_Ship"), "");
}

} // namespace
