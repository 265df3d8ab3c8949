// One mining point: production by weight, the ship's loading and delivery, steady
// income and the fast-forward of its store.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Game/FeatureTestScope.h"

using namespace Game;
using namespace Game::Testing;

namespace {

class MiningPointTest : public ::testing::Test {
protected:
    Definitions::MiningPoints::MiningPointDef& Def(const char* id) { return App.Defs->MiningPoints->MiningPoints[id]; }
    MiningPointData& Data(const char* id) { return App.Context->GameData->MiningPoints.MiningPoints[id]; }
    // Locks every point again and unlocks this one afresh over the current definitions.
    MiningPointLogic& Fresh(const char* id) {
        Eco.MiningPoints->Uninit();
        App.Context->GameData->MiningPoints.MiningPoints.clear();
        Eco.MiningPoints->Init();
        return Eco.Unlock(id);
    }
    // In place: the point holds its store entries by address.
    void SetStore(const char* id, double gold, double iron) {
        Data(id).AccumulatedResources["Gold"] = gold;
        Data(id).AccumulatedResources["Iron"] = iron;
    }
    GameFixture App{"point", SmallDefinitions()};
    EconomyScope Eco{App};
};

TEST_F(MiningPointTest, ProductionIsSharedByWeight) {
    Def("Mine_A").Distance = 1000;  // the ship stays away
    auto& point = Eco.Unlock("Mine_A");
    int changes = 0;
    point.OnAccumulatedResourcesChanged.Subscribe([&] { ++changes; });
    for (int i = 0; i < 4; ++i) point.UpdateLogic(0.25f);
    EXPECT_NEAR(point.GetAccumulatedResourceAmount("Gold"), 6, 1e-6);
    EXPECT_NEAR(point.GetAccumulatedResourceAmount("Iron"), 4, 1e-6);
    EXPECT_EQ(point.GetAccumulatedResourceAmount("Copper"), 0);
    EXPECT_EQ(changes, 8);  // once per resource and frame
    EXPECT_NEAR(point.GetResourceIncomePerSecond("Gold"), 6, 1e-6);
    EXPECT_EQ(point.GetProductionResourceWeight("Copper"), 0);
    EXPECT_THROW(point.GetResourceIncomePerSecond("Copper"), platform::InvalidOperationException);
}

TEST_F(MiningPointTest, ShipLoadsWholeUnitsMostValuableFirst) {
    struct Case {
        double capacity, gold, iron;
        MiningPointLogic::ShipLoad load;
        double goldLeft, ironLeft;
    };
    const std::vector<Case> cases = {
        {5, 3.7, 4.2, {{"Gold", 3}, {"Iron", 2}}, 0.7, 2.2},
        {5, 0.5, 0.3, {{"Gold", 0}, {"Iron", 0}}, 0.5, 0.3},  // fractions stay, entries of 0
        {0, 3, 3, {}, 3, 3},                                   // an empty load, but the ship is full
        {12, 2, 20, {{"Gold", 2}, {"Iron", 10}}, 0, 10},
    };
    Def("Mine_A").ProductionSpeed = {0, 0, 0};
    for (const Case& c : cases) {
        Def("Mine_A").ShipCapacity = {c.capacity, 0, 0};
        auto& loaded = Fresh("Mine_A");
        SetStore("Mine_A", c.gold, c.iron);
        Data("Mine_A").ShipProgress = 0.99f;
        loaded.UpdateLogic(0.02f);
        EXPECT_EQ(loaded.ShipState(), MiningPointShipState::Full) << c.capacity;
        EXPECT_EQ(Data("Mine_A").ShipResources, c.load) << c.capacity << " " << c.gold;
        EXPECT_NEAR(loaded.GetAccumulatedResourceAmount("Gold"), c.goldLeft, 1e-9);
        EXPECT_NEAR(loaded.GetAccumulatedResourceAmount("Iron"), c.ironLeft, 1e-9);
    }
}

TEST_F(MiningPointTest, OneLongFrameLoadsAndDelivers) {
    auto& point = Eco.Unlock("Mine_A");
    std::vector<std::pair<MiningPointLogic::ShipLoad, std::string>> delivered;
    point.OnResourcesGet.Subscribe([&](const MiningPointLogic::ShipLoad& load, const std::string& id) {
        delivered.emplace_back(load, id);
    });
    Data("Mine_A").ShipProgress = 0.5f;
    point.UpdateLogic(1.8f);  // 0.5 -> 2.3
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].first, (MiningPointLogic::ShipLoad{{"Gold", 5}}));
    EXPECT_EQ(delivered[0].second, "Mine_A");
    EXPECT_EQ(Eco.Stock->GetValue("Gold"), 5);
    EXPECT_NEAR(point.GetShipProgress(), 0.3f, 1e-6);  // the rest of the frame counts for the next trip
    EXPECT_EQ(point.ShipState(), MiningPointShipState::Empty);
    EXPECT_TRUE(Data("Mine_A").ShipResources.empty());
    EXPECT_NEAR(point.GetAccumulatedResourceAmount("Gold"), 10.8 - 5, 1e-5);
}

