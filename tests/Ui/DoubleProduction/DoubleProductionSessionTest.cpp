// Double production in the whole client, played by taps: the header button appears with the
// feature, opens the popup, an ad extends the time, and a reward point pays once.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Services/TutorialServices.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Backend/HeadlessBackend.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Game/Features/DoubleProduction/DoubleProductionLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"
#include "Support/TutorialTaps.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/DoubleProduction/DoubleProductionViews.h"
#include "Ui/Lobby/LobbyOverlays.h"
#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"

namespace {

using AppSystems::DependencyScope;
using TestSupport::PlayerInput;

class DoubleProductionSessionTest : public TestSupport::HeadlessClientFixture {
protected:
    DoubleProductionSessionTest() : HeadlessClientFixture("dravolt_double_production_") {}

    template <class T>
    static T& Get() {
        // Resolved anew on each call from the game scope; the test calls it after Start().
        return *DependencyScope::Game()->Resolve<T>();
    }
    static Game::DoubleProductionLogicManager& Logic() { return Get<Game::DoubleProductionLogicManager>(); }
    static Ui::WidgetDoubleProductionButton* HeaderButton() {
        // The search must find the button while it is inactive, because the test fetches it before
        // the feature is unlocked.
        return Get<Game::GameScreensController>().Header()->PivotIncomeX2()->gameObject().GetComponentInChildren<Ui::WidgetDoubleProductionButton>();
    }
    static Ui::DialogDoubleProduction* Popup() {
        // Starts as null, and the lookup's bool result is not used, so callers check the pointer
        // before using it.
        Ui::DialogDoubleProduction* dialog = nullptr;
        Get<AppSystems::ViewBuilderManager>().TryGetViewOfType(std::string(Core::Client::Ui::UiLayers::Dialog), dialog);
        return dialog;
    }
    void Settle() { Player.Frames(90); }

    // Declared before Player, which is built with a reference to it.
    platform::HeadlessBackend Backend;
    PlayerInput Player{Backend};
};

TEST_F(DoubleProductionSessionTest, TheHeaderButtonOpensThePopupAnAdExtendsTheTimeAndAPointPaysOnce) {
    Start();
    RunUntilLoaded(Backend, 900);
    Player.Frames(60);
    // The pointer is kept across the unlock, so the same button is seen first hidden and then
    // active.
    Ui::WidgetDoubleProductionButton* button = HeaderButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->gameObject().activeSelf()) << "hidden until the feature is unlocked";
    auto& ranks = Get<Game::RanksLogicManager>();
    ranks.Data().Rank = 5;
    // The rank is written straight into the data, so listeners hear of it only through this call.
    ranks.OnRankChanged.Invoke();
    Settle();
    ASSERT_TRUE(Logic().IsUnlocked());
    EXPECT_TRUE(button->gameObject().activeInHierarchy());
    // The unlock's tutorial points at the button, then waits for a tap on its speech.
    EXPECT_TRUE(DependencyScope::Game()->Resolve<AppSystems::IHardTutorialService>()->InProgress());
    // The tutorial has to be tapped away first, as it waits for taps of its own and the next one
    // is meant for the header button.
    ASSERT_TRUE(TestSupport::TapThroughTutorial(Player));

    Player.Tap(PlayerInput::CentreOf(button->Button()->transform()));
    Settle();
    Ui::DialogDoubleProduction* popup = Popup();
    ASSERT_NE(popup, nullptr) << "the header button opens the popup";
    ASSERT_EQ(popup->RewardWidgets().size(), 4u);
    // The unlock alone gives no time: the popup opens at zero.
    EXPECT_EQ(popup->_labelTime->text(), "0 min");

