// Double production in the running game, in English and in Russian (double-production.png,
// a row per language): the lobby with the header's income-x2 button running, and its popup
// with 90 of the 240 minutes left, the points up to 90 minutes available.
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "AppSystems/Services/TutorialServices.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Game/Features/DoubleProduction/DoubleProductionLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Support/OffscreenClientFixture.h"
#include "Support/TutorialTaps.h"
#include "Ui/DoubleProduction/DoubleProductionViewBuilder.h"
#include "Ui/DoubleProduction/DoubleProductionViews.h"
#include "Ui/Lobby/LobbyOverlays.h"

namespace {

class DoubleProductionPictureTest : public TestSupport::OffscreenClientFixture {
protected:
    DoubleProductionPictureTest() : OffscreenClientFixture("dravolt_double_production_picture_") {}
};

TEST_F(DoubleProductionPictureTest, TheHeaderButtonAndThePopupWithTheirPoints) {
    // Without a window there is nothing to draw into, so the test is skipped before the client
    // starts.
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    std::vector<platform::CapturedFrame> rows;
    for (const char* language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        // Only the first pass starts the client, raises the rank and taps the tutorial away. The
        // second pass relies on that progress and changes the language alone.
        if (rows.empty()) {
            StartClient(language);
            auto& ranks = *Get<Game::RanksLogicManager>();
            ranks.Data().Rank = 5;
            // Writing the rank does not raise the event by itself, so it is invoked by hand to let
            // the feature unlock.
            ranks.OnRankChanged.Invoke();
            Player->Frames(90);
            ASSERT_TRUE(Get<Game::DoubleProductionLogicManager>()->IsUnlocked());
            // Past the unlock's tutorial: its speech waits for a tap.
            ASSERT_TRUE(TestSupport::TapThroughTutorial(*Player));
        } else {
            SwitchLanguage(language);
        }
        auto& data = Get<AppSystems::GameContext>()->GameData->DoubleProduction;
        // The extra 30 seconds keep the time left above 90 minutes while the frames below run;
        // without them the 90-minute point could drop out of reach before the picture is taken.
        data.DoubleProductionEndsTimestampMs = Get<AppSystems::GameContext>()->TimeManager->TimestampMs() + 90 * 60000 + 30000;
        ASSERT_TRUE(Get<AppSystems::SaveTriggerManager>()->SaveData());
        Player->Frames(60);
        // Taken before the popup opens, so the lobby and its header button are not covered.
        const platform::CapturedFrame lobby = Shoot();
        auto* popup = Ui::ShowDoubleProduction(*Get<AppSystems::ViewBuilderManager>());
        WaitForShow();
        EXPECT_EQ(popup->RewardWidgets()[1]->transform().localScale().x, 1.0f); // 90 minutes
        // The next point lies beyond the 90 minutes left and is drawn at the reduced scale.
        EXPECT_EQ(popup->RewardWidgets()[2]->transform().localScale().x, Ui::WidgetDoubleProductionReward::UnavailableScale);
        rows.push_back(SideBySide(lobby, Shoot()));
        // Closed and waited out so that the next language's lobby picture shows no popup.
        Get<AppSystems::ViewBuilderManager>()->CloseDialog(popup);
        WaitForShow();
    }
    ASSERT_EQ(rows.size(), 2u);
    Write(Stacked(rows[0], rows[1]), "double-production.png");
}

} // namespace
