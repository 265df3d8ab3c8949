// The mining point dialog in the whole client, by taps at screen points: buying a stat,
// the arrows that walk the unlocked points, the manager slot, the income rows, the grade
// and max states, the bonus chip and the tutorial targets it binds while open.
#include <string>

#include <gtest/gtest.h>

#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Backend/HeadlessBackend.h"
#include "Definitions/Constants/Constants.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Gui/Graphic.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"
#include "Ui/CoreDialogs/DialogUpgradeMiningPoint.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Ui/Lobby/LobbyFeatureDialogs.h"
#include "Ui/Managers/ManagersDialogs.h"
#include "Ui/Widgets/WidgetUpgradeButton.h"

namespace {

using AppSystems::DependencyScope;
using Definitions::Constants::HardTutorialElements;
using Definitions::Enums::MiningPointStat;

// Drives the upgrade dialog of a mining point in a headless client and compares its widgets with
// the logic and wallet behind them. SetUp loads the client and leaves three mines unlocked, then
// each test gets its dialog from Open. Taps go through Player, which steps Backend, so frames must
// run before their result is read. Direct calls to SetData or to the managers logic are checked at
// once, with no frame between, so the dialog has to refresh inside those calls.
class MiningPointDialogTest : public TestSupport::HeadlessClientFixture {
protected:
    MiningPointDialogTest() : HeadlessClientFixture("dravolt_mining_point_dialog_") {}
    void SetUp() override {
        HeadlessClientFixture::SetUp();
        Start();
        // The client must be loaded before the mines are touched: the loop below resolves the
        // mining logic from the game scope and changes its state.
        RunUntilLoaded(Backend, 900);
        Player.Frames(60);
        // Only mines still locked are unlocked, so the tests start from the same three whichever
        // of them a new game already opens.
        for (const char* id : {"Mine_01", "Mine_02", "Mine_03"})
            if (!Get<Game::MiningPointsLogicManager>().CheckIsMiningPointUnlocked(id))
                Get<Game::MiningPointsLogicManager>().UnlockMiningPointNoCharge(id);
        Player.Frames();
    }
    template <class T>
    static T& Get() {
        return *DependencyScope::Game()->Resolve<T>();
    }
    // Opens the dialog by the controller's click entry rather than by a tap on the map, then runs
    // 90 frames, 1.5 seconds at the default step, to let it show. The cast gives null when the
    // current dialog is missing or of another type, so callers assert the result before using it.
    Ui::DialogUpgradeMiningPoint* Open(const std::string& id) {
        Get<Game::LobbyDialogsController>().ProcessMiningPointClick(id);
        Player.Frames(90);
        return dynamic_cast<Ui::DialogUpgradeMiningPoint*>(Get<Game::LobbyDialogsController>().CurrentDialog());
    }
    // The centre is computed from the rectangle at the moment of the call, so call it after the
    // frames that settle the layout.
    static glm::vec2 At(const platform::Transform& t) { return TestSupport::PlayerInput::CentreOf(t); }
    static Game::MiningPointLogic& Point(const std::string& id) { return *Get<Game::MiningPointsLogicManager>().GetMiningPoint(id); }

