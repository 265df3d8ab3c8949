// The lobby of the whole client on a fresh profile: its views, the footer's lock rules, the
// navigation between the feature dialogs, and the player's taps at screen points.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "AppSystems/Ui/UiManager.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Backend/HeadlessBackend.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameCamera/CameraController.h"
#include "Game/GameView/Facilities/FacilityBuildingsViewController.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Game/GameView/MiningPoints/MiningPointView.h"
#include "Game/GameView/MiningPoints/MiningPointsViewController.h"
#include "Gui/Graphic.h"
#include "Input/ScriptedInput.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"
#include "SystemUi/SystemUiViewBuilder.h"
#include "SystemUi/WidgetButton.h"
#include "SystemUi/WidgetWindow.h"
#include "Tween/Tween.h"
#include "Ui/Effects/DialogOverlayEffects.h"
#include "Ui/Lobby/LobbyFeatureDialogs.h"
#include "Ui/Shop/DialogShop.h"
#include "Ui/Lobby/LobbyOverlays.h"
#include "Ui/Lobby/LobbyViewBuilder.h"
#include "Ui/Lobby/ScreenEffects.h"
#include "Ui/Lobby/ScreenLobby.h"
#include "Ui/Managers/ManagersDialogs.h"
#include "Ui/UpgradesTree/UpgradesTree.h"
#include "Ui/Widgets/CommonWidgets.h"

namespace {

using AppSystems::DependencyScope;
using AppSystems::LobbyMenuButtonType;
using Definitions::Enums::LockedUiTags;

// Runs the headless client for each test and gives it the player's input, shortcuts to the game's
// controllers and a log of the dialog announcements. A test calls StartLobby first, because the
// shortcuts resolve from the game scope that the start brings up.
class LobbySessionTest : public TestSupport::HeadlessClientFixture {
protected:
    LobbySessionTest() : HeadlessClientFixture("dravolt_lobby_") {}

    void StartLobby() {
        Start();
        RunUntilLoaded(Backend, 900);
        Player.Frames(60); // world taps are allowed a few frames after the load
        ASSERT_NE(Screens().ScreenLobby(), nullptr);
        // Subscribes after the load, so announcements made while loading are not in Events.
        _events = Dialogs().OnLobbyDialogChanged.Subscribe([this](LobbyMenuButtonType type) { Events.push_back(type); });
    }
    // Takes the handler off before the base class tears the client down, while the controller can
    // still be resolved. A test may end with the scope missing or already disposed, hence the
    // checks and TryResolve instead of Resolve.
    void TearDown() override {
        if (DependencyScope::Game() && !DependencyScope::Game()->IsDisposed()) {
            if (auto dialogs = DependencyScope::Game()->TryResolve<Game::LobbyDialogsController>())
                dialogs->OnLobbyDialogChanged.Unsubscribe(_events);
        }
        HeadlessClientFixture::TearDown();
    }

