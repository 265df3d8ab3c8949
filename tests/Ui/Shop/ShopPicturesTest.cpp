// The shop in the running game at rank 6, its top and its bottom, in English and Russian
// (shop.png, kept in docs/images).
#include <cstring>

#include <gtest/gtest.h>

#include "Game/Features/DynamicShopItems/DynamicShopItemsLogicManager.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "ShopFixture.h"
#include "Support/OffscreenClientFixture.h"

namespace {

class ShopPicturesTest : public TestSupport::OffscreenClientFixture {
protected:
    ShopPicturesTest() : OffscreenClientFixture("dravolt_shop_pictures_") {}
};

TEST_F(ShopPicturesTest, TheShopAtRankSixFromTopToBottom) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    Ui::DialogShop* shop = nullptr;
    // The helper returns only the shots of the top; the second callback fills these, under the
    // same language index.
    platform::CapturedFrame bottoms[2];
    size_t language = 0;
    const auto tops = ShootInBothLanguages(
        "shop-top.png",
        [&] {
            // Tutorials and rank are set before the shop opens, so its blocks are those of rank 6.
            ShopTesting::FinishTutorials();
            ShopTesting::SetRank(6);
            Player->Frames(30);
            ShopTesting::Get<Game::LobbyDialogsController>().ProcessShopClickLobby();
            shop = ShopTesting::OpenShop();
            // A failed ASSERT leaves only this lambda, not the test, hence the second check after
            // the shots.
            ASSERT_NE(shop, nullptr);
        },
        [&](size_t i) {
            language = i;
            // Zero is the bottom end of the list. The wait stands between the scroll and the shot.
            shop->_scrollRectShopBlocks->SetVerticalNormalizedPosition(0.0f);
            WaitForShow();
            bottoms[i] = Shoot();
        });
    (void)language;
    ASSERT_NE(shop, nullptr);
    // Two by two: a column for each language, the tops in one row and the bottoms in the other.
    Write(Stacked(SideBySide(tops[0], tops[1]), SideBySide(bottoms[0], bottoms[1])), "shop.png");
}

} // namespace
