// The cleaning views in the running game, in English and in Russian: the point popup in
// its four states (cleaning-point.png: a row per language) and the factory with its robot
// places (cleaning-factory.png).
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Game/Features/Cleaning/CleaningLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameView/Cleaning/CleaningPointsViewController.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Gui/Graphic.h"
#include "Support/OffscreenClientFixture.h"
#include "Support/TutorialTaps.h"
#include "Ui/Cleaning/CleaningDialogs.h"
#include "Ui/Cleaning/CleaningViewBuilder.h"

namespace {

using Game::CleaningPointState;

class CleaningPicturesTest : public TestSupport::OffscreenClientFixture {
protected:
    CleaningPicturesTest() : OffscreenClientFixture("dravolt_cleaning_pictures_") {}

    static Game::CleaningLogicManager& Logic() { return *Get<Game::CleaningLogicManager>(); }
    static Game::CleaningData& Data() { return Get<AppSystems::GameContext>()->GameData->Cleaning; }
    static int FirstDirty() {
        for (const auto& [index, point] : Data().CleaningPoints)
            if (point.State == CleaningPointState::Dirty) return index;
        return -1;
    }
    // The client in `language` at the cleaning rank, with a dirty point.
    void StartIn(const char* language) {
        StartClient(language);
        auto& ranks = *Get<Game::RanksLogicManager>();
        ranks.Data().Rank = 7;
        ranks.OnRankChanged.Invoke();
        Player->Frames(90);
        // The rank also unlocks double production, whose tutorial line waits for a tap.
        ASSERT_TRUE(TestSupport::TapThroughTutorial(*Player));
    }
    platform::CapturedFrame ShootPoint(int point) {
        auto* dialog = Ui::ShowCleaningPoint(*Get<AppSystems::ViewBuilderManager>(), point, [](int) {}, [](int) {}, [] {});
        WaitForShow();
        platform::CapturedFrame frame = Shoot();
        Get<AppSystems::ViewBuilderManager>()->CloseDialog(dialog);
        WaitForShow(0.5f);
        return frame;
    }
};

TEST_F(CleaningPicturesTest, ThePointPopupInItsFourStatesAndTheFactory) {
    if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
    // Each state is shot in one language, then in the other after the restart into it (the
    // profile keeps the state), so that the two rows show the same point.
    platform::CapturedFrame shots[2][4], factories[2];
    size_t language = 0;
    const char* names[] = {"English", "Russian"};
    StartIn(names[language]);
    const int point = FirstDirty();
    ASSERT_GE(point, 0);
    const auto inBoth = [&](int state) {
        shots[language][state] = ShootPoint(point);
        ASSERT_TRUE(Get<AppSystems::SaveTriggerManager>()->SaveData());
        language = 1 - language;
        SwitchLanguage(names[language]);
        shots[language][state] = ShootPoint(point);
    };
    inBoth(0);
    Get<Game::UpgradesLogicManager>()->UnlockUpgradeNoCharge("UnlockUnit_CleaningFactory");
    Player->Frames(30);
    inBoth(1);
    ASSERT_TRUE(Logic().SendBot(Logic().GetAvailableBotIndex(), point));
    Player->Frames(60 * 20); // a third of the way
    inBoth(2);
    Data().CleaningPoints[point].State = CleaningPointState::WaitingForReward;
    Data().CleaningBots[0].State = Game::CleaningBotState::WaitingForReward;
    Logic().CleaningPointStateUpdated.Invoke(point);
    inBoth(3);

    for (int i = 0; i < 2; ++i) {
        Get<Game::CleaningPointsViewController>()->OnCleaningFactoryClicked.Invoke();
        WaitForShow();
        auto* factory = dynamic_cast<Ui::DialogCleaningFactory*>(Get<Game::LobbyDialogsController>()->CurrentDialog());
        ASSERT_NE(factory, nullptr);
        EXPECT_EQ(factory->Places()[0]->State(), Ui::WidgetCleaningBot::CleaningBotViewState::WaitingForReward);
        EXPECT_EQ(factory->Places()[3]->State(), Ui::WidgetCleaningBot::CleaningBotViewState::PurchaseRequired);
        factories[language] = Shoot();
        Get<Game::LobbyDialogsController>()->CloseAllDialogs();
        WaitForShow();
        if (i == 0) {
            language = 1 - language;
            SwitchLanguage(names[language]);
        }
    }
    const auto row = [&](size_t l) { return SideBySide(SideBySide(shots[l][0], shots[l][1]), SideBySide(shots[l][2], shots[l][3])); };
    Write(Stacked(row(0), row(1)), "cleaning-point.png");
    Write(SideBySide(factories[0], factories[1]), "cleaning-factory.png");
}

} // namespace
