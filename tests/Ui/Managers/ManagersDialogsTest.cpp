// The managers' dialogs: the collection's order, the chooser's decisions, the hire and
// level-up popup's states, and the whole client played by taps: a manager hired from the
// footer's collection, placed on a mining point, swapped and taken off again.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Ui/UiManager.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Backend/HeadlessBackend.h"
#include "Base/Exceptions.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointLogic.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Gui/Graphic.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"
#include "SystemUi/WidgetButton.h"
#include "SystemUi/WidgetWindow.h"
#include "Ui/CoreDialogs/DialogUpgradeMiningPoint.h"
#include "Ui/Lobby/LobbyOverlays.h"
#include "Ui/Managers/ManagersDialogs.h"
#include "Ui/Managers/ManagersViewBuilder.h"
#include "Ui/Helpers/UiColors.h"
#include "Ui/Widgets/CommonWidgets.h"

namespace {

using AppSystems::DependencyScope;
using Definitions::Enums::MiningPointStat;
using Definitions::Enums::Tier;
using TestSupport::PlayerInput;

// Level 0 means not hired, and that outranks the tier. In the equal keys row the Rare C and D at
// level 0 come before the Epic A and B at level 2, and within each pair the saved order stands.
TEST(DialogManagersSort, NotHiredFirstThenTierThenLevelAndEqualKeysKeepTheSavedOrder) {
    struct Row {
        const char* name;
        std::vector<std::tuple<std::string, int, Tier>> managers; // id (saved order), level, tier
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"not hired first", {{"A", 1, Tier::Rare}, {"B", 0, Tier::Rare}}, {"B", "A"}},
        {"a higher tier first", {{"A", 1, Tier::Rare}, {"B", 1, Tier::Legendary}, {"C", 1, Tier::Epic}}, {"B", "C", "A"}},
        {"then a higher level", {{"A", 1, Tier::Epic}, {"B", 3, Tier::Epic}}, {"B", "A"}},
        {"the tier counts among the not hired too", {{"A", 0, Tier::Rare}, {"B", 0, Tier::Legendary}}, {"B", "A"}},
        {"equal keys keep the saved order", {{"A", 2, Tier::Epic}, {"B", 2, Tier::Epic}, {"C", 0, Tier::Rare}, {"D", 0, Tier::Rare}},
         {"C", "D", "A", "B"}},
        {"a saved manager the definitions lost is left out", {{"A", 1, Tier::Rare}, {"Gone", 0, Tier::Rare}}, {"A"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game::ManagersData data;
        Definitions::Managers::ManagersDef defs;
        for (const auto& [id, level, tier] : row.managers) {
            data.Managers[id] = Game::ManagerData{level, 0};
            // "Gone" gets saved data but no definition, which is the state of a saved manager
            // whose definition has been removed.
            if (id == "Gone") continue;
            Definitions::Managers::ManagerDef def;
            def.Tier = tier;
            defs.Managers.try_emplace(id, def);
        }
        EXPECT_EQ(Ui::DialogManagers::SortedManagerIds(data, defs), row.expected);
    }
}

// Confirmation is asked for when the choice would disturb something: another manager already at
// this point, or the clicked manager's work at a different one. The point's own manager is the
// exception, since a click on it takes it off at once.
TEST(DialogManagerSetChoice, OwnManagerUnassignsAFreeOneOnAnEmptyPointAssignsAnythingElseAsks) {
    using C = Ui::ManagerSetChoice;
    struct Row {
        const char* name;
        std::string current, clicked;
        // True when the clicked manager already works at another point.
        bool elsewhere;
        C expected;
    };
    const Row rows[] = {
        {"the point's own manager", "M1", "M1", false, C::Unassign},
        {"a free manager, an empty point", "", "M1", false, C::Assign},
        {"a free manager, an occupied point", "M2", "M1", false, C::Confirm},
        {"a busy manager, an empty point", "", "M1", true, C::Confirm},
        {"a busy manager, an occupied point", "M2", "M1", true, C::Confirm},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Ui::DialogManagerSet::Decide(row.current, row.clicked, row.elsewhere), row.expected);
    }
}

TEST(DialogManagerUpgradeBurst, EachTierHasItsColourAndAnyOtherTierIsRefused) {
    EXPECT_EQ(Ui::DialogManagerUpgrade::TierColorIndex(Tier::Rare), 0u);
    EXPECT_EQ(Ui::DialogManagerUpgrade::TierColorIndex(Tier::Epic), 1u);
    EXPECT_EQ(Ui::DialogManagerUpgrade::TierColorIndex(Tier::Legendary), 2u);
    // The cast makes a tier outside the three above; it must throw rather than yield an index that
    // stands for no colour.
    EXPECT_THROW(Ui::DialogManagerUpgrade::TierColorIndex(static_cast<Tier>(4)), platform::ArgumentOutOfRangeException);
}

// Runs the whole client on a headless backend. The tests tap where a player would, then compare
// what the dialogs show with what the game's logic holds.
class ManagersDialogsTest : public TestSupport::HeadlessClientFixture {
protected:
    ManagersDialogsTest() : HeadlessClientFixture("dravolt_managers_") {}