    // One ad, however fast the taps: 30 minutes of the 240.
    const glm::vec2 ad = PlayerInput::CentreOf(popup->_widgetWatchAdButton->AdsButton()->transform());
    // Two taps with no frames requested between them; had both counted, the time left would be
    // near 60 minutes and break the upper bound of 30 below.
    Player.Tap(ad);
    Player.Tap(ad);
    // Seven times 60 frames let the ad run to its end and pay out. Some of the won time passes
    // meanwhile, which is why the checks accept a range of one minute instead of an exact value.
    Player.Frames(60 * 7);
    std::int64_t left = Logic().DoubleTimeLeftMs();
    EXPECT_GT(left, 29 * 60000);
    EXPECT_LE(left, 30 * 60000);
    EXPECT_TRUE(Logic().IsActive());
    // A second ad adds its 30 minutes: the 30-minute point is in reach, the 90-minute one not.
    Player.Tap(ad);
    Player.Frames(60 * 7);
    left = Logic().DoubleTimeLeftMs();
    // The second ad adds to what is left instead of starting again from 30: just under 30 plus 30
    // gives between 59 and 60 minutes.
    EXPECT_GT(left, 59 * 60000);
    EXPECT_LE(left, 60 * 60000);
    // The argument is the index of the point, not its minutes: 0 is the 30-minute point and 1 the
    // 90-minute one.
    ASSERT_TRUE(Logic().CheckRewardIsAvailable(0));
    EXPECT_FALSE(Logic().CheckRewardIsAvailable(1));
    EXPECT_EQ(popup->RewardWidgets()[0]->transform().localScale().x, 1.0f);
    EXPECT_EQ(popup->RewardWidgets()[1]->transform().localScale().x, Ui::WidgetDoubleProductionReward::UnavailableScale);

    const double soft = Get<AppSystems::GameContext>().GameData->Currencies.Currencies["Soft"].Value;
    // The position is taken before the first tap, because collecting hides the widget and the
    // second tap must still hit the same spot.
    const glm::vec2 point = PlayerInput::CentreOf(popup->RewardWidgets()[0]->_imageBubble->transform());
    Player.Tap(point);
    Player.Tap(point);
    Settle();
    EXPECT_TRUE(Logic().CheckRewardIsCollected(0));
    EXPECT_FALSE(popup->RewardWidgets()[0]->gameObject().activeSelf());
    // The check asks only that the balance does not fall. That the point pays once rests on the
    // single collected entry below.
    EXPECT_GE(Get<AppSystems::GameContext>().GameData->Currencies.Currencies["Soft"].Value, soft);
    EXPECT_EQ(Get<AppSystems::GameContext>().GameData->DoubleProduction.CollectedRewards.size(), 1u);
}

// The bar and the points along it as shares of the maximum (240 minutes here).
TEST(DoubleProductionBar, TheFillAndThePointsAreSharesOfTheMaximum) {
    // The time left is in milliseconds and the maximum in minutes, as BarShare takes them.
    struct Row {
        const char* what;
        std::int64_t leftMs;
        int maxMinutes;
        float share;
    };
    // For the first row 90 * 60000 = 5400000 ms out of 120 * 60000 = 7200000 ms gives 0.75.
    // Results stay within 0 and 1: 300 of 240 minutes would be 1.25 and becomes 1, a negative time
    // becomes 0, and a maximum of zero gives 0 instead of a division by zero.
    const Row rows[] = {
        {"90 of 120 minutes", 90 * 60000, 120, 0.75f},
        {"none left", 0, 240, 0.0f},
        {"over: the time is negative", -5000, 240, 0.0f},
        {"more than the maximum (the cap was lowered)", 300 * 60000, 240, 1.0f},
        {"no maximum", 60000, 0, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FLOAT_EQ(Ui::DialogDoubleProduction::BarShare(row.leftMs, row.maxMinutes), row.share);
    }
    // A bar 760 wide centred at x = 20: its left end 0 minutes, its right end the maximum.
    EXPECT_FLOAT_EQ(Ui::DialogDoubleProduction::RewardPointX(20.0f, 760.0f, 0, 240), 20.0f - 380.0f);
    EXPECT_FLOAT_EQ(Ui::DialogDoubleProduction::RewardPointX(20.0f, 760.0f, 120, 240), 20.0f);
    EXPECT_FLOAT_EQ(Ui::DialogDoubleProduction::RewardPointX(20.0f, 760.0f, 240, 240), 20.0f + 380.0f);
    // 90 of 240 minutes is 0.375 of the bar, and 0.375 * 760 = 285 from the left end at -360, so
    // the point sits at x = -75.
    EXPECT_FLOAT_EQ(Ui::DialogDoubleProduction::RewardPointX(20.0f, 760.0f, 90, 240), 20.0f - 380.0f + 285.0f);
}

} // namespace
