// The gold mine's dialog in the whole client, by taps: the store fills with time and the
// collect button pays it into the wallet; an upgrade bought by a tap raises the income and
// restarts its burst at most once in 0.3 s; the collect button is the tutorial's target.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Backend/HeadlessBackend.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Gui/Graphic.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/CoreDialogs/DialogPassiveIncome.h"

namespace {

using AppSystems::DependencyScope;

// Drives the gold mine's dialog with taps on a headless client and reads the results from the
// logic managers, not just from the screen. SetUp installs a clock fed by ClockMs, loads the
// client and then unlocks the passive income, since the managers can be resolved only in a running
// game. Open goes through the lobby controller and waits for the dialog to settle before a test
// taps in it. The store is filled by moving ClockMs, so the income of ten minutes takes two
// frames.
class PassiveIncomeDialogTest : public TestSupport::HeadlessClientFixture {
protected:
    PassiveIncomeDialogTest() : HeadlessClientFixture("dravolt_passive_dialog_") {}
    void SetUp() override {
        HeadlessClientFixture::SetUp();
        // Set before Start so that the client reads test time from its first frame; later
        // additions to ClockMs are seen because the lambda reads the member.
        AppSystems::TimeManager::SetDefaultDeviceClock([this] { return ClockMs; });
        Start();
        RunUntilLoaded(Backend, 900);
        Player.Frames(60);
        Get<Game::UpgradesLogicManager>().UnlockUpgradeNoCharge("UnlockPassiveIncome");
        Player.Frames();
    }
    template <class T>
    static T& Get() {
        return *DependencyScope::Game()->Resolve<T>();
    }
    static glm::vec2 At(const platform::Transform& t) { return TestSupport::PlayerInput::CentreOf(t); }
    Ui::DialogPassiveIncome* Open() {
        Get<Game::LobbyDialogsController>().ProcessPassiveIncomeClick();
        Player.Frames(90);
        // Null when the click opened nothing or some other dialog, so the tests assert on it
        // before tapping.
        return dynamic_cast<Ui::DialogPassiveIncome*>(Get<Game::LobbyDialogsController>().CurrentDialog());
    }

    platform::HeadlessBackend Backend;
    TestSupport::PlayerInput Player{Backend};
    std::int64_t ClockMs = 1714568523000;
};

TEST_F(PassiveIncomeDialogTest, TheStoreFillsAndATapOnCollectPaysItIntoTheWallet) {
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    auto& passive = Get<Game::PassiveIncomeLogicManager>();
    // Ten minutes, or 600000 ms; the frames after it let the client run with the new time before
    // the store is read.
    ClockMs += 10LL * 60 * 1000;
    Player.Frames(2);
    const double stored = passive.GetAccumulatedValue();
    ASSERT_GT(stored, 0.0);
    auto& wallet = Get<Game::CurrencyLogicManager>();
    const double soft = wallet.GetValue("Soft");
    Player.Tap(At(dialog->ButtonCollect()->transform()));
    Player.Frames(5);
    // The stored figure is read before the tap, so a small margin is allowed: with 100 stored, the
    // wallet may be off by about 0.1. The fixed part keeps the margin above zero for tiny amounts.
    EXPECT_NEAR(wallet.GetValue("Soft"), soft + stored, 1e-6 + stored * 1e-3);
    // The check is for less than before, not for zero, so it also holds if the store has begun to
    // fill again.
    EXPECT_LT(passive.GetAccumulatedValue(), stored);
    EXPECT_TRUE(Get<AppSystems::HardTutorialAggregator>().HasBindingId(Ui::PassiveIncomeTargets::Collect));
}

TEST_F(PassiveIncomeDialogTest, AnUpgradeByTapRaisesTheIncomeAndTheBurstRestartsOnceInAQuarterOfASecond) {
    auto& passive = Get<Game::PassiveIncomeLogicManager>();
    auto& stock = Get<Game::ProductionResourcesLogicManager>();
    // Each round adds ten times the current price, so a price of 5 leaves at least 150 in stock.
    // Adding stock buys nothing, so the price is the same in all three rounds, and there is plenty
    // left for a second purchase.
    for (int i = 0; i < 3; ++i)
        for (const auto& price : passive.GetIncomeUpgradePrice()) stock.Add(price.ResourceId, price.Amount * 10);
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const double income = passive.IncomeValue();
    ASSERT_TRUE(dialog->ButtonUpgradeIncome()->Interactable());
    Player.Tap(At(dialog->ButtonUpgradeIncome()->transform()));
    Player.Frames(2);
    EXPECT_GT(passive.IncomeValue(), income);
    EXPECT_EQ(dialog->EffectRestarts(true), 1);
    // A second purchase straight after leaves the burst running.
    if (dialog->ButtonUpgradeIncome()->gameObject().activeSelf() && dialog->ButtonUpgradeIncome()->Interactable()) {
        // Reached only if the button is still shown and usable after the first purchase. The tap
        // comes two frames after the last check, well inside the burst's pause, so the count has
        // to stay at 1.
        Player.Tap(At(dialog->ButtonUpgradeIncome()->transform()));
        Player.Frames(2);
        EXPECT_EQ(dialog->EffectRestarts(true), 1);
    }
    // The other effect has its own count, which income purchases must not touch.
    EXPECT_EQ(dialog->EffectRestarts(false), 0);
}

} // namespace
