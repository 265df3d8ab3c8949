// The offline income end to end in the whole client: a profile closed for a span is started
// again, the lobby opens the dialog, which pays the logic's figure once (the cap applied);
// its button, the back key or a layer close all release the offline lock.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "App/Application.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/Application/ClientScenes.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Backend/HeadlessBackend.h"
#include "Backend/ProcessState.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/OfflineIncome/OfflineIncomeLogicManager.h"
#include "Game/Features/OfflineIncome/OfflineIncomeViewController.h"
#include "Game/Features/PermanentOffers/PermanentOffersLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Gui/Graphic.h"
#include "Scene/SceneRegistry.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/CoreDialogs/DialogOfflineIncome.h"
#include "Ui/Tools/TimeFormatter.h"

namespace {

using AppSystems::DependencyScope;
// Plays a short session, quits, moves a hand-driven clock and starts a second client on the same
// folder, then compares what the offline dialog shows and pays with the mine's own rate.
// PlayAndQuit supplies that rate, ClockMs sets the length of the absence, NewProcess performs the
// restart and OpenDialog finds the result. The order matters: the quit has to be stamped before
// the clock moves, and the clock has to move before the new start. Shorter absences within a
// session use pause and resume instead. This constant is in milliseconds, the unit of ClockMs.
constexpr std::int64_t Hour = 3600LL * 1000;

// Holds what outlives the simulated restart: the headless backend, the player that taps on it and
// the clock value. Game objects are resolved again after NewProcess rather than kept across it.
class OfflineIncomeDialogTest : public TestSupport::HeadlessClientFixture {
protected:
    OfflineIncomeDialogTest() : HeadlessClientFixture("dravolt_offline_dialog_") {}
    void SetUp() override {
        HeadlessClientFixture::SetUp();
        UseTestClock();
    }
    void UseTestClock() {
        // The lambda reads the member at each call, so a test moves the device clock just by
        // adding to ClockMs. It captures this, so it is valid only while the fixture lives.
        AppSystems::TimeManager::SetDefaultDeviceClock([this] { return ClockMs; });
    }
    // The process ends as the executable ends it, and a new one starts on the same folder.
    void NewProcess() {
        // The scenes go before the process state is reset, while the state they ran on is still
        // there. The path, language, scene list and clock are then set again, all before Start, so
        // that the new client loads with them in place. Folder stays the same, which is how the
        // first session's save is found.
        platform::SceneRegistry::Get().DestroyAll();
        platform::ProcessState::Reset();
        platform::Application::SetDataPath(Folder.string());
        platform::Application::SetSystemLanguage("English");
        AppSystems::RegisterClientScenes();
        UseTestClock();
        Start();
        RunUntilLoaded(Backend, 900);
        Player.Frames(30);
    }
    template <class T>
    static T& Get() {
        return *DependencyScope::Game()->Resolve<T>();
    }
    // A first session that builds the first mine and quits; returns its yield per second.
    double PlayAndQuit(bool increasedLimit = false) {
        // The rate is read at the end of the session, after the unlock and a few frames, and is
        // the base for the amounts expected later. The caller moves ClockMs only after this
        // returns, so the absence starts at the quit.
        Start();
        RunUntilLoaded(Backend, 900);
        Get<Game::MiningPointsLogicManager>().UnlockMiningPointNoCharge("Mine_01");
        // The first-run tutorial is behind this player: its steps close dialogs of their own.
        auto& context = Get<AppSystems::GameContext>();
        for (const auto& [id, line] : context.Defs->HardTutorials->Lines) context.GameData->HardTutorial.LineSavePoints[id] = "Finish";
        if (increasedLimit) Get<Game::PermanentOffersLogicManager>().SetIncreasedOfflineIncomePurchased();
        Player.Frames(5);
        const double rate = Get<Game::MiningPointsLogicManager>().GetMiningPoint("Mine_01")->GetResourceIncomePerSecond("Resource_1");
        platform::Application::NotifyQuit();  // as the executable ends a run: stamped now
        return rate;
    }
    static Ui::DialogOfflineIncome* OpenDialog() {
        // Starting from null lets the tests tell that no offline dialog is in the layer without
        // looking at the lookup's own result.
        Ui::DialogOfflineIncome* dialog = nullptr;
        Get<AppSystems::ViewBuilderManager>().TryGetViewOfType(std::string(Core::Client::Ui::UiLayers::Dialog), dialog);
        return dialog;
    }
    static double Stock() { return Get<Game::ProductionResourcesLogicManager>().GetValue("Resource_1"); }
    static glm::vec2 OkPoint(const Ui::DialogOfflineIncome& dialog) { return TestSupport::PlayerInput::CentreOf(dialog.ButtonOk()->transform()); }

