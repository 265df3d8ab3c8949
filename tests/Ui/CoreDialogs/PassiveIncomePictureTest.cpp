// The gold mine's dialog in the running game, shot in English and Russian for docs/images.
#include <gtest/gtest.h>

#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Support/OffscreenClientFixture.h"
#include "Ui/CoreDialogs/DialogPassiveIncome.h"

namespace {

// Unlocks the passive income in the profile, opens the gold mine's dialog through the lobby
// controller and shoots it in both languages. The unlock is part of the profile preparation, so it
// is in place before the click.
class PassiveIncomePictureTest : public TestSupport::OffscreenClientFixture {
protected:
    PassiveIncomePictureTest() : OffscreenClientFixture("dravolt_passive_picture_") {}
};

TEST_F(PassiveIncomePictureTest, TheGoldMine) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    StartClient();
    PrepareProfile([] { Get<Game::UpgradesLogicManager>()->UnlockUpgradeNoCharge("UnlockPassiveIncome"); });
    ShootInBothLanguages("passive-income.png", [] { Get<Game::LobbyDialogsController>()->ProcessPassiveIncomeClick(); },
                         [](size_t) {
                             // The cast is null for a missing or different dialog, so a picture of
                             // the wrong screen fails the test.
                             EXPECT_NE(dynamic_cast<Ui::DialogPassiveIncome*>(Get<Game::LobbyDialogsController>()->CurrentDialog()), nullptr);
                         });
}

} // namespace
