// The offline income dialog in the running game after two hours away, shot in English and
// Russian for docs/images.
#include <cstdint>

#include <gtest/gtest.h>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/OfflineIncome/OfflineIncomeViewController.h"
#include "Support/OffscreenClientFixture.h"

namespace {

// Prepares a profile with two mines and the tutorial lines finished, then moves a hand-driven
// clock two hours and asks the offline controller to show its dialog for the picture. The clock is
// installed before the client starts, so the start and the later check read the same source.
class OfflineIncomePictureTest : public TestSupport::OffscreenClientFixture {
protected:
    OfflineIncomePictureTest() : OffscreenClientFixture("dravolt_offline_picture_") {}
    std::int64_t ClockMs = 1714568523000;
};

TEST_F(OfflineIncomePictureTest, TwoHoursAway) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    AppSystems::TimeManager::SetDefaultDeviceClock([this] { return ClockMs; });
    StartClient();
    PrepareProfile([] {
        auto points = Get<Game::MiningPointsLogicManager>();
        for (const char* id : {"Mine_01", "Mine_02"})
            if (!points->CheckIsMiningPointUnlocked(id)) points->UnlockMiningPointNoCharge(id);
        auto context = Get<AppSystems::GameContext>();
        for (const auto& [id, line] : context->Defs->HardTutorials->Lines) context->GameData->HardTutorial.LineSavePoints[id] = "Finish";
    });
    ShootInBothLanguages("offline-income.png", [this] {
        // The two hours are added to the current value, so when the action runs again it makes a
        // new absence of the same length. The clock has to move before the check below, which
        // otherwise finds no time away.
        ClockMs += 2LL * 3600 * 1000;
        Get<Game::OfflineIncomeViewController>()->CheckOfflineIncomeAndTryShowDialog();
    });
}

} // namespace