    platform::HeadlessBackend Backend;
    // Built from Backend, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    TestSupport::PlayerInput Player{Backend};
    std::int64_t ClockMs = 1714568523000; // 2024-05-01 13:02:03 UTC
};

TEST_F(OfflineIncomeDialogTest, TwoHoursAwayArePaidOnceWhenTheDialogOpensAndItsButtonPaysNothingMore) {
    const double rate = PlayAndQuit();
    ASSERT_GT(rate, 0.0);
    ClockMs += 2 * Hour;
    NewProcess();
    Ui::DialogOfflineIncome* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr) << "the lobby opened no offline dialog";
    auto& controller = Get<Game::OfflineIncomeViewController>();
    EXPECT_TRUE(controller.IsLocked());
    // Paid already, as the logic fast-forwards two hours of the mine.
    const double paid = dialog->ResourcesDelta().at("Resource_1");
    // Two hours are 7200 seconds, so a rate of 1 per second should pay 7200, give or take 2
    // percent, or 144. The margin is relative so that it holds for whatever rate the definitions
    // give the mine.
    EXPECT_NEAR(paid, rate * 7200.0, rate * 7200.0 * 0.02);
    ASSERT_EQ(dialog->Rows().size(), 1u);
    EXPECT_EQ(dialog->Rows()[0]->ResourceId(), "Resource_1");
    const auto& localization = Get<AppSystems::LocalizationManager>();
    EXPECT_EQ(dialog->_labelTimeAway->text(),
              localization.GetLabelFormat("TimeAway_Good", Ui::Tools::TimeFormatter::TimeFormat(Ui::Tools::TimeFormatMode::Text_Auto,
                                                                                               std::chrono::hours(2), localization)));
    // The profile doesn't own the increased limit, so the label names 4 hours and the offer below
    // it is shown.
    EXPECT_EQ(dialog->_labelMaxTime->text(), localization.GetLabelFormat("MaximumOfflineTime", 4));
    EXPECT_TRUE(dialog->_goOfferContainer->activeSelf());

    // Taken while the dialog is open, after the payment, so any further gain from the button would
    // show as a difference.
    const double stock = Stock();
    // The point is kept because the dialog is gone after the first tap; the second tap lands on
    // the same spot to show that nothing there still pays.
    const glm::vec2 ok = OkPoint(*dialog);
    Player.Tap(ok);
    Player.Frames(60);
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_FALSE(controller.IsLocked());
    EXPECT_DOUBLE_EQ(Stock(), stock) << "the button only flies what was paid";
    Player.Tap(ok);
    Player.Frames(30);
    EXPECT_DOUBLE_EQ(Stock(), stock);
    // The lock is free: a later absence in the session is paid again.
    Backend.Pause(true);
    // The clock moves between pause and resume, so the client sees an hour's absence without a
    // restart. If the lock were still held, no second dialog could be expected.
    ClockMs += Hour;
    Backend.Pause(false);
    Player.Frames(30);
    EXPECT_NE(OpenDialog(), nullptr);
}

TEST_F(OfflineIncomeDialogTest, AnAbsenceOverTheLimitPaysTheLimitAndSaysSoInItsWholeHours) {
    struct Row {
        const char* name;
        bool increased;
        int limitHours;
    };
    // The 30 hours away are longer than both limits, so each row is cut to its own: 4 hours give
    // 14400 seconds and 12 hours give 43200.
    const Row rows[] = {{"basic limit", false, 4}, {"increased limit owned", true, 12}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double rate = PlayAndQuit(row.increased);
        ClockMs += 30 * Hour;
        NewProcess();
        Ui::DialogOfflineIncome* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        const double limitSeconds = row.limitHours * 3600.0;
        EXPECT_NEAR(dialog->ResourcesDelta().at("Resource_1"), rate * limitSeconds, rate * limitSeconds * 0.02);
        const auto& localization = Get<AppSystems::LocalizationManager>();
        EXPECT_EQ(dialog->_labelTimeAway->text(), localization.GetLabelFormat("TimeAway_Bad", row.limitHours));
        EXPECT_EQ(dialog->_labelMaxTime->text(), localization.GetLabelFormat("MaximumOfflineTime", row.limitHours));
        // The offer is shown only to a player who doesn't own the increased limit yet.
        EXPECT_EQ(dialog->_goOfferContainer->activeSelf(), !row.increased);
        Player.Tap(OkPoint(*dialog));
        Player.Frames(30);
        // The fixture is taken down and set up by hand so that the next row doesn't run in this
        // row's client. The pair also leaves one set-up open at the end for the framework's own
        // TearDown. ClockMs isn't put back, so the second row starts at a later time, which does
        // no harm since only the difference counts.
        TearDown();
        SetUp();
    }
}

TEST_F(OfflineIncomeDialogTest, TheBackKeyOrALayerCloseReleasesTheLockAsTheButtonDoes) {
    PlayAndQuit();
    ClockMs += 2 * Hour;
    NewProcess();
    ASSERT_NE(OpenDialog(), nullptr);
    // This reference is used to the end of the test, which is possible because the second absence
    // is a pause and not a new process.
    auto& controller = Get<Game::OfflineIncomeViewController>();
    Backend.PressKey(platform::KeyCode::Escape);
    Player.Frames(30);
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_FALSE(controller.IsLocked()) << "the back key left the lock set";
    // Away again, closed with its layer this time.
    Backend.Pause(true);
    ClockMs += Hour;
    Backend.Pause(false);
    Player.Frames(30);
    ASSERT_NE(OpenDialog(), nullptr);
    // This closes the dialog from outside, with neither its button nor the back key involved, so
    // the release can't depend on either of them.
    Get<AppSystems::ViewBuilderManager>().CloseAllInLayer(std::string(Core::Client::Ui::UiLayers::Dialog));
    Player.Frames(30);
    EXPECT_FALSE(controller.IsLocked()) << "a layer close left the lock set";
}

TEST(OfflineIncomeLimitHours, ALimitShowsItsWholeHoursADayIncluded) {
    // Part hours are dropped: 90 minutes are 5400000 ms, or 1.5 hours, and show as 1. Hours don't
    // wrap at a day, so 24 stays 24 instead of 0 and 36 stays 36 instead of 12.
    const std::pair<std::int64_t, int> rows[] = {{4 * Hour, 4}, {12 * Hour, 12}, {24 * Hour, 24}, {36 * Hour, 36}, {90LL * 60 * 1000, 1}};
    for (const auto& [ms, hours] : rows) EXPECT_EQ(Ui::LimitHours(ms), hours) << ms;
}

} // namespace