    // The lobby with the tutorial lines done and the managers' footer entry open.
    void StartLobby() {
        // The client is started and loaded before anything is resolved, because Get goes through
        // the game scope. The steps after it change the loaded state directly, so they cannot come
        // earlier.
        Start();
        RunUntilLoaded(Backend, 900);
        auto& context = Get<AppSystems::GameContext>();
        // Goes through the lines the definitions hold rather than a fixed list, so a newly defined
        // line is marked as finished too.
        for (const auto& [line, def] : context.Defs->HardTutorials->Lines) context.GameData->HardTutorial.LineSavePoints[line] = "Finish";
        Get<AppSystems::UnlockUiManager>().HandleUnlockUiTutorialStep(Definitions::Enums::LockedUiTags::ButtonLobbyManagers);
        auto& ranks = Get<Game::RanksLogicManager>();
        ranks.Data().Rank = 4;
        // The rank is written straight into the data, so the event is raised by hand to let its
        // listeners know of the change.
        ranks.OnRankChanged.Invoke();
        auto& points = Get<Game::MiningPointsLogicManager>();
        // Both mines are needed: the swap test moves a manager between them. The check skips a
        // mine that the starting profile already has open.
        for (const char* id : {"Mine_01", "Mine_02"})
            if (!points.CheckIsMiningPointUnlocked(id)) points.UnlockMiningPointNoCharge(id);
        Player.Frames(60);
    }

    template <class T>
    static T& Get() {
        // Resolves from the game scope at every call, so it can be used only once the client has
        // started.
        return *DependencyScope::Game()->Resolve<T>();
    }
    static Game::ManagersLogicManager& Managers() { return Get<Game::ManagersLogicManager>(); }
    static AppSystems::ViewBuilderManager& Builder() { return Get<AppSystems::ViewBuilderManager>(); }
    template <class T>
    static T* Popup() {
        T* view = nullptr;
        // Looks on the Dialog layer alone and gives null when no view of that type is there, so
        // callers assert the result before using it.
        return Builder().TryGetViewOfType<T>(std::string(Core::Client::Ui::UiLayers::Dialog), view) ? view : nullptr;
    }
    static glm::vec2 CardPoint(const Ui::WidgetManagerCardFull& card) {
        // The point is worked out from where the button is now. Take it after the dialog has
        // settled, and again after anything that may move the cards.
        return PlayerInput::CentreOf(card.GetWidgetManagerCard()->ButtonUiRect()->transform());
    }
    static glm::vec2 ClosePoint(const Ui::DialogBase& dialog) {
        // The cross is looked up among the children of the window's pivot, not on the pivot
        // itself.
        const auto* cross = dialog.Window()->PivotButtonClose()->gameObject().GetComponentInChildren<SystemUi::WidgetButton>();
        return PlayerInput::CentreOf(cross->transform());
    }
    static double ProductionSpeed(const std::string& point) {
        return Get<Game::MiningPointsLogicManager>().GetMiningPoint(point)->GetStatProductionSpeed();
    }
    // Used after a dialog opens or closes, before the next tap or check. Checks made right after a
    // tap in an open dialog wait just a few frames instead.
    void Settle() { Player.Frames(90); }

