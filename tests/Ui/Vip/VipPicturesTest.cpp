// The VIP offer's two dialogs in the running game, in English and Russian (vip-offer.png,
// kept in docs/images).
#include <gtest/gtest.h>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Support/OffscreenClientFixture.h"
#include "Ui/Shop/ShopFixture.h"
#include "Ui/Vip/VipViews.h"

namespace {

class VipPicturesTest : public TestSupport::OffscreenClientFixture {
protected:
    VipPicturesTest() : OffscreenClientFixture("dravolt_vip_pictures_") {}
};

TEST_F(VipPicturesTest, TheSoftAndTheBoosterOffer) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    // Filled from inside the second callback, one frame for each language, while the soft offer's
    // frames are returned by ShootInBothLanguages.
    platform::CapturedFrame boosters[2];
    size_t language = 0;
    const auto softs = ShootInBothLanguages(
        "vip-soft.png",
        [&] {
            ShopTesting::FinishTutorials();
            Ui::ShowVipOffer(ShopTesting::Get<AppSystems::ViewBuilderManager>(), "VipOffer_Soft");
        },
        [&](size_t i) {
            language = i;
            // Stays null when no such view is on the dialog layer, which the ASSERT below catches.
            Ui::DialogVipOffer* soft = nullptr;
            ShopTesting::Get<AppSystems::ViewBuilderManager>().TryGetViewOfType(std::string(Core::Client::Ui::UiLayers::Dialog), soft);
            ASSERT_NE(soft, nullptr);
            EXPECT_FALSE(soft->_labelReward->text().empty());
            // The soft offer is closed and given frames to go away first, so that it is not in the
            // booster's picture.
            soft->HandleCloseClicked();
            Player->Frames(30);
            Ui::ShowVipBoosterOffer(ShopTesting::Get<AppSystems::ViewBuilderManager>(), "VipOffer_Booster");
            WaitForShow();
            boosters[i] = Shoot();
        });
    (void)language;
    // Each language gives a pair, soft beside booster, and the two pairs are joined into one row
    // of four.
    Write(SideBySide(SideBySide(softs[0], boosters[0]), SideBySide(softs[1], boosters[1])), "vip-offer.png");
}

} // namespace
