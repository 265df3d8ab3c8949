// The resource stock (events, corrections) and the market (price, sale, refusals).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/FeatureTestScope.h"

using namespace Game;
using namespace Game::Testing;

namespace {

// Runs the resource stock and the market against a small economy and records what they raise as
// lines of text in one shared log. Stock and wallet events land in the same list, so a test can
// compare their order across both objects as well as their amounts. Tests clear the log after
// their set-up steps, so that only the operation under test is left in it.
class StockTest : public ::testing::Test {
protected:
    StockTest() {
        Eco.Stock->OnResourceChanged.Subscribe([this](std::string id, double v) { Log.push_back("changed " + id + " " + Text(v)); });
        Eco.Stock->OnResourceGet.Subscribe([this](std::string id, double v) { Log.push_back("get " + id + " " + Text(v)); });
        Eco.Stock->OnResourceSpend.Subscribe([this](std::string id, double v) { Log.push_back("spend " + id + " " + Text(v)); });
        Eco.Wallet->OnCurrencyGet.Subscribe([this](std::string id, double v) { Log.push_back("currency " + id + " " + Text(v)); });
    }
    static std::string Text(double v) { return AppSystems::AnalyticsValueText(v); }
    GameFixture App{"stock", SmallDefinitions()};
    // Built from App, so it must stay declared after it: members are constructed in the order of
    // declaration.
    EconomyScope Eco{App};
    std::vector<std::string> Log;
};

TEST_F(StockTest, NewProfileHasEveryResourceAtZeroAndTheWholeSlider) {
    const auto& data = App.Context->GameData->ProductionResources;
    EXPECT_EQ(data.LastUsedSellResourcesPercentage, 1.0f);
    EXPECT_EQ(data.Resources.size(), 4u);
    for (const auto& [id, entry] : data.Resources) EXPECT_EQ(entry.Value, 0) << id;
}

TEST_F(StockTest, OperationsRaiseTheirEvents) {
    Eco.Stock->Add("Iron", 2.5);
    // Raises the change event but no "get", which is why the log goes straight from "get Iron 2.5"
    // to "changed Iron 3.5".
    Eco.Stock->AddNoQuestsNotify("Iron", 1);
    EXPECT_TRUE(Eco.Stock->TrySpend("Iron", 3.5));
    EXPECT_FALSE(Eco.Stock->TrySpend("Iron", 0.5));
    // Unlike TrySpend, which has just refused the same amount and logged nothing, Spend does not
    // check the stock: 0 - 0.5 leaves -0.5.
    Eco.Stock->Spend("Iron", 0.5);
    Eco.Stock->Clear("Gold");
    EXPECT_EQ((std::vector<std::string>{"changed Iron 2.5", "get Iron 2.5", "changed Iron 3.5", "changed Iron 0",
                                        "spend Iron 3.5", "changed Iron -0.5", "spend Iron 0.5", "changed Gold 0"}),
              Log);
    EXPECT_THROW(Eco.Stock->Add("Sand", 1), platform::KeyNotFoundException);
}

TEST_F(StockTest, CorrectionsOfTheOfflineSimulation) {
    struct Case {
        double before;
        bool ceil;
        double after;
        bool raised;
    };
    // A fraction of 0.4 is left alone while 0.41 is rounded up, so 2.41 becomes 3. An event is
    // expected only where the value really changes.
    for (Case c : {Case{2.41, true, 3, true}, Case{2.4, true, 2.4, false}, Case{2.0, true, 2.0, false},
                   Case{-0.5, false, 0, true}, Case{0, false, 0, false}, Case{1.5, false, 1.5, false}}) {
        App.Context->GameData->ProductionResources.Resources["Iron"].Value = c.before;
        Log.clear();
        if (c.ceil) Eco.Stock->CeilFraction("Iron");
        else Eco.Stock->ClampZero("Iron");
        EXPECT_EQ(Eco.Stock->GetValue("Iron"), c.after) << c.before;
        EXPECT_EQ(Log.size(), c.raised ? 1u : 0u) << c.before;
    }
}

TEST_F(StockTest, SaleSpendsThenPaysThenSaves) {
    Eco.Upgrades->Sell = 1.5f;
    EXPECT_EQ(Eco.Market->GetResourceSellPrice("Gold"), 15);
    Eco.Stock->Add("Gold", 4);
    Log.clear();
    // Selling the whole stock is allowed; 4 units at 15 pay 60.
    EXPECT_TRUE(Eco.Market->Sell("Gold", 4));  // exactly the stock
    EXPECT_EQ((std::vector<std::string>{"changed Gold 0", "spend Gold 4", "currency Soft 60"}), Log);
    EXPECT_EQ(Eco.Wallet->GetValue("Soft"), 60);
    // The test never saves by itself, so a profile in the store proves that the sale did.
    EXPECT_NE(App.Store->GetString("Profile", "").find("\"SoftSpend\""), std::string::npos);
}

TEST_F(StockTest, RefusedSaleChangesNothingAndDoesNotSave) {
    Eco.Stock->Add("Gold", 4);
    Log.clear();
    struct Case {
        const char* id;
        double amount;
    };
    // NaN needs its own case because every ordered comparison with it is false, so a plain "more
    // than the stock" check would let it pass. An unknown id is refused with false here, whereas
    // adding to it throws.
    for (Case c : {Case{"Gold", 4.5}, Case{"Gold", 0}, Case{"Gold", -3}, Case{"Gold", std::nan("")},
                   Case{"Gold", INFINITY}, Case{"Sand", 1}}) {
        EXPECT_FALSE(Eco.Market->Sell(c.id, c.amount)) << c.id << " " << c.amount;
    }
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Eco.Stock->GetValue("Gold"), 4);
    EXPECT_EQ(Eco.Wallet->GetValue("Soft"), 0);
    EXPECT_EQ(App.Store->GetString("Profile", ""), "");
}

} // namespace