    platform::HeadlessBackend Backend;
    // Declared after Backend because it keeps a reference to it and steps it on each frame.
    TestSupport::PlayerInput Player{Backend};
};

TEST_F(MiningPointDialogTest, ATapOnAStatsButtonBuysItOnceAndTheRowShowsTheNewLevel) {
    auto& wallet = Get<Game::CurrencyLogicManager>();
    wallet.Add("Soft", 1000, "test");
    auto* dialog = Open("Mine_01");
    ASSERT_NE(dialog, nullptr);
    auto* row = dialog->StatRow(MiningPointStat::ProductionSpeed);
    // Price and balance are both read before the tap. Once the level has risen, the price asked
    // for would be that of the following level, and the subtraction below would no longer match.
    const double price = Point("Mine_01").GetStatUpgradePrice(MiningPointStat::ProductionSpeed);
    const double soft = wallet.GetValue("Soft");
    Player.Tap(At(row->UpgradeButton()->Button()->transform()));
    Player.Frames(10);
    EXPECT_EQ(Point("Mine_01").GetStatLevel(MiningPointStat::ProductionSpeed), 2);
    EXPECT_DOUBLE_EQ(wallet.GetValue("Soft"), soft - price);
    EXPECT_EQ(row->_labelLevel->text(), "2");
    // Unaffordable: the tap changes nothing.
    wallet.Clear("Soft");
    // The balance is now empty, so a level still at 2 shows that the tap bought nothing.
    Player.Tap(At(row->UpgradeButton()->Button()->transform()));
    Player.Frames(10);
    EXPECT_EQ(Point("Mine_01").GetStatLevel(MiningPointStat::ProductionSpeed), 2);
}

TEST_F(MiningPointDialogTest, TheArrowsWalkTheUnlockedPointsAroundBothEnds) {
    const auto& sorted = Get<Game::MiningPointsLogicManager>().SortedUnlockedMiningPoints();
    // Three points are needed to tell the steps apart: with two, the last point and sorted[1]
    // would be the same, and the final check could not tell a step forward from a step back.
    ASSERT_GE(sorted.size(), 3u);
    auto* dialog = Open(sorted.front());
    ASSERT_NE(dialog, nullptr);
    // Starts at the first point, so going back wraps to the last, the next step forward wraps to
    // the first again, and one more reaches the second.
    Player.Tap(At(dialog->ButtonShowPrev()->transform()));
    Player.Frames(5);
    EXPECT_EQ(dialog->MiningPointId(), sorted.back());
    EXPECT_EQ(Get<Game::LobbyDialogsController>().CurrentDialog(), dialog) << "retargeted, not reopened";
    Player.Tap(At(dialog->ButtonShowNext()->transform()));
    Player.Frames(5);
    EXPECT_EQ(dialog->MiningPointId(), sorted.front());
    Player.Tap(At(dialog->ButtonShowNext()->transform()));
    Player.Frames(5);
    EXPECT_EQ(dialog->MiningPointId(), sorted[1]);
}

TEST_F(MiningPointDialogTest, TheIncomeRowsShowThePointsResourcesAndTheRestEmpty) {
    // Mine_03 yields two resources, Mine_01 one; the list has three rows.
    auto* dialog = Open("Mine_03");
    ASSERT_NE(dialog, nullptr);
    const auto& rows = dialog->ResourcesIncome()->Rows();
    ASSERT_EQ(rows.size(), 3u);
    const bool active3[] = {true, true, false};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->_goActive->activeSelf(), active3[i]) << i;
    EXPECT_FALSE(rows[0]->_labelPercentage->text().empty());
    // Retargets the open dialog from two resources to one, so the second row must turn from active
    // to empty instead of keeping what Mine_03 left there.
    dialog->SetData("Mine_01");
    const bool active1[] = {true, false, false};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->_goActive->activeSelf(), active1[i]) << i;
        EXPECT_EQ(rows[i]->_goEmpty->activeSelf(), !active1[i]) << i;
    }
    // A single resource takes the whole share.
    EXPECT_EQ(rows[0]->_labelPercentage->text(), "100%");
}

TEST_F(MiningPointDialogTest, TheShipSpeedRowShowsTheNextGradeUntilTheLastWhereTheMaxIconReplacesIt) {
    const auto& grades = Get<AppSystems::GameContext>().Defs->MiningPoints->MiningPointShipSpeedGradesLevels;
    // The table below indexes grades[2], so fewer than three grades would read past the end.
    ASSERT_GE(grades.size(), 3u);
    auto& data = Get<AppSystems::GameContext>().GameData->MiningPoints.MiningPoints.Get("Mine_01");
    struct Row {
        int level;
        bool max;
        std::string nextGradeIcon;
    };
    // Covers both sides of the grade boundaries: reaching a grade's level already counts as having
    // it, so the icon moves on to the one after. With grades at levels 1, 10 and 25, the rows
    // would be levels 1, 10, 24, 25 and 32, and the last two show the max icon.
    const Row rows[] = {{1, false, grades[1].Icon},
                        {grades[1].GradeLevel, false, grades[2].Icon},
                        {grades.back().GradeLevel - 1, false, grades.back().Icon},
                        {grades.back().GradeLevel, true, ""},
                        {grades.back().GradeLevel + 7, true, ""}};
    auto* dialog = Open("Mine_01");
    ASSERT_NE(dialog, nullptr);
    auto* ship = dialog->StatRow(MiningPointStat::ShipSpeed);
    auto* production = dialog->StatRow(MiningPointStat::ProductionSpeed);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        data.ShipSpeedLevel = row.level;
        // The level was written straight into the game data, past the upgrade call, so the point's
        // cached values are recalculated before the dialog reads them.
        Point("Mine_01").RecalculateCachedValues();
        dialog->SetData("Mine_01");
        EXPECT_EQ(ship->_goProgressMaxLevelIcon->activeSelf(), row.max);
        EXPECT_EQ(ship->_goProgressIcon->activeSelf(), !row.max);
        EXPECT_EQ(ship->_imageUpgradeGradeIcon->gameObject().activeSelf(), !row.max);
        // The sprite is compared only below the maximum; at the maximum the icon's object is
        // hidden and the row holds no name to expect.
        if (!row.max) {
            EXPECT_EQ(ship->_imageUpgradeGradeIcon->spriteName(), row.nextGradeIcon);
        }
        EXPECT_EQ(ship->_labelLevel->text(), std::to_string(row.level));
        // Only the ship speed row carries a grade icon.
        EXPECT_FALSE(production->_imageUpgradeGradeIcon->gameObject().activeSelf());
    }
}