    // Must stay declared before Player, which is built from it: members are initialised in the
    // order of their declaration.
    platform::HeadlessBackend Backend;
    PlayerInput Player{Backend};
};

TEST_F(ManagersDialogsTest, ThePlayerHiresAManagerFromTheCollectionOncePerTapAndPlacesItOnAMineWhoseProductionFollows) {
    StartLobby();
    // Enough for two levels: a second quick tap would buy the next one too.
    Managers().AddManagerCards("Manager_01", 3, "test");
    // This manager is found but never hired in the test. It gives the order something to compare
    // with and later shows that the chooser leaves out those not hired.
    Managers().AddManagerCards("Manager_13", 1, "test");
    // With the hire paid by one card, two cards and this currency are left, which is just what the
    // table test below shows as enough for the next level.
    Get<Game::CurrencyLogicManager>().Add("ManagerUpgrade", 10, "test");

    // The footer's managers entry opens the collection: the found ones first, greyed while
    // not hired, the Legendary first; the rest under "Not found yet".
    auto* footerButton = Get<Game::GameScreensController>().GetLobbyButton(AppSystems::LobbyMenuButtonType::Managers);
    Player.Tap(PlayerInput::CentreOf(footerButton->ButtonUiRect()->transform()));
    Settle();
    // CurrentDialog is typed as a base, so the cast also checks that the tap opened the
    // collection: any other dialog gives null and stops the test.
    auto* collection = dynamic_cast<Ui::DialogManagers*>(Get<Game::LobbyDialogsController>().CurrentDialog());
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->CardsInOrder().size(), 15u);
    // Gives the card's index and reads the order afresh at each call, since a hire rebuilds it. An
    // id that is not there gives the size, 15, which matches none of the places expected below.
    const auto place = [collection](const std::string& id) {
        const auto& order = collection->CardsInOrder();
        return std::find_if(order.begin(), order.end(), [&](const auto* card) { return card->ManagerId() == id; }) - order.begin();
    };
    EXPECT_EQ(place("Manager_13"), 0);
    EXPECT_EQ(place("Manager_01"), 8) << "after the not hired Legendary and Epic ones, first of the Rare";
    // Being found depends on having cards, not on being hired: the two managers given cards stand
    // here though both are still at level 0, and the other 13 of the 15 are in the locked part.
    EXPECT_EQ(collection->_goUnlocked->transform().children().size(), 2u);
    EXPECT_EQ(collection->_goLocked->transform().children().size(), 13u);
    EXPECT_TRUE(collection->Cards().at("Manager_01")->Grey());
    EXPECT_EQ(collection->HeaderFound()->_label->text(), "Hired: 0/15");

