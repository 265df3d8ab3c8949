// The cleaning views in the whole client, played by taps at screen points: a dirty point
// opens its popup, a robot goes out, the ad skips the clean, the claim pays once.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Backend/HeadlessBackend.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Game/Features/Cleaning/CleaningLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameView/Cleaning/CleaningPointsViewController.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Gui/Graphic.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"
#include "Support/TutorialTaps.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/Cleaning/CleaningDialogs.h"
#include "Ui/Cleaning/CleaningViewBuilder.h"
#include "Ui/Lobby/LobbyOverlays.h"
#include "Ui/Lobby/ScreenLobby.h"
#include "Ui/OnScene/WidgetCleaningPointOnScene.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"

namespace {

using AppSystems::DependencyScope;
using Game::CleaningPointState;
using TestSupport::PlayerInput;

class CleaningSessionTest : public TestSupport::HeadlessClientFixture {
protected:
    CleaningSessionTest() : HeadlessClientFixture("dravolt_cleaning_") {}

    template <class T>
    static T& Get() {
        return *DependencyScope::Game()->Resolve<T>();
    }
    static Game::CleaningLogicManager& Logic() { return Get<Game::CleaningLogicManager>(); }
    static Game::CleaningData& Data() { return Get<AppSystems::GameContext>().GameData->Cleaning; }
    static Ui::DialogCleaningPoint* OpenPoint() {
        Ui::DialogCleaningPoint* dialog = nullptr;
        Get<AppSystems::ViewBuilderManager>().TryGetViewOfType(std::string(Core::Client::Ui::UiLayers::Dialog), dialog);
        return dialog;
    }
    static int FirstDirty() {
        for (const auto& [index, point] : Data().CleaningPoints)
            if (point.State == CleaningPointState::Dirty) return index;
        return -1;
    }
    void Settle() { Player.Frames(90); }
    // A fresh game at the cleaning rank with the factory built: one point is dirty.
    void StartWithADirtyPoint() {
        Start();
        RunUntilLoaded(Backend, 900);
        Player.Frames(60);
        auto& ranks = Get<Game::RanksLogicManager>();
        ranks.Data().Rank = 7;
        ranks.OnRankChanged.Invoke();
        Settle();
        // The rank also unlocks double production, whose tutorial line waits for a tap.
        ASSERT_TRUE(TestSupport::TapThroughTutorial(Player));
        // The robots counter waits for the factory.
        EXPECT_FALSE(Counter()->gameObject().activeSelf());
        Get<Game::UpgradesLogicManager>().UnlockUpgradeNoCharge("UnlockUnit_CleaningFactory");
        Settle();
    }
    static Ui::WidgetCleaningRobotsInUse* Counter() {
        return Get<Game::GameScreensController>().CurrenciesHeader()->PivotCleaningRobotsInUse()->gameObject()
            .GetComponentInChildren<Ui::WidgetCleaningRobotsInUse>();
    }
    // Sends the robot and skips the clean by the logic's ad path.
    void MakeWaitForReward(int point) {
        ASSERT_TRUE(Logic().SendBot(Logic().GetAvailableBotIndex(), point));
        ASSERT_TRUE(Logic().SkipTimeForAd(point, nullptr));
        Player.Frames(60 * 7);
        ASSERT_EQ(Data().CleaningPoints[point].State, CleaningPointState::WaitingForReward);
    }
    // Drags the ground until the point stands in the upper middle of the screen.
    glm::vec2 BringIntoView(int index) {
        const auto& views = Get<Game::CleaningPointsViewController>().CleaningPointViews();
        const auto at = [&] { return PlayerInput::WorldPoint(views[static_cast<size_t>(index)]->transform().position()); };
        const glm::vec2 wanted(270.0f, 620.0f), from(270.0f, 700.0f);
        for (int i = 0; i < 4 && glm::length(at() - wanted) > 40.0f; ++i) {
            Player.Drag(from, from + (wanted - at()));
            Settle();
        }
        return at();
    }