TEST(MiningPointResume, SavedLoadResumesFullAtTheStockLegAtLeast) {
    GameFixture app("resume", SmallDefinitions());
    MiningPointData saved;
    saved.ShipProgress = 0.4f;
    saved.ShipResources = {{"Gold", 2}};
    app.Context->GameData->MiningPoints.MiningPoints["Mine_A"] = saved;
    saved.ShipProgress = 1.7f;
    app.Context->GameData->MiningPoints.MiningPoints["Mine_B"] = saved;
    EconomyScope eco(app);
    auto& a = *eco.MiningPoints->GetMiningPoint("Mine_A");
    EXPECT_EQ(a.ShipState(), MiningPointShipState::Full);
    EXPECT_EQ(a.GetShipProgress(), 1.0f);
    EXPECT_EQ(eco.MiningPoints->GetMiningPoint("Mine_B")->GetShipProgress(), 1.7f);
    EXPECT_EQ(a.GetAccumulatedResourceAmount("Iron"), 0);  // missing store entries start at 0
    EXPECT_EQ(app.Context->GameData->MiningPoints.MiningPoints["Mine_A"].AccumulatedResources.size(), 2u);
}

TEST_F(MiningPointTest, SteadyIncomeIsLimitedByTheShip) {
    struct Case {
        double capacity;
        double gold, iron;
    };
    // One cycle is 2 s: capacity 5 carries 2.5 a second, all of it the dearer Gold.
    for (Case c : {Case{5, 2.5, 0}, Case{14, 6, 1}, Case{50, 6, 4}}) {
        Def("Mine_A").ShipCapacity = {c.capacity, 0, 0};
        auto income = Fresh("Mine_A").GetResourcesIncomePerSecond();
        EXPECT_NEAR(income["Gold"], c.gold, 1e-6) << c.capacity;
        EXPECT_NEAR(income["Iron"], c.iron, 1e-6) << c.capacity;
    }
}

TEST_F(MiningPointTest, FastForwardFillsTheStoreAndRemovesWhatTheShipWouldCarry) {
    auto& point = Eco.Unlock("Mine_A");
    SetStore("Mine_A", 3, 4);
    Data("Mine_A").ShipProgress = 1.5f;
    point.GenerateResourcesForTimeNoDelivery(0);  // the ship's progress alone makes one trip
    EXPECT_NEAR(point.GetAccumulatedResourceAmount("Gold"), 0, 1e-9);
    EXPECT_NEAR(point.GetAccumulatedResourceAmount("Iron"), 2, 1e-9);
    Data("Mine_A").ShipProgress = 0;
    Eco.MiningPoints->SimulateResourcesStoredInMiningPoints(10);  // 5 trips of 5
    EXPECT_NEAR(point.GetAccumulatedResourceAmount("Gold"), 60 - 25, 1e-5);  // 0.6 in single precision
    EXPECT_NEAR(point.GetAccumulatedResourceAmount("Iron"), 2 + 40, 1e-5);
    point.UpdateLogic(0.1f);  // the cached store slots still see the new amounts
    EXPECT_NEAR(point.GetAccumulatedResourceAmount("Gold"), 35.6, 1e-5);
    EXPECT_EQ(Eco.Stock->GetValue("Gold"), 0);
    EXPECT_EQ(Data("Mine_A").ShipProgress, 0.1f);
}

} // namespace

// Watching pays what being away pays: an hour of frames at any rate moves the ship as
// many trips as the offline fast-forward counts for the same time, within 1e-6. Mine_A is
// ship-limited: a round trip of 2 s carries 5 Gold while 10 a second are produced.
TEST_F(MiningPointTest, FramesAtAnyRateDeliverWhatTheFastForwardCounts) {
    for (double fps : {24.0, 30.0, 59.94, 60.0, 100.0, 144.0, 240.0}) {
        SCOPED_TRACE(fps);
        auto& point = Fresh("Mine_A");
        const double stockBefore = Eco.Stock->GetValue("Gold");
        int deliveries = 0;
        point.OnResourcesGet.Subscribe([&](const MiningPointLogic::ShipLoad&, const std::string&) { ++deliveries; });
        const float dt = static_cast<float>(1.0 / fps);
        double seconds = 0;
        for (long frame = 0, frames = std::lround(fps * 3600); frame < frames; ++frame) {
            point.UpdateLogic(dt);
            seconds += dt;
        }
        const double trips = deliveries + static_cast<double>(point.GetShipProgress()) / 2;
        const double offline = seconds / (20.0 / point.GetCachedStatShipSpeed());  // what the fast-forward counts
        EXPECT_NEAR(trips / offline, 1.0, 1e-6) << deliveries << " loads in " << seconds << " s";
        EXPECT_NEAR(deliveries, offline, 1.0);
        EXPECT_DOUBLE_EQ(Eco.Stock->GetValue("Gold") - stockBefore, 5.0 * deliveries);
    }
}