TEST_F(MiningPointDialogTest, TheManagerSlotFollowsAssignmentsToThisPointOnlyAndItsTapOpensTheManagers) {
    auto& managers = Get<Game::ManagersLogicManager>();
    managers.UnlockManager("Manager_01");
    auto* dialog = Open("Mine_01");
    ASSERT_NE(dialog, nullptr);
    auto* slot = dialog->ManagerSlot();
    auto* production = dialog->StatRow(MiningPointStat::ProductionSpeed);
    // Empty: the default colours, no badge, no bonus chip label.
    EXPECT_TRUE(slot->_goEmpty->activeSelf());
    EXPECT_FALSE(dialog->ManagerLevelBadge()->activeSelf());
    // Kept from the empty slot for two later checks: an assigned manager must change this colour,
    // and a reset must bring exactly it back.
    const glm::vec4 emptyColour = slot->_imageBgrPrimary->color();
    EXPECT_TRUE(production->_imageBonusBgrEmpty->activeSelf());
    EXPECT_FALSE(production->_labelManagerBonus->gameObject().activeSelf());
    // Elsewhere: nothing changes here.
    managers.SetManagerToPoint("Manager_01", "Mine_02");
    EXPECT_TRUE(slot->_goEmpty->activeSelf());
    // Here: the slot, the badge and the manager's bonus on its stat.
    managers.SetManagerToPoint("Manager_01", "Mine_01");
    EXPECT_TRUE(slot->_goActive->activeSelf());
    EXPECT_TRUE(dialog->ManagerLevelBadge()->activeSelf());
    EXPECT_NE(slot->_imageBgrPrimary->color(), emptyColour);
    EXPECT_EQ(slot->_imageManagerPortrait->spriteName(), "Manager_01");
    const double m = Point("Mine_01").GetStatBonusMultiplier(MiningPointStat::ProductionSpeed);
    // A multiplier of 1 would be no bonus, so the chip checks below need a manager that really
    // raises production speed.
    ASSERT_GT(m, 1.0);
    EXPECT_TRUE(production->_imageBonusBgrManager->gameObject().activeSelf());
    EXPECT_FALSE(production->_imageBonusBgrEmpty->activeSelf());
    EXPECT_EQ(production->_labelManagerBonus->text().front(), 'x');
    // Reset: empty again, with the default colours.
    managers.ResetPointManager("Manager_01");
    EXPECT_TRUE(slot->_goEmpty->activeSelf());
    EXPECT_EQ(slot->_imageBgrPrimary->color(), emptyColour);
    // The slot's tap opens the chooser of this point's manager over the dialog.
    Player.Tap(At(slot->transform()));
    Player.Frames(60);
    Ui::DialogManagerSet* chooser = nullptr;
    ASSERT_TRUE(Get<AppSystems::ViewBuilderManager>().TryGetViewOfType(std::string(Core::Client::Ui::UiLayers::Dialog), chooser));
    EXPECT_EQ(chooser->MiningPointId(), "Mine_01");
    // The chooser lies over the dialog without replacing it, so the controller still holds the
    // same dialog as current.
    EXPECT_EQ(Get<Game::LobbyDialogsController>().CurrentDialog(), dialog);
}

TEST_F(MiningPointDialogTest, TheTutorialFindsItsTargetsWhileTheDialogIsOpenAndNotAfter) {
    auto& targets = Get<AppSystems::HardTutorialAggregator>();
    // Mine_02 is opened because the income list's tutorial id checked below is the one for that
    // mine.
    auto* dialog = Open("Mine_02");
    ASSERT_NE(dialog, nullptr);
    // The income list under the id the tutorial's data names.
    EXPECT_EQ(targets.TryResolveId<platform::ui::RectTransform*>(HardTutorialElements::UiRectResourcesMine2),
              platform::ui::RectTransform::Of(dialog->ResourcesIncome()->transform()));
    for (const char* id : {HardTutorialElements::WidgetButtonUpgradeProductionSpeed, HardTutorialElements::WidgetButtonUpgradeShipSpeed,
                           HardTutorialElements::WidgetButtonUpgradeShipCapacity, HardTutorialElements::WidgetButtonMiningPointManager})
        EXPECT_TRUE(targets.HasBindingId(id)) << id;
    Get<Game::LobbyDialogsController>().CloseAllDialogs();
    // Closing gets a second of frames before the bindings are checked; a binding left behind would
    // point the tutorial at a closed dialog's widgets.
    Player.Frames(60);
    EXPECT_FALSE(targets.HasBindingId(HardTutorialElements::UiRectResourcesMine2));
    EXPECT_FALSE(targets.HasBindingId(HardTutorialElements::WidgetButtonUpgradeProductionSpeed));
}

} // namespace