    // Its card opens the hire popup: the hire title, one card of three owed, no currency price.
    Player.Tap(CardPoint(*collection->Cards().at("Manager_01")));
    Settle();
    auto* upgrade = Popup<Ui::DialogManagerUpgrade>();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->ManagerId(), "Manager_01");
    EXPECT_EQ(upgrade->_labelUpgradeButtonTitle->text(), "Unlock");
    EXPECT_EQ(upgrade->_labelProgressValue->text(), "3/1");
    // The icon's parent is the whole price row, and that is what gets hidden for a hire.
    EXPECT_FALSE(upgrade->_imageIconManagersCurrency->transform().parent()->gameObject().activeSelf());
    ASSERT_TRUE(upgrade->UpgradeButtonInteractable());

    // Two quick taps hire once: one card paid, level 1, the collection rebuilt and re-sorted.
    const glm::vec2 button = PlayerInput::CentreOf(upgrade->UpgradeButton()->transform());
    // The point was measured once before the first tap, so the second lands on the same button
    // even though it now offers an upgrade that could be paid.
    Player.Tap(button);
    Player.Tap(button);
    Player.Frames(5);
    // Three cards less the one paid leave two. Had the second tap counted, the level would be 2
    // and the cards would be spent.
    EXPECT_EQ(Managers().GetManagerLevel("Manager_01"), 1);
    EXPECT_EQ(Managers().GetManagerCards("Manager_01"), 2);
    EXPECT_EQ(upgrade->_labelUpgradeButtonTitle->text(), "Upgrade");
    EXPECT_FALSE(collection->Cards().at("Manager_01")->Grey());
    // 14 is the last index of 15: being hired moves the card behind even the managers that have
    // not been found.
    EXPECT_EQ(place("Manager_01"), 14) << "the one hired goes after every one not hired";
    EXPECT_EQ(collection->HeaderFound()->_label->text(), "Hired: 1/15");
    Player.Tap(ClosePoint(*upgrade));
    Settle();
    EXPECT_FALSE(upgrade->IsInited());

    // The first mine's dialog: its manager slot opens the chooser; the hired manager's card
    // places it there, and the mine produces by its bonus; a second tap takes it off again.
    const double before = ProductionSpeed("Mine_01");
    // The production speed was read just before, while nobody worked at the mine, so it serves as
    // the base for both the bonus and its removal.
    Get<Game::LobbyDialogsController>().ProcessMiningPointClick("Mine_01");
    Settle();
    auto* point = dynamic_cast<Ui::DialogUpgradeMiningPoint*>(Get<Game::LobbyDialogsController>().CurrentDialog());
    ASSERT_NE(point, nullptr);
    Player.Tap(PlayerInput::CentreOf(point->ManagerSlot()->transform()));
    Settle();
    auto* chooser = Popup<Ui::DialogManagerSet>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->MiningPointId(), "Mine_01");
    // Only the hired manager is offered; Manager_13 has a card but is at level 0.
    ASSERT_EQ(chooser->Cards().size(), 1u);
    EXPECT_FALSE(chooser->_goCardActive->activeSelf());
    Player.Tap(CardPoint(*chooser->Cards().at("Manager_01")));
    Player.Frames(5);
    EXPECT_EQ(Managers().GetManagerEmployedAt("Mine_01"), "Manager_01");
    // The bonus multiplies the base speed: at x1.2 a speed of 5 would become 6. The tolerance
    // allows for floating-point rounding, and the next check makes sure that the multiplier is a
    // real gain and not 1.
    EXPECT_NEAR(ProductionSpeed("Mine_01"), before * Managers().GetManagerMultiplier("Manager_01", MiningPointStat::ProductionSpeed), 1e-9);
    EXPECT_GT(ProductionSpeed("Mine_01"), before);
    EXPECT_TRUE(chooser->_goCardActive->activeSelf());
    EXPECT_TRUE(chooser->Cards().at("Manager_01")->Selected());
    ASSERT_EQ(chooser->BonusRows().size(), 1u);
    EXPECT_EQ(chooser->BonusRows()[0]->_labelBonusValue->text(), "x1.2");
    EXPECT_EQ(point->StatRow(MiningPointStat::ProductionSpeed)->_labelManagerBonus->text(), "x1.2") << "the point's dialog shows the bonus";
    // The card now belongs to the point's own manager, so the same tap that assigned it takes it
    // off without asking.
    Player.Tap(CardPoint(*chooser->Cards().at("Manager_01")));
    Player.Frames(5);
    EXPECT_EQ(Managers().GetManagerEmployedAt("Mine_01"), "");
    EXPECT_NEAR(ProductionSpeed("Mine_01"), before, 1e-9);
    EXPECT_TRUE(chooser->BonusRows().empty());
}

