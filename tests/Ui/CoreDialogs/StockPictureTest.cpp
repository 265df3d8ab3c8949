// The stock dialog in the running game with a row picked and the sell panel open, shot in
// English and Russian for docs/images.
#include <gtest/gtest.h>

#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Support/OffscreenClientFixture.h"
#include "Ui/CoreDialogs/DialogStock.h"

namespace {

// Fills a profile with three unlocked mines and three resources in different amounts, then opens
// the stock dialog and picks a row so that the sell panel is in the picture. The pick is made in
// code rather than by a tap, as part of the action that opens the dialog, and the check on each
// shot confirms that the panel is shown.
class StockPictureTest : public TestSupport::OffscreenClientFixture {
protected:
    StockPictureTest() : OffscreenClientFixture("dravolt_stock_picture_") {}
};

TEST_F(StockPictureTest, ARowPickedAndTheSellPanel) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    StartClient();
    PrepareProfile([] {
        auto points = Get<Game::MiningPointsLogicManager>();
        // Mines that are already unlocked are skipped, so the list may name one the profile starts
        // with.
        for (const char* id : {"Mine_01", "Mine_02", "Mine_04"})
            if (!points->CheckIsMiningPointUnlocked(id)) points->UnlockMiningPointNoCharge(id);
        auto stock = Get<Game::ProductionResourcesLogicManager>();
        stock->Add("Resource_1", 1250);
        stock->Add("Resource_2", 340);
        stock->Add("Resource_3", 18);
    });
    ShootInBothLanguages(
        "stock.png",
        [] {
            Get<Game::LobbyDialogsController>()->ProcessStockClickLobby();
            auto* stock = dynamic_cast<Ui::DialogStock*>(Get<Game::LobbyDialogsController>()->CurrentDialog());
            // ASSERT leaves this lambda only; it stops the pick on a null dialog, and the check
            // below then fails on its own.
            ASSERT_NE(stock, nullptr);
            stock->SwitchResourceId("Resource_2");
        },
        [](size_t) {
            auto* stock = dynamic_cast<Ui::DialogStock*>(Get<Game::LobbyDialogsController>()->CurrentDialog());
            ASSERT_NE(stock, nullptr);
            EXPECT_TRUE(stock->_pivotPanelSell->activeSelf());
        });
}

} // namespace
