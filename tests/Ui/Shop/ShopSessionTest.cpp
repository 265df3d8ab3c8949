// The shop in the whole client: its blocks by rank and readiness, a booster bought and used
// by taps, the starter pack taken once and gone at once, the dynamic items' states, and the
// quest assistant's scroll to a booster.
#include <gtest/gtest.h>

#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/DynamicShopItems/DynamicShopItemsLogicManager.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Gui/Controls.h"
#include "ShopFixture.h"
#include "Tween/Tween.h"
#include "Ui/Boosters/WidgetBooster.h"
#include "Ui/Offers/OfferViews.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"
#include "Ui/Widgets/WidgetOfferButton.h"

namespace {

using namespace ShopTesting;

class ShopSessionTest : public ShopClientFixture {};

template <class T>
T* BlockOf(const Ui::DialogShop& shop) {
    for (platform::Transform* child : shop._containerShopBlocks->children())
        if (auto* block = child->gameObject().GetComponent<T>(); block && child->gameObject().activeSelf()) return block;
    return nullptr;
}

TEST_F(ShopSessionTest, TheBlocksFollowTheRankAndTheOffersThatAreReady) {
    StartAt(3);
    struct Row {
        const char* name;
        int rank;
        std::vector<std::string> blocks;
    };
    // The starter pack and the time skips come at rank 3, the dynamic items and the
    // contracts at 4, the offline income and the double income offers at 5 and 6.
    const std::vector<Row> rows = {
        {"rank 3", 3, {"Starter_Pack", "Boosters", "TimeSkipBoosters", "LootBoxes", "HardPacks", "NoAds"}},
        {"rank 4", 4, {"Starter_Pack", "Boosters", "TimeSkipBoosters", "DynamicItems", "LootBoxes", "ManagerCurrencyPacks", "HardPacks", "NoAds"}},
        {"rank 6", 6,
         {"Starter_Pack", "Boosters", "TimeSkipBoosters", "DynamicItems", "LootBoxes", "ManagerCurrencyPacks", "HardPacks", "DoubleIncome",
          "OfflineIncome", "NoAds"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetRank(row.rank);
        Settle();
        auto* shop = TapShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(Blocks(*shop), row.blocks);
        // Closed by its cross: every block back in its pool.
        Player.Tap(ClosePoint(*shop));
        Settle();
        EXPECT_FALSE(shop->IsInited());
        EXPECT_EQ(OpenShop(), nullptr);
    }
}

TEST_F(ShopSessionTest, ABoosterIsUsedFromTheStockByATapAndThenShowsItsPrice) {
    StartAt(3);
    auto& boosters = Get<Game::BoostersLogicManager>();
    auto& wallet = Get<Game::CurrencyLogicManager>();
    boosters.AddBooster("SoftBonus", 1);
    // The booster pays a share of what was spent.
    wallet.Add("Soft", 5000, "test");
    wallet.Spend("Soft", 5000, "test", "test");
    auto* shop = TapShop();
    ASSERT_NE(shop, nullptr);
    Ui::WidgetBooster* row = nullptr;
    ASSERT_TRUE(shop->BoostersBlock()->TryGetBoosterWidget("SoftBonus", row));
    EXPECT_EQ(row->_widgetButtonActivate->Config().ContentConfigLower->Label, "(1)");
    EXPECT_TRUE(row->_widgetButtonActivate->Config().Marker);
    const double before = wallet.GetValue("Soft");
    const auto& bonus = dynamic_cast<const Definitions::Boosters::BoosterBonusDef::SoftBoosterBonusDef&>(
        *Get<AppSystems::GameContext>().Defs->Boosters->Boosters.at("SoftBonus").Bonus);
    const double pays = boosters.GetSoftBoosterReward(bonus);
    ASSERT_GT(pays, 0.0);
    TapInShop(*shop, row->_widgetButtonActivate->transform());
    EXPECT_EQ(boosters.GetBoostersCount("SoftBonus"), 0);
    EXPECT_NEAR(wallet.GetValue("Soft"), before + pays, 1e-6 * pays);
    // None held: the row shows the price, without the marker.
    const auto& price = row->_widgetButtonActivate->Config().ContentConfigLower->Price;
    ASSERT_TRUE(price.has_value());
    EXPECT_EQ(price->CurrencyId, Get<AppSystems::GameContext>().Defs->Boosters->Boosters.at("SoftBonus").Price.CurrencyId);
    EXPECT_FALSE(row->_widgetButtonActivate->Config().Marker);
}

TEST_F(ShopSessionTest, TheQuestAssistantGetsABoostersButtonWithTheShopScrolledToItsBlockOrNullAndNoScroll) {
    StartAt(3);
    auto* shop = TapShop();
    ASSERT_NE(shop, nullptr);
    auto* scroll = shop->_scrollRectShopBlocks;
    const float top = scroll->verticalNormalizedPosition();
    // Neither booster block holds it: null, and the list stays.
    EXPECT_EQ(shop->GetUseBoosterButtonAndScrollToBooster("Nope"), nullptr);
    EXPECT_FALSE(platform::tween::Tweens::IsTweening(shop));
    Ui::WidgetTimeSkipBooster* card = nullptr;
    ASSERT_TRUE(shop->TimeSkipBoostersBlock()->TryGetBoosterWidget("TimeSkip_24", card));
    EXPECT_EQ(shop->GetUseBoosterButtonAndScrollToBooster("TimeSkip_24"), card->_widgetButtonActivate);
    Player.Frames(40); // the half-second scroll
    EXPECT_FALSE(platform::tween::Tweens::IsTweening(shop));
    EXPECT_LT(scroll->verticalNormalizedPosition(), top - 0.05f);
    Ui::WidgetBooster* row = nullptr;
    ASSERT_TRUE(shop->BoostersBlock()->TryGetBoosterWidget("MiningPointStats", row));
    EXPECT_EQ(shop->GetUseBoosterButtonAndScrollToBooster("MiningPointStats"), row->_widgetButtonActivate);
    // The tutorial finds that booster's button under its id.
    auto& tutorial = Get<AppSystems::HardTutorialAggregator>();
    EXPECT_TRUE(tutorial.HasBindingId(Ui::WidgetBooster::TutorialTargetMiningPointStats));
    Player.Tap(ClosePoint(*shop));
    Settle();
    EXPECT_FALSE(tutorial.HasBindingId(Ui::WidgetBooster::TutorialTargetMiningPointStats));
}

TEST_F(ShopSessionTest, TheStarterPackIsTakenOnceForItsPriceAndItsBlockHidesAtOnce) {
    StartAt(3);
    auto& offers = Get<Game::OffersLogicManager>();
    auto& wallet = Get<Game::CurrencyLogicManager>();
    auto& boosters = Get<Game::BoostersLogicManager>();
    ASSERT_TRUE(offers.IsOneTimeOfferReady("Starter_Pack"));
    const auto& price = *offers.GetOffer("Starter_Pack").Def().CurrencyPrice;
    wallet.Add(price.CurrencyId, price.Amount * 1.5, "test");
    const double held = wallet.GetValue(price.CurrencyId);
    const int speedUps = boosters.GetBoostersCount("MiningSpeedUp");
    auto* shop = TapShop();
    ASSERT_NE(shop, nullptr);
    auto* pack = BlockOf<Ui::WidgetOfferStarterPackShopBlock>(*shop);
    ASSERT_NE(pack, nullptr);
    // Its background opens the composite dialog with a slot per reward; the cross takes nothing.
    TapInShop(*shop, pack->_widgetsInnerShopOfferView.front()->transform());
    Ui::DialogOfferStarterPack* dialog = nullptr;
    ASSERT_TRUE(Get<AppSystems::ViewBuilderManager>().TryGetViewOfType(std::string(Core::Client::Ui::UiLayers::Dialog), dialog));
    EXPECT_EQ(dialog->OfferId(), "Starter_Pack");
    for (auto* slot : dialog->_widgetsInnerShopOfferView) EXPECT_FALSE(slot->_label->text().empty());
    Player.Tap(Centre(dialog->_widgetCloseButton->transform()));
    Settle();
    EXPECT_FALSE(dialog->IsInited());
    EXPECT_EQ(wallet.GetValue(price.CurrencyId), held);

    // Two quick taps on the block's claim button: charged and granted once, the block gone.
    const glm::vec2 claim = Centre(pack->_widgetClaimButton->_widgetButton->transform());
    Player.Tap(claim);
    Player.Tap(claim);
    Settle();
    // The pack's loot box adds rewards of its own, so the take is counted on the offer.
    EXPECT_EQ(offers.GetOffer("Starter_Pack").Data().Purchase.PurchasesAmount, 1);
    EXPECT_LT(wallet.GetValue(price.CurrencyId), held);
    EXPECT_GE(boosters.GetBoostersCount("MiningSpeedUp"), speedUps + 3);
    EXPECT_FALSE(pack->gameObject().activeSelf());
    Player.Tap(ClosePoint(*shop));
    Settle();
    shop = TapShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(BlockOf<Ui::WidgetOfferStarterPackShopBlock>(*shop), nullptr);
}

TEST_F(ShopSessionTest, ADynamicSlotSellsForHardOrAnAdAndOnceSoldCountsDownToTheNextGeneration) {
    StartAt(4);
    auto& items = Get<Game::DynamicShopItemsLogicManager>();
    ASSERT_TRUE(items.FeatureUnlocked());
    auto& wallet = Get<Game::CurrencyLogicManager>();
    auto* shop = TapShop();
    ASSERT_NE(shop, nullptr);
    auto* block = BlockOf<Ui::WidgetDynamicItemsShopBlock>(*shop);
    ASSERT_NE(block, nullptr);
    std::vector<Ui::WidgetDynamicShopItem*> slots;
    for (platform::Transform* child : block->_containerItemsWidgets->children())
        slots.push_back(child->gameObject().GetComponent<Ui::WidgetDynamicShopItem>());
    const auto& defs = Get<AppSystems::GameContext>().Defs->Shop->DynamicShopItems.Slots;
    ASSERT_EQ(slots.size(), defs.size());
    Ui::WidgetDynamicShopItem* forHard = nullptr;
    for (size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        // An ad slot shows only its ad buttons; another only its "Hard" price.
        EXPECT_EQ(slots[i]->_widgetAdsButtons->gameObject().activeSelf(), defs[i].ForAds);
        EXPECT_EQ(slots[i]->_widgetButtonPurchase->gameObject().activeSelf(), !defs[i].ForAds);
        EXPECT_FALSE(slots[i]->_widgetTimer->gameObject().activeSelf());
        if (!defs[i].ForAds && !forHard) forHard = slots[i];
    }
    ASSERT_NE(forHard, nullptr);
    const double price = items.GetSlotItemPriceHard(forHard->SlotIndex());
    EXPECT_EQ(forHard->_widgetButtonPurchase->Config().ContentConfigLower->Price->Amount, price);
    wallet.Add("Hard", price, "test");
    const double held = wallet.GetValue("Hard");
    TapInShop(*shop, forHard->_widgetButtonPurchase->transform());
    EXPECT_EQ(wallet.GetValue("Hard"), held - price);
    EXPECT_TRUE(items.CheckIsSlotItemPurchased(forHard->SlotIndex()));
    EXPECT_FALSE(forHard->_goItemContent->activeSelf());
    EXPECT_TRUE(forHard->_widgetTimer->gameObject().activeSelf());
    EXPECT_FALSE(forHard->_widgetTimer->Label()->text().empty());
}

} // namespace