TEST_F(ManagersDialogsTest, AnOccupiedPointOrABusyManagerAsksFirstAndOneSwapTapMovesOnce) {
    StartLobby();
    for (const char* id : {"Manager_01", "Manager_02"}) {
        Managers().AddManagerCards(id, 1, "test");
        // One card is the price of level 1, so this upgrade from level 0 is the hire. It is
        // asserted because an unhired manager would make the rest of the test meaningless.
        ASSERT_TRUE(Managers().TryUpgradeManager(id, "test"));
    }
    // Placed before the chooser opens, so that the chooser starts with an occupied point.
    Managers().SetManagerToPoint("Manager_01", "Mine_01");
    auto* chooser = Ui::ShowManagerSet(Builder(), "Mine_01");
    Settle();

    // Another manager for an occupied point: the confirmation, nothing moved yet; taps on the
    // cards behind it wait.
    Player.Tap(CardPoint(*chooser->Cards().at("Manager_02")));
    Settle();
    auto* confirm = Popup<Ui::DialogManagerConfirm>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(Managers().GetManagerEmployedAt("Mine_01"), "Manager_01");
    // The confirmation shows one of two things in the same role: the manager who would be
    // replaced, or a blob for an empty place. The second half of the test checks the opposite
    // pair.
    EXPECT_TRUE(confirm->_widgetManagerCurrent->gameObject().activeSelf());
    EXPECT_FALSE(confirm->_sceneObjectManagerBlob->activeSelf());
    // Manager_02 is free at this moment, so the text speaks of the current manager. The mine
    // appears by its localised name, not by its id.
    EXPECT_EQ(confirm->_labelManagerBusy->text(), "Works at " + Get<AppSystems::LocalizationManager>().GetLabel("MiningPoint_Name_Mine_01"));
    // The handler is called directly with the point's own manager, a click that would normally
    // take it off at once. Manager_01 still being employed therefore shows that the click was
    // ignored.
    chooser->HandleCardClick("Manager_01");
    EXPECT_EQ(Managers().GetManagerEmployedAt("Mine_01"), "Manager_01") << "the chooser waits for its confirmation";

    // Swap, tapped twice: the new manager works there, the old one is free, the popup goes.
    const glm::vec2 swap = PlayerInput::CentreOf(confirm->ButtonConfirm()->transform());
    // Both taps use the point measured while the popup was open, so the second comes before any
    // settling and must not start another move.
    Player.Tap(swap);
    Player.Tap(swap);
    Settle();
    EXPECT_EQ(Managers().GetManagerEmployedAt("Mine_01"), "Manager_02");
    std::string where;
    // The old manager must be nowhere at all, not merely gone from this mine; the call's false
    // result says so.
    EXPECT_FALSE(Managers().TryGetManagerEmployed("Manager_01", where));
    EXPECT_FALSE(confirm->IsInited());
    EXPECT_TRUE(chooser->Cards().at("Manager_02")->Selected());

    // A manager busy at another point, for an empty point: the confirmation shows the empty place.
    Builder().CloseDialog(chooser);
    Settle();
    // Mine_02 has nobody, but Manager_02 still works at Mine_01, so this confirmation is asked for
    // because of the manager and not because of the point.
    chooser = Ui::ShowManagerSet(Builder(), "Mine_02");
    Settle();
    Player.Tap(CardPoint(*chooser->Cards().at("Manager_02")));
    Settle();
    confirm = Popup<Ui::DialogManagerConfirm>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->_sceneObjectManagerBlob->activeSelf());
    EXPECT_FALSE(confirm->_widgetManagerCurrent->gameObject().activeSelf());
    // "No" leaves everything as it was.
    Player.Tap(PlayerInput::CentreOf(confirm->ButtonNo()->transform()));
    Settle();
    EXPECT_FALSE(confirm->IsInited());
    EXPECT_EQ(Managers().GetManagerEmployedAt("Mine_01"), "Manager_02");
    EXPECT_EQ(Managers().GetManagerEmployedAt("Mine_02"), "");
}