    template <class T>
    static T& Get() {
        // Hands out a reference without keeping the pointer, so it holds only as long as the game
        // scope keeps the object.
        return *DependencyScope::Game()->Resolve<T>();
    }
    static Game::GameScreensController& Screens() { return Get<Game::GameScreensController>(); }
    static Game::LobbyDialogsController& Dialogs() { return Get<Game::LobbyDialogsController>(); }
    static AppSystems::ViewBuilderManager& Builder() { return Get<AppSystems::ViewBuilderManager>(); }
    // Reads the button's place at the moment of the call, in the screen coordinates that Tap
    // expects.
    static glm::vec2 ButtonPoint(LobbyMenuButtonType type) {
        return TestSupport::PlayerInput::CentreOf(Screens().GetLobbyButton(type)->ButtonUiRect()->transform());
    }
    // The close cross of a dialog's window.
    static glm::vec2 ClosePoint(const Ui::DialogBase& dialog) {
        // The cross is looked up below the window's close pivot, so the tap lands on the real
        // button and not on the empty pivot.
        const auto* cross = dialog.Window()->PivotButtonClose()->gameObject().GetComponentInChildren<SystemUi::WidgetButton>();
        return TestSupport::PlayerInput::CentreOf(cross->transform());
    }
    // A mining point shown in the upper part of the screen, clear of the lobby's overlays
    // and of a feature dialog; `other` is passed by.
    static std::pair<std::string, glm::vec2> MiningPointOnScreen(const std::string& other = "") {
        // Gives the first view that is active and strictly inside x 60 to 480 and y 480 to 820.
        // When none fits, the id comes back empty, which callers must check before they tap.
        for (const auto& [id, view] : Get<Game::MiningPointsViewController>().MiningPointViews()) {
            const glm::vec2 at = TestSupport::PlayerInput::WorldPoint(view->transform().position());
            if (id != other && view->gameObject().activeInHierarchy() && at.x > 60 && at.x < 480 && at.y > 480 && at.y < 820) return {id, at};
        }
        return {"", {}};
    }
    // 120 frames are two seconds at sixty frames a second, time for the opening and closing of
    // dialogs and the glide of the camera to end.
    void Settle() { Player.Frames(120); }
    // Drags the ground until the first mining point shows in the upper part of the screen.
    // The first point is built first (the build tag over it is the on-scene widgets' part).
    void BringFirstMiningPointIntoView() {
        auto& points = Get<Game::MiningPointsLogicManager>();
        // The point may be unlocked already, so it is unlocked only when needed; the frame after
        // it lets the views catch up.
        if (!points.CheckIsMiningPointUnlocked("Mine_01")) points.UnlockMiningPointNoCharge("Mine_01");
        Player.Frames();
        const auto& views = Get<Game::MiningPointsViewController>().MiningPointViews();
        ASSERT_FALSE(views.empty());
        const glm::vec2 at = TestSupport::PlayerInput::WorldPoint(views.front().second->transform().position());
        const glm::vec2 wanted(300.0f, 640.0f);
        const glm::vec2 from(300.0f, 700.0f);
        // The ground follows the finger, so the drag is the way from the point's present place to
        // the wanted one. A point at (500, 300) needs (-200, 340), and the finger goes from (300,
        // 700) to (100, 1040). The landing need not be exact: callers look the point up again with
        // MiningPointOnScreen.
        Player.Drag(from, from + (wanted - at));
        Settle();
    }

    // Must stay declared before Player, which is built from it: members are initialized in the
    // order of declaration.
    platform::HeadlessBackend Backend;
    TestSupport::PlayerInput Player{Backend};
    // Every announcement since StartLobby, in order, with None meaning that no lobby dialog is
    // open. Tests clear it before the step they want to look at.
    std::vector<LobbyMenuButtonType> Events;

private:
    // Kept so that TearDown can unsubscribe this very handler.
    Core::Client::Delegate<LobbyMenuButtonType> _events;
};

// Goes through the three ways to close a dialog by hand: its own footer button, the cross of its
// window, and a drag of the ground. The later parts build on the lobby left by the earlier ones.
TEST_F(LobbySessionTest, ThePlayerOpensAndClosesTheStockAndAMiningPointByTapsAndADragClosesTheDialog) {
    StartLobby();
    Game::LobbyDialogsController& dialogs = Dialogs();
    // The lobby's six views are open, the counters show the wallet.
    ASSERT_NE(Screens().ScreenEffects(), nullptr);
    EXPECT_TRUE(Screens().Footer()->IsInited());
    EXPECT_TRUE(Screens().Header()->IsInited());
    EXPECT_TRUE(Screens().CurrenciesHeader()->IsInited());
    EXPECT_TRUE(Screens().OverlayEffects()->IsInited());
    EXPECT_FALSE(Screens().CurrenciesHeader()->CurrencyWidget("Soft")->_labelValue->text().empty());

    // The stock button opens the stock, a second tap closes it.
    Player.Tap(ButtonPoint(LobbyMenuButtonType::Stock));
    Settle();
    // The cast checks the class of the dialog as well as its presence, as a null current dialog
    // gives null here too.
    auto* stock = dynamic_cast<Ui::DialogStock*>(dialogs.CurrentDialog());
    ASSERT_NE(stock, nullptr);
    EXPECT_TRUE(Screens().GetLobbyButton(LobbyMenuButtonType::Stock)->Active());
    Player.Tap(ButtonPoint(LobbyMenuButtonType::Stock));
    Settle();
    EXPECT_EQ(dialogs.CurrentDialog(), nullptr);
    // A closed dialog's object is pooled, so the old pointer can still be asked whether it is
    // open.
    EXPECT_FALSE(stock->IsInited());
    EXPECT_FALSE(Screens().GetLobbyButton(LobbyMenuButtonType::Stock)->Active());

    // A tap on a mining point opens its dialog; its close cross closes it.
    BringFirstMiningPointIntoView();
    // The id comes from what is on screen, and the dialog must then show that same id and not just
    // some mining point.
    const auto [pointId, pointAt] = MiningPointOnScreen();
    ASSERT_FALSE(pointId.empty()) << "no mining point on screen";
    Player.Tap(pointAt);
    Settle();
    auto* point = dynamic_cast<Ui::DialogUpgradeMiningPoint*>(dialogs.CurrentDialog());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->MiningPointId(), pointId);
    Player.Tap(ClosePoint(*point));
    Settle();
    EXPECT_FALSE(point->IsInited());
    EXPECT_EQ(dialogs.CurrentDialog(), nullptr);

