// The shop in a whole session: the Shop marker over the blocks the rank shows, and the
// dynamic slots refreshing on their fixed grid (a seeded random source) and selling
// once per refresh, for "Hard" or only after a completed ad.
#include <gtest/gtest.h>

#include <string>

#include "AppSystems/Services/UiServices.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/DynamicShopItems/DynamicShopItemsLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/OffersDefinitions.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/RewardedAdDouble.h"
#include "Game/Features/Shop/ShopViewController.h"
#include "Random/Random.h"

using namespace Game;
using namespace Game::Testing;
using Definitions::Shop::DynamicShopItems::DynamicShopItemType;

namespace {

constexpr std::int64_t Hour = 3600000;

class ShopTest : public ::testing::Test {
protected:
    void Load() { App.LoadGame(); }
    void ReachRank(int rank) {
        auto& ranks = App.Get<RanksLogicManager>();
        ranks.Data().Rank = rank;
        ranks.OnRankChanged.Invoke();
    }
    DynamicShopItemsLogicManager& Items() { return App.Get<DynamicShopItemsLogicManager>(); }
    DynamicShopItemsData& Data() { return App.Context->GameData->ShopItemsData; }
    CurrencyLogicManager& Wallet() { return App.Get<CurrencyLogicManager>(); }

    std::shared_ptr<Definitions::DefinitionsHolder> Defs = OffersDefinitions();
    GameFixture App{"shop", Defs};
};

TEST_F(ShopTest, TheMarkerCountsHeldBoostersUntilTheShopOpensAndFreeOrAdOffersAlways) {
    // No ad offer in the grid: only a paid one.
    Defs->Offers->Offers["Ad"].PriceType = Definitions::Offers::OfferPriceType::Currency;
    Defs->Offers->Offers["Ad"].CurrencyPrice = std::make_shared<Definitions::Common::PriceDef>(Definitions::Common::PriceDef{"Hard", 1});
    Load();
    auto* lobby = &App.Get<AppSystems::ILobbyDialogs>();
    auto& shop = App.Get<ShopViewController>();
    EXPECT_FALSE(shop.IsAnyOfferReady());  // the free "Life" is in a block from rank 5

    App.Get<BoostersLogicManager>().AddBooster("Rush", 1);
    EXPECT_TRUE(shop.IsAnyOfferReady());
    lobby->OnLobbyDialogChanged.Invoke(AppSystems::LobbyMenuButtonType::Stock);
    EXPECT_TRUE(shop.IsAnyOfferReady());
    lobby->OnLobbyDialogChanged.Invoke(AppSystems::LobbyMenuButtonType::Shop);
    EXPECT_FALSE(shop.IsAnyOfferReady());

    // The dynamic block never counts, and the blocks after it are still read.
    ReachRank(5);
    EXPECT_TRUE(shop.IsAnyOfferReady());
}

TEST_F(ShopTest, SlotsRefreshOnTheirGridFromTheFirstGeneration) {
    platform::Random::SetShared(std::make_shared<platform::Random>(7));
    Load();
    EXPECT_FALSE(Items().FeatureUnlocked());
    EXPECT_EQ(Data().NextGenerationTimestampMs, 0);
    int refreshed = 0;
    Items().OnSlotsRefreshed.Subscribe([&] { ++refreshed; });
    ReachRank(2);
    EXPECT_TRUE(Items().FeatureUnlocked());
    App.Frames(1);
    ASSERT_EQ(refreshed, 1);
    const std::int64_t generatedAt = Data().NextGenerationTimestampMs - 4 * Hour;
    ASSERT_EQ(Data().Slots.size(), 2u);
    // 30 minutes of the current income of one of the mined resources, valued now.
    auto* raw = dynamic_cast<ProductionResourceRewardData*>(Data().Slots[0].Reward.get());
    ASSERT_NE(raw, nullptr);
    EXPECT_TRUE(raw->ResourceId == "Gold" || raw->ResourceId == "Iron") << raw->ResourceId;
    EXPECT_DOUBLE_EQ(raw->Amount, App.Get<MiningPointsLogicManager>().GetResourceIncomePerSecond(raw->ResourceId) * 30 * 60);
    auto* cards = dynamic_cast<ManagerCardRewardData*>(Data().Slots[1].Reward.get());
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(cards->ManagerId == "Rare_Ship" || cards->ManagerId == "Rare_Prod") << cards->ManagerId;
    EXPECT_EQ(cards->CardsCount, 1);
    EXPECT_NE(App.Store->GetString("Profile").find("Game.ManagerCardRewardData, Game"), std::string::npos);

    // Reopened nine hours later: one refresh at once, the next on the grid at twelve hours.
    App.Restart();
    App.DeviceClockMs = generatedAt + 9 * Hour;
    Load();
    ReachRank(2);
    App.Frames(3);
    EXPECT_EQ(Data().NextGenerationTimestampMs, generatedAt + 12 * Hour);
    App.DeviceClockMs = generatedAt + 12 * Hour - 100;
    App.Frames(1);
    EXPECT_EQ(Data().NextGenerationTimestampMs, generatedAt + 12 * Hour);
}

TEST_F(ShopTest, ASlotSellsOnceForHardOrOnlyAfterACompletedAd) {
    Load();
    ReachRank(2);
    App.Frames(1);
    EXPECT_FALSE(Items().PurchaseItem(1));  // 5 "Hard" for a rare card, none held
    EXPECT_DOUBLE_EQ(Items().GetSlotItemPriceHard(1), 5);
    Wallet().Add("Hard", 8, "test");
    std::vector<int> sold;
    Items().OnItemPurchased.Subscribe([&](int slot) { sold.push_back(slot); });
    EXPECT_TRUE(Items().PurchaseItem(1));
    EXPECT_EQ(Wallet().GetValue("Hard"), 3);
    EXPECT_EQ(App.Context->GameData->Managers.TotalManagerCount, 1);
    EXPECT_FALSE(Items().PurchaseItem(1));
    EXPECT_EQ(Wallet().GetValue("Hard"), 3);

    // The ad slot: nothing without an ad manager, nothing on a failed ad.
    EXPECT_FALSE(Items().PurchaseItem(0));
    RewardedAdScope ads;
    ASSERT_TRUE(Items().PurchaseItem(0));
    EXPECT_FALSE(Items().PurchaseItem(0));  // its ad is showing
    ads.Service->Fail();
    EXPECT_FALSE(Items().CheckIsSlotItemPurchased(0));
    ASSERT_TRUE(Items().PurchaseItem(0));
    ads.Service->Complete();
    EXPECT_TRUE(Items().CheckIsSlotItemPurchased(0));
    EXPECT_EQ(sold, (std::vector<int>{1, 0}));
    EXPECT_EQ(App.Sent->Last("rv_finish", "placement"), "dynamic_shop_item");

    // Sold slots stay sold across a restart, until the next refresh.
    App.Restart();
    Load();
    ReachRank(2);
    App.Frames(1);
    EXPECT_TRUE(Items().CheckIsSlotItemPurchased(0));
    EXPECT_TRUE(Items().CheckIsSlotItemPurchased(1));
    App.DeviceClockMs = Data().NextGenerationTimestampMs;
    App.Frames(1);
    EXPECT_FALSE(Items().CheckIsSlotItemPurchased(1));
    EXPECT_THROW(Items().PurchaseItem(2), platform::ArgumentOutOfRangeException);
}

} // namespace