// Each row writes a level, cards and currency, opens a new popup and compares its labels, colours
// and button with the expected state.
TEST_F(ManagersDialogsTest, TheLevelUpPopupShowsHireUpgradeShortAndMaxByTheTable) {
    StartLobby();
    // A reference to the saved managers, so the rows can set any level and card count without
    // paying for them through the logic.
    auto& data = Get<AppSystems::GameContext>().GameData->Managers.Managers;
    auto& currency = Get<Game::CurrencyLogicManager>();
    // The cards label turns this pure red, while the currency price uses the interface's own red
    // text colour, so the two are compared with different values.
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    struct Row {
        const char* name;
        int level, cards;
        double currency;
        const char* title; // "" when the button is hidden
        const char* progress;
        bool currencyRow, interactable, cardsRed, currencyRed;
    };
    // The progress reads cards owned over cards needed: one for the hire, two for level 2. A
    // currency of 5 is short for that level and 10 is enough. Level 10 is the top, where leftover
    // cards and currency no longer matter.
    const Row rows[] = {
        {"hire, cards enough, no currency price", 0, 1, 0, "Unlock", "1/1", false, true, false, false},
        {"hire, no card", 0, 0, 0, "Unlock", "0/1", false, false, true, false},
        {"upgrade, short of both", 1, 1, 5, "Upgrade", "1/2", true, false, true, true},
        {"upgrade, enough", 1, 2, 10, "Upgrade", "2/2", true, true, false, false},
        {"max: no button, Max", 10, 7, 1000, "", "Max", false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        data["Manager_01"] = Game::ManagerData{row.level, row.cards};
        // The balance is brought to zero first, so that Add leaves exactly the row's amount.
        // Without it the row with 10 would start from the 5 of the row before and hold 15. The
        // condition skips a spend of nothing.
        if (currency.GetValue("ManagerUpgrade") > 0) currency.Spend("ManagerUpgrade", currency.GetValue("ManagerUpgrade"), "test", "test");
        if (row.currency > 0) currency.Add("ManagerUpgrade", row.currency, "test");
        auto* popup = Ui::ShowManagerUpgrade(Builder(), "Manager_01");
        Settle();
        EXPECT_EQ(popup->_labelProgressValue->text(), row.progress);
        // Looks at the title's first character: a row without a title expects the button to be
        // hidden and goes to the other branch.
        if (*row.title) {
            EXPECT_EQ(popup->_labelUpgradeButtonTitle->text(), row.title);
            EXPECT_EQ(popup->UpgradeButtonInteractable(), row.interactable);
            // The marker follows the button: it is shown exactly when the upgrade can be paid for.
            EXPECT_EQ(popup->_goMarker->activeSelf(), row.interactable);
            EXPECT_EQ(popup->_imageIconManagersCurrency->transform().parent()->gameObject().activeSelf(), row.currencyRow);
            // Comparing the two truth values also catches a label that is red when it should not
            // be.
            EXPECT_EQ(popup->_labelCards->color() == red, row.cardsRed);
            if (row.currencyRow) {
                EXPECT_EQ(popup->_labelManagersCurrencyPrice->color() == Ui::UiColors::TextColorRed, row.currencyRed);
            }
        } else {
            EXPECT_FALSE(popup->UpgradeButton()->gameObject().activeSelf());
            // The bar stays empty at the top level although the row still holds seven cards.
            EXPECT_EQ(popup->_imageProgressBar->fillAmount(), 0.0f);
            // At the top level a bonus row shows only the multiplier now.
            ASSERT_FALSE(popup->Bonuses()->Rows().empty());
            EXPECT_FALSE(popup->Bonuses()->Rows()[0]->_labelBonusAfter->gameObject().activeSelf());
        }
        // A tap on a button that cannot pay changes nothing.
        if (*row.title && !row.interactable) {
            // Reached by the hire without a card and by the upgrade short of both; the level must
            // stay as the row set it.
            Player.Tap(PlayerInput::CentreOf(popup->UpgradeButton()->transform()));
            Player.Frames(3);
            EXPECT_EQ(Managers().GetManagerLevel("Manager_01"), row.level);
        }
        // The next row changes the saved data and opens its own popup, so this one is closed and
        // given time to go first.
        Builder().CloseDialog(popup);
        Settle();
    }
}

} // namespace
