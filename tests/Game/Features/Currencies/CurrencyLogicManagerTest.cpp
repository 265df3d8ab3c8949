// The wallet and the soft-spend statistics: events, analytics, refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/FeatureTestScope.h"

using namespace Game;
using namespace Game::Testing;

namespace {

// Records what the wallet and the statistics announce as lines of text in one shared Log, so a
// test can compare the order across different events and not just their presence. The
// subscriptions are made after the economy scope is built, so nothing raised during its
// construction is logged. Tests that need a starting balance add it first and then clear Log,
// which leaves only the operations under test.
class WalletTest : public ::testing::Test {
protected:
    WalletTest() {
        // The handler receives only an id and a number, so the event's name is chosen here by
        // address and captured with it.
        for (auto* ev : {&Eco.Wallet->OnCurrencyChanged, &Eco.Wallet->OnCurrencyGet, &Eco.Wallet->OnCurrencySpend}) {
            const char* name = ev == &Eco.Wallet->OnCurrencyChanged ? "changed"
                               : ev == &Eco.Wallet->OnCurrencyGet   ? "get"
                                                                    : "spend";
            ev->Subscribe([this, name](std::string id, double v) { Log.push_back(std::string(name) + " " + id + " " + std::to_string(v)); });
        }
        Eco.Statistics->OnSoftSpend.Subscribe([this] { Log.push_back("softspend"); });
    }
    GameFixture App{"wallet", SmallDefinitions()};
    EconomyScope Eco{App};
    std::vector<std::string> Log;
};

// Must build exactly the text the subscriptions log. std::to_string prints six decimals, so 10
// becomes "10.000000" and smaller differences do not show.
std::string Line(const char* kind, const char* id, double v) {
    return std::string(kind) + " " + id + " " + std::to_string(v);
}

// Does not use the fixture, because the start amounts and the saved entries have to be in place
// before the economy scope is built.
TEST(WalletStart, CreatesMissingEntriesAtStartAmountAndKeepsSavedOnes) {
    auto defs = SmallDefinitions();
    defs->Currencies->Currencies["Soft"].StartAmount = 60;
    defs->Currencies->Currencies["Hard"].StartAmount = 20;
    GameFixture app("walletstart", defs);
    app.Context->GameData->Currencies.Currencies.emplace("Hard", CurrencyData(3));
    app.Context->GameData->Currencies.Currencies.emplace("Retired", CurrencyData(7));
    EconomyScope eco(app);
    EXPECT_EQ(eco.Wallet->GetValue("Soft"), 60);
    EXPECT_EQ(eco.Wallet->GetValue("Hard"), 3);  // a changed start amount never touches a saved entry
    // Neither saved nor given a start amount here, so it begins at zero.
    EXPECT_EQ(eco.Wallet->GetValue("ManagerUpgrade"), 0);
    EXPECT_EQ(eco.Wallet->GetValue("Retired"), 7);  // no longer defined, still kept
}

// The statistics listened first, so they see each spend before the test does.
TEST_F(WalletTest, EachOperationRaisesItsEventsInOrder) {
    Eco.Wallet->Add("Soft", 0, "cheat");  // nothing gained still reports
    Eco.Wallet->Add("Soft", 10, "resources_sell");
    // Raises only "changed", without the "get" that a normal Add sends.
    Eco.Wallet->AddNoQuestsNotify("Hard", 5, "tutorial");
    EXPECT_TRUE(Eco.Wallet->TrySpend("Soft", 10, "x", "y"));  // the whole balance
    // Skips the balance check that TrySpend makes: 0 - 4 leaves -4.
    Eco.Wallet->Spend("Soft", 4, "x", "y");                    // unchecked: goes below zero
    // Emptying a balance reports the change but is not a spend.
    Eco.Wallet->Clear("Hard");
    // "changed" carries the new balance, while "get" and "spend" carry the amount moved. Spending
    // 10 of 10 therefore logs 0 first and 10 last, with the statistics' event in between.
    EXPECT_EQ((std::vector<std::string>{Line("changed", "Soft", 0), Line("get", "Soft", 0),
                                        Line("changed", "Soft", 10), Line("get", "Soft", 10),
                                        Line("changed", "Hard", 5),
                                        Line("changed", "Soft", 0), "softspend", Line("spend", "Soft", 10),
                                        Line("changed", "Soft", -4), "softspend", Line("spend", "Soft", 4),
                                        Line("changed", "Hard", 0)}),
              Log);
    EXPECT_EQ(Eco.Wallet->GetValue("Soft"), -4);
    EXPECT_EQ(Eco.Statistics->Data().SoftSpend, 14);  // the overspend counts in full
}

TEST_F(WalletTest, RefusedSpendChangesNothing) {
    Eco.Wallet->Add("Soft", 10, "cheat");
    Log.clear();
    struct Case {
        const char* id;
        double amount;
    };
    // Just above the balance, an empty currency, and NaN. NaN compares false with everything, so a
    // check that only asks whether the balance is below the amount would let it through.
    for (Case c : {Case{"Soft", 10.01}, Case{"Hard", 1}, Case{"Soft", std::nan("")}}) {
        EXPECT_FALSE(Eco.Wallet->HaveEnough(c.id, c.amount)) << c.id << " " << c.amount;
        EXPECT_FALSE(Eco.Wallet->TrySpend(c.id, c.amount, "x", "y")) << c.id << " " << c.amount;
    }
    // A price equal to the balance is affordable.
    EXPECT_TRUE(Eco.Wallet->HaveEnough(Definitions::Common::PriceDef{"Soft", 10}));
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Eco.Wallet->GetValue("Soft"), 10);
    EXPECT_EQ(Eco.Statistics->Data().SoftSpend, 0);
}

