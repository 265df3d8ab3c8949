// The stock dialog in the whole client, by taps: a row picked, the share set on the slider,
// sold, and the wallet checked; the sell amounts by slider position, the tabs' locks, and a
// refused sale that flies no coins.
#include <string>

#include <gtest/gtest.h>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Backend/HeadlessBackend.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesMarketLogicManager.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "App/Time.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/CoreDialogs/DialogStock.h"
#include "Ui/Effects/DialogOverlayEffects.h"
#include "Ui/Tools/ScientificNotation.h"
#include "Ui/Lobby/LobbyOverlays.h"
#include "Ui/Widgets/CommonWidgets.h"

namespace {

using AppSystems::DependencyScope;
using AppSystems::LobbyMenuButtonType;
using Type = Definitions::Resources::ProductionResourceType;

// Sells stock through the dialog and compares the wallet, the stored resource and the number of
// flying effects before and after. SetUp loads the client, unlocks a mine and stops the game's
// time scale, so the stock changes only when a test changes it. SetStock fixes the amount,
// OpenByTap opens the dialog from the lobby, and the sell amount then follows from the stock and
// the slider's share. That share is also kept in the profile, which links one pick to the next.
class StockDialogTest : public TestSupport::HeadlessClientFixture {
protected:
    StockDialogTest() : HeadlessClientFixture("dravolt_stock_dialog_") {}
    void SetUp() override {
        HeadlessClientFixture::SetUp();
        Start();
        RunUntilLoaded(Backend, 900);
        Player.Frames(60);
        Get<Game::MiningPointsLogicManager>().UnlockMiningPointNoCharge("Mine_01");
        platform::Time::SetTimeScale(0);  // the mine's deliveries would change the stock under the test
        Player.Frames();
    }
    template <class T>
    static T& Get() {
        return *DependencyScope::Game()->Resolve<T>();
    }
    static glm::vec2 At(const platform::Transform& t) { return TestSupport::PlayerInput::CentreOf(t); }
    Ui::DialogStock* OpenByTap() {
        // The dialog is opened by its lobby button as a player would, so the button's place and
        // its click handling are tested too. The frames after the tap give the dialog time to
        // open.
        Player.Tap(At(Get<Game::GameScreensController>().GetLobbyButton(LobbyMenuButtonType::Stock)->ButtonUiRect()->transform()));
        Player.Frames(90);
        return dynamic_cast<Ui::DialogStock*>(Get<Game::LobbyDialogsController>().CurrentDialog());
    }
    static void SetStock(double amount) {
        auto& stock = Get<Game::ProductionResourcesLogicManager>();
        // Cleared first because Add puts its amount on top of what is there; without it the rows
        // of a test would add up.
        stock.Clear("Resource_1");
        stock.Add("Resource_1", amount);
    }

    platform::HeadlessBackend Backend;
    // Takes Backend by its constructor, so Backend has to be declared first.
    TestSupport::PlayerInput Player{Backend};
};

TEST_F(StockDialogTest, ThePlayerPicksARowSellsItAllAndTheWalletGainsItsPrice) {
    SetStock(7);
    auto* stock = OpenByTap();
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->TabState(), Type::Raw);
    EXPECT_FALSE(stock->_pivotPanelSell->activeSelf()) << "nothing is picked when it opens";
    ASSERT_NE(stock->FirstResourceWidget(), nullptr);
    EXPECT_EQ(stock->FirstResourceWidget()->ResourceId(), "Resource_1");
    Player.Tap(At(stock->FirstResourceWidget()->transform()));
    Player.Frames(30);
    ASSERT_TRUE(stock->_pivotPanelSell->activeSelf());
    EXPECT_TRUE(stock->FirstResourceWidget()->Selected());
    // A new profile offers the whole stock.
    EXPECT_DOUBLE_EQ(stock->AmountToSell(), 7);
    auto& wallet = Get<Game::CurrencyLogicManager>();
    const double soft = wallet.GetValue("Soft");
    // The price is read from the market logic instead of written here, so the test holds when the
    // definitions change.
    const double price = Get<Game::ProductionResourcesMarketLogicManager>().GetResourceSellPrice("Resource_1");
    // Counted before the tap, because other effects may already be on the overlay; only the growth
    // shows that the sale sent coins.
    const size_t effects = Get<Game::GameScreensController>().OverlayEffects()->InnerViews().size();
    Player.Tap(At(stock->WidgetButtonSell()->transform()));
    Player.Frames(10);
    EXPECT_DOUBLE_EQ(wallet.GetValue("Soft"), soft + 7 * price);
    EXPECT_DOUBLE_EQ(Get<Game::ProductionResourcesLogicManager>().GetValue("Resource_1"), 0);
    EXPECT_GT(Get<Game::GameScreensController>().OverlayEffects()->InnerViews().size(), effects) << "the coins fly";
    // Nothing left: the amount reads 0 and a second tap sells nothing.
    EXPECT_DOUBLE_EQ(stock->AmountToSell(), 0);
    // The stock is now 0, so this tap must leave the wallet at the figure reached by the first
    // sale.
    Player.Tap(At(stock->WidgetButtonSell()->transform()));
    Player.Frames(10);
    EXPECT_DOUBLE_EQ(wallet.GetValue("Soft"), soft + 7 * price);
}