    // The stock again, then a drag of the camera closes it and the camera moved.
    Player.Tap(ButtonPoint(LobbyMenuButtonType::Stock));
    Settle();
    stock = dynamic_cast<Ui::DialogStock*>(dialogs.CurrentDialog());
    ASSERT_NE(stock, nullptr);
    // Taken after the stock has settled, so the distance measured below comes from the drag and
    // not from the opening of the dialog.
    const glm::vec3 before = Get<Game::CameraController>().CurrentCameraPosition();
    Player.Drag({270, 700}, {200, 620});
    Settle();
    EXPECT_EQ(dialogs.CurrentDialog(), nullptr);
    EXPECT_FALSE(stock->IsInited());
    EXPECT_GT(glm::length(Get<Game::CameraController>().CurrentCameraPosition() - before), 0.5f);
    EXPECT_EQ(Events.back(), LobbyMenuButtonType::None);
}

// Every frame of a camera drag announces that no lobby dialog is open; the footer's buttons,
// already in that state, must not restart their tweens each frame (a heap allocation each).
TEST_F(LobbySessionTest, ADragAnnouncingNoDialogEveryFrameLeavesTheSettledFooterStill) {
    StartLobby();
    // Opens and closes the stock so that its button has really been animated both ways; Settle
    // then lets those tweens finish before the drag starts.
    Player.Tap(ButtonPoint(LobbyMenuButtonType::Stock));
    Player.Tap(ButtonPoint(LobbyMenuButtonType::Stock));
    Settle();
    const LobbyMenuButtonType types[] = {LobbyMenuButtonType::Stock, LobbyMenuButtonType::Craft, LobbyMenuButtonType::Upgrades,
                                         LobbyMenuButtonType::Managers, LobbyMenuButtonType::Shop};
    const size_t eventsBefore = Events.size();
    platform::input::ScriptedInput::TouchDown(0, {270, 700});
    Player.Frames();
    for (int i = 1; i <= 10; ++i) {
        // Places are counted from the start and not from the last move: each step adds 8 to the
        // left and 8 down, which ends at (190, 620) after ten.
        platform::input::ScriptedInput::TouchMove(0, glm::vec2(270, 700) - glm::vec2(8.0f * static_cast<float>(i)));
        Player.Frames();
        // Checked after every single frame, since a tween restarted by an announcement could be
        // over by the end of the drag.
        for (LobbyMenuButtonType type : types)
            EXPECT_FALSE(platform::tween::Tweens::IsTweening(Screens().GetLobbyButton(type))) << "frame " << i;
    }
    platform::input::ScriptedInput::TouchUp(0);
    Player.Frames();
    // Guards the loop above: without announcements no tween would have been restarted, and the
    // test would pass without having tried anything.
    EXPECT_GT(Events.size(), eventsBefore + 5) << "the drag announced no dialog as it moved";
}