    platform::HeadlessBackend Backend;
    PlayerInput Player{Backend};
};

TEST_F(CleaningSessionTest, ThePlayerSendsARobotSkipsTheCleanForAnAdAndClaimsTheRewardOnce) {
    StartWithADirtyPoint();
    const int point = FirstDirty();
    ASSERT_GE(point, 0) << "no dirty point at the cleaning rank";
    int collected = 0;
    const auto subscription = Logic().OnCleaningPointRewardCollected.Subscribe([&](int) { ++collected; });

    // The robots counter of the header shows the idle robots of all.
    auto* counter = Counter();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->gameObject().activeInHierarchy());
    EXPECT_EQ(counter->_labelUsedCount->text(), "1<color=#8A909CFF>/1</color>");

    // The marker over the point is what the player taps.
    BringIntoView(point);
    auto* marker = Get<Game::GameScreensController>().ScreenLobby()->WidgetsDirtyPoints.at(point);
    Player.Tap(PlayerInput::CentreOf(marker->_widgetButton->transform()));
    Settle();
    Ui::DialogCleaningPoint* dialog = OpenPoint();
    ASSERT_NE(dialog, nullptr) << "the tap on the point opens its popup";
    EXPECT_EQ(dialog->Index(), point);
    EXPECT_TRUE(dialog->_goSendRobot->activeInHierarchy());
    EXPECT_FALSE(dialog->_goNotBuilt->activeInHierarchy());

    Player.Tap(PlayerInput::CentreOf(dialog->_widgetSendRobotButton->transform()));
    Settle();
    EXPECT_EQ(Data().CleaningPoints[point].State, CleaningPointState::Cleaning);
    EXPECT_TRUE(dialog->_goProcessing->activeInHierarchy());
    EXPECT_EQ(counter->_labelUsedCount->text(), "0<color=#8A909CFF>/1</color>");
    EXPECT_FALSE(dialog->_widgetSendRobotButton->Interactable()) << "no robot is idle";

    // The skip is the ad's: the clean goes on while the clip plays, and ends once it is watched.
    Player.Tap(PlayerInput::CentreOf(dialog->_widgetSkipTimeButton->AdsButton()->transform()));
    Player.Frames(30);
    EXPECT_EQ(Data().CleaningPoints[point].State, CleaningPointState::Cleaning);
    Player.Frames(60 * 7);
    ASSERT_EQ(Data().CleaningPoints[point].State, CleaningPointState::WaitingForReward);
    ASSERT_EQ(OpenPoint(), dialog);
    EXPECT_TRUE(dialog->_goFinished->activeInHierarchy());

    const glm::vec2 claim = PlayerInput::CentreOf(dialog->_widgetRewardButton->transform());
    Player.Tap(claim);
    Player.Tap(claim);
    Settle();
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(Data().CleaningPoints[point].State, CleaningPointState::Clean);
    EXPECT_EQ(Data().CleanedPointsTotalNumber, 1);
    EXPECT_EQ(OpenPoint(), nullptr) << "the claim closes the popup";
    Logic().OnCleaningPointRewardCollected.Unsubscribe(subscription);
}