// A negative or non-finite amount is refused by every operation: today's spend of -5
// would add 5 and an added NaN would poison the balance.
TEST_F(WalletTest, NegativeOrNonFiniteAmountsAreRefused) {
    Eco.Wallet->Add("Soft", 10, "cheat");
    Log.clear();
    for (double amount : {-5.0, -0.5, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(amount);
        EXPECT_FALSE(Eco.Wallet->TrySpend("Soft", amount, "x", "y"));
        // Spend ignores the balance but still refuses a bad amount. The calls here whose result is
        // not checked can show a refusal only through the empty log and the unchanged balance.
        Eco.Wallet->Spend("Soft", amount, "x", "y");
        Eco.Wallet->Add("Soft", amount, "cheat");
        Eco.Wallet->AddNoQuestsNotify("Soft", amount, "cheat");
    }
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Eco.Wallet->GetValue("Soft"), 10);
    EXPECT_EQ(Eco.Statistics->Data().SoftSpend, 0);
}

// SoftSpend is the base for soft rewards, so neither spending other currencies nor clearing Soft
// may raise it.
TEST_F(WalletTest, OnlySoftSpendsCountAsNetWorth) {
    Eco.Wallet->Add("Hard", 50, "cheat");
    Eco.Wallet->Add("ManagerUpgrade", 50, "cheat");
    Eco.Wallet->Add("Soft", 50, "cheat");
    Eco.Wallet->Spend("Hard", 20, "upgrade_craft_level", "upgrade_craft_level");
    Eco.Wallet->Spend("ManagerUpgrade", 20, "manager_upgrade_M1", "managers");
    Eco.Wallet->Clear("Soft");
    EXPECT_EQ(Eco.Statistics->Data().SoftSpend, 0);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "softspend"), 0);
}

TEST_F(WalletTest, UnknownCurrencyIsADataErrorAndCreatesNothing) {
    EXPECT_THROW(Eco.Wallet->Add("Gems", 1, "cheat"), platform::KeyNotFoundException);
    EXPECT_THROW(Eco.Wallet->TrySpend("Gems", 1, "x", "y"), platform::KeyNotFoundException);
    EXPECT_THROW(Eco.Wallet->GetValue("Gems"), platform::KeyNotFoundException);
    // Looked up with count, because operator[] on a map would create the very entry that must not
    // exist.
    EXPECT_EQ(App.Context->GameData->Currencies.Currencies.count("Gems"), 0u);
    EXPECT_TRUE(Log.empty());
}

TEST_F(WalletTest, GainsAndSpendsReachAnalyticsWithPlacementAndItem) {
    Eco.Wallet->Add("Hard", 30, "booster");
    EXPECT_EQ(App.Sent->Last("currencyget", "placement"), "booster");
    // The total is the balance after the operation, sent as text: 30 here, then 30 - 12 = 18 after
    // the spend.
    EXPECT_EQ(App.Sent->Last("currencyget", "total"), "30");
    Eco.Wallet->TrySpend(Definitions::Common::PriceDef{"Hard", 12}, "dynamic_shop_item", "dynamic_shop_item");
    EXPECT_EQ(App.Sent->Last("currencyspend", "item"), "dynamic_shop_item");
    EXPECT_EQ(App.Sent->Last("currencyspend", "value"), "12");
    EXPECT_EQ(App.Sent->Last("currencyspend", "total"), "18");
}

} // namespace