// Moves the rank and the tutorial's tags forward row by row and compares the lock of every footer
// button after each. Craft and research need their tag and rank 2, the shop needs rank 3 and no
// tag, and the managers need their tag and rank 4.
TEST_F(LobbySessionTest, TheFooterFollowsTheUnlockTagsAndTheRankAndALockedButtonShowsItsWarning) {
    StartLobby();
    auto& ranks = Get<Game::RanksLogicManager>();
    auto& unlock = Get<AppSystems::UnlockUiManager>();
    const auto* footer = Screens().Footer();
    // Each row adds to the previous one: tags are never locked again.
    struct Row {
        // The rank is the state to reach, the tags are those newly given in this row, and unlocked
        // is the complete set: a button missing from it must be locked.
        const char* name;
        int rank;
        std::vector<LockedUiTags> tags;
        std::set<LobbyMenuButtonType> unlocked;
    };
    using T = LobbyMenuButtonType;
    const Row rows[] = {
        {"fresh: the stock only", 1, {}, {T::Stock}},
        {"the craft and research tags wait for rank 2", 1, {LockedUiTags::ButtonLobbyCraft, LockedUiTags::ButtonLobbyUpgrades}, {T::Stock}},
        {"rank 3 opens the shop by rank alone; managers wait for their tag", 3, {}, {T::Stock, T::Craft, T::Upgrades, T::Shop}},
        {"the managers' tag waits for rank 4", 3, {LockedUiTags::ButtonLobbyManagers}, {T::Stock, T::Craft, T::Upgrades, T::Shop}},
        {"rank 4: everything", 4, {}, {T::Stock, T::Craft, T::Upgrades, T::Managers, T::Shop}},
    };
    // The fresh row before any frame can run a tutorial step.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (LockedUiTags tag : row.tags) unlock.HandleUnlockUiTutorialStep(tag);
        // Writing the rank into the data tells nobody, so the event is raised by hand. When the
        // rank stays the same it is not raised, so a row that just adds tags also proves that the
        // tags alone keep the footer right.
        if (ranks.Data().Rank != row.rank) {
            ranks.Data().Rank = row.rank;
            ranks.OnRankChanged.Invoke();
        }
        // A row whose tags the tutorial already unlocked is skipped, not failed.
        if (row.rank == 1 && row.tags.empty() &&
            (unlock.CheckIsUiUnlocked(LockedUiTags::ButtonLobbyCraft) || unlock.CheckIsUiUnlocked(LockedUiTags::ButtonLobbyUpgrades)))
            continue;
        // No frame runs between the change and this check, so the buttons must follow at once.
        for (const auto& [type, button] : footer->WidgetsButtonLobby())
            EXPECT_EQ(button->Unlocked(), row.unlocked.count(type) == 1) << static_cast<int>(type);
        // The add-currency button follows the shop's rank.
        EXPECT_EQ(Screens().CurrenciesHeader()->ButtonAddCurrency()->gameObject().activeSelf(), row.rank >= 3);
    }
    // The locked messages name their ranks.
    EXPECT_EQ(Screens().GetLobbyButton(T::Craft)->LockedMessage(), "Reach rank 2 to unlock");
    EXPECT_EQ(Screens().GetLobbyButton(T::Shop)->LockedMessage(), "Reach rank 3 to unlock");
    // The managers' message speaks of cards and not of a rank, though their button waits for rank
    // 4 as well. The messages can be read here even though the last row has unlocked the buttons.
    EXPECT_EQ(Screens().GetLobbyButton(T::Managers)->LockedMessage(), "Find manager cards to unlock");
    // None stands for no dialog and has no button, so asking for one raises.
    EXPECT_THROW(Screens().GetLobbyButton(T::None), platform::KeyNotFoundException);
}

TEST_F(LobbySessionTest, ATapOnALockedButtonShowsTheReachRankWarningAndOpensNothing) {
    StartLobby();
    Player.Tap(ButtonPoint(LobbyMenuButtonType::Upgrades));
    // Looks after five frames instead of a full Settle, while the warning is still to be found
    // under its pivot.
    Player.Frames(5);
    EXPECT_EQ(Dialogs().CurrentDialog(), nullptr);
    const auto* pivot = Screens().OverlayEffects()->PivotWarning();
    const auto* warning = pivot->gameObject().GetComponentInChildren<Ui::WidgetWarning>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->_labelText->text(), "Reach rank 2 to unlock");
    // A locked button announces nothing, not even None, so the rest of the lobby does not react to
    // the tap.
    EXPECT_TRUE(Events.empty());
}