// The doubled claim: the ad doubles the stored reward, then the claim hands it out, then the
// popup closes; a second tap on either button does nothing.
TEST_F(CleaningSessionTest, TheDoubleClaimMultipliesThenClaimsThenCloses) {
    StartWithADirtyPoint();
    const int point = FirstDirty();
    ASSERT_GE(point, 0);
    MakeWaitForReward(point);
    // A reward that shows the doubling (a fresh game's production rolls nothing).
    Data().CleaningPoints[point].RewardData = std::make_shared<Game::CurrencyRewardData>("Hard", 5.0);
    auto& wallet = Get<Game::CurrencyLogicManager>();
    const double hard = wallet.GetValue("Hard");
    std::vector<std::string> order;
    Ui::DialogCleaningPoint* dialog = Ui::ShowCleaningPoint(
        Get<AppSystems::ViewBuilderManager>(), point, [](int) {},
        [&](int index) {
            const auto& stored = dynamic_cast<const Game::CurrencyRewardData&>(*Data().CleaningPoints[index].RewardData);
            order.push_back("claim " + std::to_string(static_cast<int>(stored.Amount)) + (OpenPoint() ? " open" : " closed"));
            Logic().GetCleaningReward(index);
        },
        [] {});
    Settle();
    const glm::vec2 x2 = PlayerInput::CentreOf(dialog->_widgetX2RewardButton->AdsButton()->transform());
    Player.Tap(x2);
    Player.Tap(x2);
    Player.Frames(60 * 7);
    Settle();
    EXPECT_EQ(order, std::vector<std::string>{"claim 10 open"});
    EXPECT_EQ(wallet.GetValue("Hard"), hard + 10);
    EXPECT_EQ(OpenPoint(), nullptr);
}

// The place-to-robot table, for every combination of the robot upgrade and the robots offer.
TEST(CleaningFactoryPlaces, EachPlaceShowsItsRobotOrWhatUnlocksIt) {
    using S = Ui::WidgetCleaningBot::CleaningBotViewState;
    using P = Ui::WidgetCleaningBot::Place;
    struct Row {
        bool upgrade, offer;
        P places[5];
    };
    const P u{S::FactoryUpgradeRequired, -1}, p{S::PurchaseRequired, -1};
    const auto robot = [](int index) { return P{S::Free, index}; };
    const Row rows[] = {
        {false, false, {robot(0), robot(1), u, p, p}},
        {true, false, {robot(0), robot(1), robot(2), p, p}},
        {false, true, {robot(0), robot(1), u, robot(2), robot(3)}},
        {true, true, {robot(0), robot(1), robot(2), robot(3), robot(4)}},
    };
    for (const Row& row : rows)
        for (int place = 0; place < 5; ++place) {
            SCOPED_TRACE(::testing::Message() << "upgrade " << row.upgrade << " offer " << row.offer << " place " << place);
            EXPECT_EQ(Ui::WidgetCleaningBot::PlaceFor(place, row.upgrade, row.offer), row.places[place]);
        }
}

// The slider's remaining share stays inside [0, 1] whatever the clock does.
TEST(CleaningPointSlider, TheRemainingShareIsClampedAndAZeroTimeIsEmpty) {
    struct Row {
        const char* what;
        std::int64_t target, now, total;
        float share;
    };
    const Row rows[] = {
        {"at the start", 1000, 0, 1000, 1.0f},
        {"halfway", 1000, 500, 1000, 0.5f},
        {"at the end", 1000, 1000, 1000, 0.0f},
        {"past the end", 1000, 5000, 1000, 0.0f},
        {"the clock set back before the start", 1000, -9000, 1000, 1.0f},
        {"no cleaning time", 1000, 0, 0, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FLOAT_EQ(Ui::DialogCleaningPoint::RemainingFraction(row.target, row.now, row.total), row.share);
    }
}

// A robot state the saved file should not hold is logged and shown as a free robot; the
// factory still opens.
TEST_F(CleaningSessionTest, ADamagedRobotStateOpensTheFactoryAll) {
    StartWithADirtyPoint();
    Data().CleaningBots[0].State = static_cast<Game::CleaningBotState>(7);
    Get<Game::CleaningPointsViewController>().OnCleaningFactoryClicked.Invoke();
    Settle();
    Ui::DialogCleaningFactory* factory = nullptr;
    ASSERT_TRUE(Get<AppSystems::ViewBuilderManager>().TryGetViewOfType(std::string(Core::Client::Ui::UiLayers::DialogOverScreen2), factory));
    EXPECT_EQ(factory->Places()[0]->State(), Ui::WidgetCleaningBot::CleaningBotViewState::Free);
    EXPECT_EQ(factory->Places()[3]->State(), Ui::WidgetCleaningBot::CleaningBotViewState::PurchaseRequired);
}

} // namespace