TEST_F(StockDialogTest, TheSliderSetsTheAmountByFloorAndIsKeptForTheNextPick) {
    struct Row {
        double stock;
        float share;
        double amount;
    };
    // The amount is the stock times the share, rounded down: 7 at 0.5 is 3.5 and gives 3, 10 at
    // 0.25 is 2.5 and gives 2, and 1 at 0.99 gives 0. Shares of 0 and 1 give nothing and the whole
    // stock.
    const Row rows[] = {{7, 0.5f, 3}, {7, 0.0f, 0}, {7, 1.0f, 7}, {10, 0.25f, 2}, {1, 0.99f, 0}};
    auto* stock = OpenByTap();
    ASSERT_NE(stock, nullptr);
    const double price = Get<Game::ProductionResourcesMarketLogicManager>().GetResourceSellPrice("Resource_1");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.share);
        SetStock(row.stock);
        stock->SwitchResourceId("Resource_1");
        // Set after the pick, since picking a resource offers the last share used and would
        // replace a value set earlier.
        stock->SellSlider()->SetValue(row.share);
        EXPECT_DOUBLE_EQ(stock->AmountToSell(), row.amount);
        EXPECT_EQ(stock->_labelResourcesToSellAmount->text(), Ui::Tools::ScientificNotation::ShowResourcePossession(row.amount));
        EXPECT_EQ(stock->_labelResourcesToSellIncome->text(), Ui::Tools::ScientificNotation::ShowPossession(row.amount * price));
        // An amount of 0 turns the button off, even when the slider isn't at 0, as in the row with
        // a stock of 1.
        EXPECT_EQ(stock->WidgetButtonSell()->Interactable(), row.amount > 0);
        // The share is saved, not the amount, so it can be applied to another stock; it is kept
        // even when the amount comes to 0.
        EXPECT_FLOAT_EQ(Get<AppSystems::GameContext>().GameData->ProductionResources.LastUsedSellResourcesPercentage, row.share);
    }
    // The stock grows while picked: the amount follows it.
    SetStock(20);
    stock->SellSlider()->SetValue(0.5f);
    // Half of 20 is 10; with 10 more in stock, half of 30 is 15. The slider isn't touched in
    // between, so the panel has to follow the stock by itself.
    Get<Game::ProductionResourcesLogicManager>().Add("Resource_1", 10);
    EXPECT_DOUBLE_EQ(stock->AmountToSell(), 15);
    // Picked again, the last share is offered.
    stock->SwitchResourceId("");
    // The empty id before this drops the pick, so this call is a real new pick and not a repeat of
    // the current one.
    stock->SwitchResourceId("Resource_1");
    EXPECT_FLOAT_EQ(stock->SellSlider()->value(), 0.5f);
}

TEST_F(StockDialogTest, ARefusedSaleFliesNoCoins) {
    SetStock(7);
    auto* stock = OpenByTap();
    ASSERT_NE(stock, nullptr);
    Player.Tap(At(stock->FirstResourceWidget()->transform()));
    Player.Frames(30);
    ASSERT_DOUBLE_EQ(stock->AmountToSell(), 7);
    // The stock falls below the amount without a word to the dialog.
    Get<AppSystems::GameContext>().GameData->ProductionResources.Resources["Resource_1"].Value = 2;
    // The dialog last offered 7 while the profile now holds 2, so the tap asks for more than there
    // is. Wallet and effects are noted after the change and before the tap, which leaves the sale
    // as the only thing compared.
    const double soft = Get<Game::CurrencyLogicManager>().GetValue("Soft");
    const size_t effects = Get<Game::GameScreensController>().OverlayEffects()->InnerViews().size();
    Player.Tap(At(stock->WidgetButtonSell()->transform()));
    Player.Frames(10);
    EXPECT_DOUBLE_EQ(Get<Game::CurrencyLogicManager>().GetValue("Soft"), soft);
    EXPECT_EQ(Get<Game::GameScreensController>().OverlayEffects()->InnerViews().size(), effects) << "coins flew for a refused sale";
    // The share is still the whole stock, so after the refusal the amount is 2.
    EXPECT_DOUBLE_EQ(stock->AmountToSell(), 2) << "the panel reads the stock again";
}

TEST_F(StockDialogTest, LockedTabsWarnAndStayClosedAndTheDialogReopensOnRaw) {
    auto* stock = OpenByTap();
    ASSERT_NE(stock, nullptr);
    for (Type type : {Type::Material, Type::Product}) {
        ASSERT_NE(stock->TabButton(type)->_goIconLocked, nullptr);
        EXPECT_TRUE(stock->TabButton(type)->_goIconLocked->activeSelf());
        // The tap goes to the tab itself, and the state must still be Raw some frames later, so a
        // late switch would be caught as well.
        Player.Tap(At(stock->TabButton(type)->transform()));
        Player.Frames(5);
        EXPECT_EQ(stock->TabState(), Type::Raw);
    }
    EXPECT_TRUE(stock->TabButton(Type::Raw)->State());
}

} // namespace