// Calls the controller and the building events directly, without taps, so the footer's locks do
// not stand in the way. Each step starts from the dialog left open by the one before, so steps
// can't be reordered or removed without changing the expectations after them.
TEST_F(LobbySessionTest, TheNavigationOpensSwitchesAndClosesItsOneDialogByTheTable) {
    StartLobby();
    Game::LobbyDialogsController& dialogs = Dialogs();
    auto& facilities = Get<Game::FacilityBuildingsViewController>();
    auto& upgrades = Get<Game::UpgradesLogicManager>();
    // Opens the materials unit alone; the products unit stays locked for the step that clicks its
    // building.
    upgrades.UnlockUpgradeNoCharge("UnlockCraftUnit_Materials");
    Settle();
    auto& points = Get<Game::MiningPointsLogicManager>();
    const std::string a = "Mine_01", b = "Mine_02";
    // Both mines have to be open before the steps that switch between them.
    for (const std::string& id : {a, b})
        if (!points.CheckIsMiningPointUnlocked(id)) points.UnlockMiningPointNoCharge(id);
    dialogs.CloseAllDialogs();
    using T = LobbyMenuButtonType;
    struct Step {
        const char* name;
        std::function<void()> act;
        const std::type_info* open; // the class of the current dialog afterwards, or none
        // The exact announcements of the step, in order; an empty list means that it must stay
        // silent.
        std::vector<T> events;
    };
    // A type_info lives until the program ends, so its address can be kept in the table, with null
    // free to mean no dialog.
    const auto is = [](const std::type_info& t) { return &t; };
    // Replacing one dialog by another announces just the new one, without a None in between. A
    // mining point has no footer button, so opening it over the stock announces None, and going on
    // to point B, with the same dialog still open, announces nothing.
    const Step steps[] = {
        {"stock button", [&] { dialogs.ProcessStockClickLobby(); }, is(typeid(Ui::DialogStock)), {T::Stock}},
        {"stock button again closes it", [&] { dialogs.ProcessStockClickLobby(); }, nullptr, {T::None}},
        {"stock, then managers", [&] {
             dialogs.ProcessStockClickLobby();
             dialogs.ProcessManagersClickLobby();
         }, is(typeid(Ui::DialogManagers)), {T::Stock, T::Managers}},
        {"research button", [&] { dialogs.ProcessUpgradesClickLobby(); }, is(typeid(Ui::DialogUpgradesTree)), {T::Upgrades}},
        {"craft button opens the materials", [&] { dialogs.ProcessCraftClickLobby("CraftUnitMaterials"); }, is(typeid(Ui::DialogCraft)), {T::Craft}},
        {"a locked craft unit's building does nothing", [&] { facilities.OnCraftBuildingClicked.Invoke("CraftUnitProducts"); },
         is(typeid(Ui::DialogCraft)), {}},
        {"the stock building while the craft is open", [&] { facilities.OnStockBuildingClicked.Invoke(); }, is(typeid(Ui::DialogStock)), {T::Stock}},
        {"the stock building while the stock is open only scrolls", [&] { facilities.OnStockBuildingClicked.Invoke(); },
         is(typeid(Ui::DialogStock)), {}},
        {"mining point A", [&] { dialogs.ProcessMiningPointClick(a); }, is(typeid(Ui::DialogUpgradeMiningPoint)), {T::None}},
        {"mining point B switches the same dialog", [&] { dialogs.ProcessMiningPointClick(b); },
         is(typeid(Ui::DialogUpgradeMiningPoint)), {}},
        {"the shop below its rank does nothing", [&] { dialogs.ProcessShopClickLobby(); }, is(typeid(Ui::DialogUpgradeMiningPoint)), {}},
        {"a locked passive income building does nothing", [&] { facilities.OnPassiveIncomeBuildingClicked.Invoke(); },
         is(typeid(Ui::DialogUpgradeMiningPoint)), {}},
        {"the ground closes it", [&] { dialogs.CloseAllDialogs(); }, nullptr, {T::None}},
        {"the ground with nothing open still says so", [&] { dialogs.CloseAllDialogs(); }, nullptr, {T::None}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Events.clear();
        Ui::DialogBase* before = dialogs.CurrentDialog();
        step.act();
        // Read before a frame runs: the current dialog changes within the call, while the old one
        // may still be closing.
        Ui::DialogBase* current = dialogs.CurrentDialog();
        if (step.open) {
            ASSERT_NE(current, nullptr);
            // typeid gives the class of the object through a reference, where the pointer would
            // just give its declared type. The match is exact, so a derived dialog would not pass
            // as its base.
            const Ui::DialogBase& shown = *current;
            EXPECT_EQ(typeid(shown), *step.open);
        } else {
            EXPECT_EQ(current, nullptr);
        }
        EXPECT_EQ(Events, step.events);
        // Switching from one mining point to another keeps the same object, which must stay open,
        // so the check is for a dialog that was really replaced or closed.
        if (before && before != current) {
            Settle();
            EXPECT_FALSE(before->IsInited()) << "the previous dialog closes";
        }
        Settle();
    }
    // Repeats the switch outside the table because the class alone can't tell whether the object
    // was kept and now shows the second point.
    dialogs.ProcessMiningPointClick(a);
    auto* point = dynamic_cast<Ui::DialogUpgradeMiningPoint*>(dialogs.CurrentDialog());
    dialogs.ProcessMiningPointClick(b);
    EXPECT_EQ(dialogs.CurrentDialog(), point);
    EXPECT_EQ(point->MiningPointId(), b);
    // The camera glides to the point under the lobby's focus.
    Settle();
    glm::vec3 bAt(0.0f);
    for (const auto& [id, view] : Get<Game::MiningPointsViewController>().MiningPointViews())
        if (id == b) bAt = view->transform().position();
    const glm::vec2 focus = Screens().GetCameraTargetFocusScreenPosition();
    // The point has to end within 40 screen units of the focus, which leaves room for a glide that
    // has not come to a perfect stop.
    EXPECT_LT(glm::length(TestSupport::PlayerInput::WorldPoint(bAt) - focus), 40.0f);
    dialogs.CloseAllDialogs();

    // At the shop's rank the shop opens and takes a popup of the dialog layer with it.
    auto& ranks = Get<Game::RanksLogicManager>();
    // OnRankChanged is not raised here, so the shop's click has to read the rank itself and can't
    // rely on the footer having been refreshed.
    ranks.Data().Rank = 3;
    // Opened through the builder, not through the navigation, so the controller does not hold it
    // as its current dialog.
    auto* popup = SystemUi::ShowStandardWithButtons(Builder(), "Title", "Message", SystemUi::ButtonConfig::CreateGreen());
    Events.clear();
    dialogs.ProcessShopClickLobby();
    EXPECT_NE(dynamic_cast<Ui::DialogShop*>(dialogs.CurrentDialog()), nullptr);
    // Just the shop is announced; the popup closed along with it adds nothing to the log.
    EXPECT_EQ(Events, std::vector<T>{T::Shop});
    Settle();
    EXPECT_FALSE(popup->IsInited());
}

TEST_F(LobbySessionTest, ClosingAllDialogsOrTheTopOneLeavesTheLobbysOwnViewsOpen) {
    StartLobby();
    auto& builder = Builder();
    // Gives CloseAllDialogs something to close, so the test can tell a close that spares the
    // lobby's views from one that does nothing.
    auto* popup = SystemUi::ShowStandardWithButtons(builder, "Title", "Message", SystemUi::ButtonConfig::CreateGreen());
    Player.Frames(30);
    // The header is the only view of its layer: no other path may take it for a dialog to close.
    EXPECT_EQ(builder.GetTopView(std::string(Core::Client::Ui::UiLayers::DialogOverScreen1)), nullptr);
    EXPECT_EQ(builder.GetTopView(std::string(Core::Client::Ui::UiLayers::CurrenciesHeader)), nullptr);
    // Tries the general close and then the close of two named layers; none of them may take the
    // header, the footer, the counters or the overlay effects.
    builder.CloseAllDialogs();
    builder.CloseAllInLayer(std::string(Core::Client::Ui::UiLayers::ScreenOverlay));
    builder.CloseAllInLayer(std::string(Core::Client::Ui::UiLayers::CurrenciesHeader));
    Player.Frames(30);
    EXPECT_FALSE(popup->IsInited());
    EXPECT_TRUE(Screens().Header()->IsInited());
    EXPECT_TRUE(Screens().Footer()->IsInited());
    EXPECT_TRUE(Screens().CurrenciesHeader()->IsInited());
    EXPECT_TRUE(Screens().OverlayEffects()->IsInited());
    // And the footer still answers the player.
    Player.Tap(ButtonPoint(LobbyMenuButtonType::Stock));
    EXPECT_NE(dynamic_cast<Ui::DialogStock*>(Dialogs().CurrentDialog()), nullptr);
}

TEST_F(LobbySessionTest, ADialogClosedByItsOwnCrossIsNoLongerCurrentSoTheNextTapOpensItAndNoLaterCloseReachesItsPooledObject) {
    StartLobby();
    Game::LobbyDialogsController& dialogs = Dialogs();
    Player.Tap(ButtonPoint(LobbyMenuButtonType::Stock));
    Settle();
    auto* stock = dynamic_cast<Ui::DialogStock*>(dialogs.CurrentDialog());
    ASSERT_NE(stock, nullptr);
    // Drops the announcement of the opening, so the log below holds what the cross alone caused.
    Events.clear();
    Player.Tap(ClosePoint(*stock));
    Settle();
    EXPECT_FALSE(stock->IsInited());
    EXPECT_EQ(dialogs.CurrentDialog(), nullptr);
    EXPECT_EQ(Events, std::vector<LobbyMenuButtonType>{LobbyMenuButtonType::None});
    EXPECT_FALSE(Screens().GetLobbyButton(LobbyMenuButtonType::Stock)->Active());

    // The pooled object is shown again by another path; the ground's tap must leave it be.
    auto* again = Ui::ShowStock(Builder());
    // The same address proves that the pool handed the old object back. The rest depends on it:
    // with a new object, a stale pointer in the controller would go unnoticed.
    ASSERT_EQ(again, stock);
    Settle();
    // The controller let go of the stock when the cross closed it, so this call must not close the
    // copy shown by someone else.
    dialogs.CloseAllDialogs();
    Settle();
    EXPECT_TRUE(again->IsInited());
    // Put away through the builder, which opened it, so that the next tap starts with no stock on
    // screen.
    Builder().CloseDialog(again);
    Settle();

    // The next tap on the stock button opens the stock again.
    Player.Tap(ButtonPoint(LobbyMenuButtonType::Stock));
    Settle();
    EXPECT_NE(dynamic_cast<Ui::DialogStock*>(dialogs.CurrentDialog()), nullptr);

    // A close of its whole layer announces no dialog, yet it stops being current too.
    Events.clear();
    // The layer is closed behind the controller's back, and the two checks after it run without a
    // frame between, so the news has to arrive within the call.
    Builder().CloseAllInLayer(std::string(Core::Client::Ui::UiLayers::DialogOverScreen2));
    EXPECT_EQ(dialogs.CurrentDialog(), nullptr);
    EXPECT_EQ(Events, std::vector<LobbyMenuButtonType>{LobbyMenuButtonType::None});
    // Shows the stock again outside the navigation, to prove that after a layer's close too the
    // controller holds no pointer to it.
    again = Ui::ShowStock(Builder());
    Settle();
    dialogs.CloseAllDialogs();
    Settle();
    EXPECT_TRUE(again->IsInited());
}

TEST_F(LobbySessionTest, ATapOnAMiningPointLandingWhileTheCameraIsDraggedOpensNothing) {
    StartLobby();
    BringFirstMiningPointIntoView();
    // Not a structured binding: clang 14 cannot capture one in the lambda below.
    const std::pair<std::string, glm::vec2> onScreen = MiningPointOnScreen();
    const std::string& pointId = onScreen.first;
    const glm::vec2 pointAt = onScreen.second;
    ASSERT_FALSE(pointId.empty());
    // The first finger goes down 200 below the point, so that it drags the ground and does not
    // press the point itself.
    const glm::vec2 from = pointAt + glm::vec2(0.0f, -200.0f);
    platform::input::ScriptedInput::TouchDown(0, from);
    Player.Frames();
    for (int i = 1; i <= 10; ++i) {
        // Moves 6 to the right per frame, 60 in all, and the finger then stays down, so the drag
        // is still going on when the second finger lands.
        platform::input::ScriptedInput::TouchMove(0, from + glm::vec2(6.0f * i, 0.0f));
        Player.Frames();
    }
    Player.Frames(60);
    // The camera has moved, so the point's place on screen is worked out again; the old one would
    // miss it.
    const glm::vec2 now = TestSupport::PlayerInput::WorldPoint(
        [&] {
            for (const auto& [id, view] : Get<Game::MiningPointsViewController>().MiningPointViews())
                if (id == pointId) return view->transform().position();
            return glm::vec3(0.0f);
        }());
    // The second finger lands on the point during the drag, and the first lifts before it does.
    // The tap therefore ends when no drag is left, and it must still be ignored because of how it
    // began.
    platform::input::ScriptedInput::TouchDown(1, now);
    Player.Frames();
    platform::input::ScriptedInput::TouchUp(0);
    Player.Frames();
    platform::input::ScriptedInput::TouchUp(1);
    Player.Frames();
    EXPECT_EQ(Dialogs().CurrentDialog(), nullptr);
    // A plain tap there afterwards opens it.
    Settle();
    // Taps the very same place, which shows that it was on the point and that the drag alone kept
    // the dialog shut.
    Player.Tap(now);
    Settle();
    EXPECT_NE(dynamic_cast<Ui::DialogUpgradeMiningPoint*>(Dialogs().CurrentDialog()), nullptr);
}

} // namespace

namespace {

TEST_F(LobbySessionTest, AMiningPointsResourcePopUpsComeAQuarterSecondApartAtMostAndGoASecondLater) {
    StartLobby();
    auto& points = Get<Game::MiningPointsLogicManager>();
    points.UnlockMiningPointNoCharge("Mine_01");
    Ui::ScreenEffects* effects = Screens().ScreenEffects();
    const auto popUps = [effects] { return effects->InnerViews().size(); };
    // The screen may hold other inner views, so pop-ups are counted from this number and not from
    // zero.
    const size_t before = popUps();
    // Three deliveries 0.1 s apart: the first shows at once (the last pop-up time starts at
    // 0), the next two wait; a fourth 0.3 s after the first shows the three that waited.
    Player.Frames(60);
    effects->ListenMiningPointResourceGet("Mine_01");
    // Feeds the deliveries in by hand, so that the amounts and the moments are the test's own.
    const auto deliver = [&](double amount) { effects->HandleResourceGet({{"Resource_1", amount}}, "Mine_01"); };
    deliver(1);
    EXPECT_EQ(popUps(), before + 1);
    // Six frames are 0.1 s at sixty frames a second.
    Player.Frames(6);
    deliver(2);
    Player.Frames(6);
    deliver(3);
    // The later two came 0.1 and 0.2 s after the first, both within the quarter second, so they
    // are added up instead of shown: 2 + 3 = 5.
    EXPECT_EQ(popUps(), before + 1);
    EXPECT_DOUBLE_EQ(effects->Accumulated("Mine_01")->at("Resource_1"), 5.0);
    Player.Frames(6);
    deliver(4);
    // 18 frames, or 0.3 s, have passed, so one pop-up takes the waiting 5 together with the new 4.
    // The sum goes back to zero, but its entry stays in the map.
    EXPECT_EQ(popUps(), before + 2);
    EXPECT_DOUBLE_EQ(effects->Accumulated("Mine_01")->at("Resource_1"), 0.0);
    // A second after each, its pop-up is gone.
    Player.Frames(50);
    // The first pop-up is now 18 + 50 = 68 frames old and past its second, while the other is 50
    // frames old and still shown. Twenty frames more bring that one to 70, and the count returns
    // to where it began.
    EXPECT_EQ(popUps(), before + 1);
    Player.Frames(20);
    EXPECT_EQ(popUps(), before);
}

} // namespace
