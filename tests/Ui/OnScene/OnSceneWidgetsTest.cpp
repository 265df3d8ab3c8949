// The widgets over the world in the whole client, on a fresh profile: made under a host on
// the interface, they follow and scale with the camera, take taps through the real input
// path, and show the state of what they stand over.
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Animation/Animator.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Ui/UiManager.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Backend/HeadlessBackend.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Cleaning/CleaningLogicManager.h"
#include "Game/Features/Cleaning/Data/SavedTime.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/GameCamera/CameraController.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Game/GameView/Cleaning/CleaningPointsViewController.h"
#include "Game/GameView/MiningPoints/MiningPointsViewController.h"
#include "Gui/Canvas.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"
#include "Ui/Components/UiComponents.h"
#include "Ui/Effects/DialogOverlayEffects.h"
#include "Ui/Effects/EffectsViewBuilder.h"
#include "Ui/Lobby/ScreenLobby.h"
#include "Ui/OnScene/OnSceneViewBuilder.h"
#include "Ui/OnScene/WidgetCleaningPointOnScene.h"
#include "Ui/OnScene/WidgetMiningPointOnScene.h"
#include "Ui/OnScene/WidgetPassiveIncomeOnScene.h"
#include "Ui/OnScene/WidgetResourceOnScene.h"
#include "Ui/Tools/ScientificNotation.h"

namespace {

using AppSystems::DependencyScope;

// Runs the client without a window and reads the widgets' state directly. The tests of single
// widgets call Load, which opens the effects screen as a host, and make the widget themselves. The
// last two call Start and look at widgets the running game has made, so they need no host of their
// own.
class OnSceneWidgetsTest : public TestSupport::HeadlessClientFixture {
protected:
    OnSceneWidgetsTest() : HeadlessClientFixture("dravolt_onscene_") {}

    void Load() {
        Start();
        RunUntilLoaded(Backend);
        Player.Frames(30);
        // The host is opened only once the game has loaded, since the builder is resolved from the
        // game's scope. The Create functions are given both the host and its transform, so a test
        // has to call Load before it makes a widget.
        Host = Ui::ShowOverlayEffects(Builder());
        Player.Frames();
    }
    // Resolves from the game's scope on each call and dereferences the result, so it can be used
    // only after the client has started.
    template <class T>
    T& Get() {
        return *DependencyScope::Game()->Resolve<T>();
    }
    AppSystems::ViewBuilderManager& Builder() { return Get<AppSystems::ViewBuilderManager>(); }
    // The view is dereferenced at once, so the id must be that of a mine that has a view. The
    // widgets are handed this transform's address and follow it.
    const platform::Transform& MineTransform(const std::string& id) { return Get<Game::MiningPointsViewController>().FindView(id)->transform(); }
    Ui::WidgetMiningPointOnScene* CreateTag(const std::string& id) {
        return Ui::CreateMiningPointOnScene(Builder(), Host, &Host->transform(), &MineTransform(id), id);
    }
    // Where the widget's pivot is on screen.
    static glm::vec2 ScreenPointOf(const Ui::WidgetGameBase& widget) { return glm::vec2(widget.transform().position()); }
    // Grey means that the button's background has an effect with a strength above 0. A background
    // without the effect counts as not grey.
    static bool Greyed(const Ui::WidgetMiningPointOnScene& tag) {
        auto* background = tag._widgetButtonUnlock->transform().Find("ButtonStandard/AnimationRoot/Background");
        auto* effect = background->gameObject().GetComponent<platform::ui::UiEffect>();
        return effect && effect->strength() > 0.0f;
    }

    // Declared before Player, which is built around it: members are initialised in the order of
    // their declaration.
    platform::HeadlessBackend Backend;
    TestSupport::PlayerInput Player{Backend};
    Ui::DialogOverlayEffects* Host = nullptr;
};

// Compares the tag's place with the point where the camera shows its mine, then sets the camera's
// size by hand and checks the scale for both settings of `_constantScale`.
TEST_F(OnSceneWidgetsTest, AWidgetStandsWhereItsWorldPointShowsAndScalesWithTheZoomUnlessItsScaleIsConstant) {
    Load();
    auto* tag = CreateTag("Mine_02");
    // One frame for the new tag to move to its mine.
    Player.Frames();
    const auto expected = TestSupport::PlayerInput::WorldPoint(MineTransform("Mine_02").position());
    EXPECT_NEAR(ScreenPointOf(*tag).x, expected.x, 0.5f);
    EXPECT_NEAR(ScreenPointOf(*tag).y, expected.y, 0.5f);

    // The camera's own routine sets its size each frame, so the scale is read at once.
    platform::Camera* camera = Get<Game::CameraController>().Camera();
    // The tag's own factor, applied on top of the zoom, so the expected scales in the table are
    // multiplied by it.
    const float multiplier = tag->_scaleMultiplier;
    struct Case {
        float size;
        bool constant;
        float scale;
    };
    // The scale is 56 divided by the camera's size: 56 / 28 = 2, 56 / 56 = 1, 56 / 112 = 0.5. A
    // constant scale stays 1 at all three sizes.
    for (const Case& c : {Case{28, false, 2}, Case{56, false, 1}, Case{112, false, 0.5f}, Case{28, true, 1}, Case{56, true, 1},
                          Case{112, true, 1}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << (c.constant ? " constant" : ""));
        tag->_constantScale = c.constant;
        camera->SetOrthographicSize(c.size);
        tag->AdjustScale();
        EXPECT_FLOAT_EQ(tag->transform().localScale().x, c.scale * multiplier);
        EXPECT_FLOAT_EQ(tag->transform().localScale().y, c.scale * multiplier);
    }
    // A perspective camera leaves the scale alone.
    camera->SetOrthographic(false);
    camera->SetOrthographicSize(28);
    tag->AdjustScale();
    EXPECT_FLOAT_EQ(tag->transform().localScale().x, multiplier);
    camera->SetOrthographic(true);
}

// Follows two tags from a fresh profile: the first mine's can be bought at once, the second's only
// after the tutorial step unlocks building. The wallet is then moved around the price to see the
// tag turn grey and back before the purchase.
TEST_F(OnSceneWidgetsTest, TheFirstMinesTagBuysWhileTheBuildIsLockedOtherTagsOnlyOnceUnlockedAndTheyGreyWithTheWallet) {
    Load();
    auto& mines = Get<Game::MiningPointsLogicManager>();
    auto& wallet = Get<Game::CurrencyLogicManager>();
    auto& unlock = Get<AppSystems::UnlockUiManager>();
    // These assertions fix the starting point, so that the later changes are known to come from
    // the taps and the unlock.
    ASSERT_FALSE(unlock.CheckIsUiUnlocked(Definitions::Enums::LockedUiTags::BuildMiningPoint));
    ASSERT_FALSE(mines.CheckIsMiningPointUnlocked("Mine_01"));
    ASSERT_FALSE(mines.CheckIsMiningPointUnlocked("Mine_02"));
    auto* first = CreateTag("Mine_01");
    auto* second = CreateTag("Mine_02");
    // Enough for either mine, so the refused tap on the second tag is down to the lock and not to
    // the price.
    wallet.Add("Soft", 1000, "test");
    Player.Frames();
    const std::string secondPrice = second->_labelPrice->text();
    EXPECT_EQ(secondPrice, "170");
    EXPECT_FALSE(first->Locked());
    EXPECT_TRUE(second->Locked());

    // The taps go through the event system to the buttons.
    Player.Tap(TestSupport::PlayerInput::CentreOf(second->WidgetButtonUnlock()->transform()));
    EXPECT_FALSE(mines.CheckIsMiningPointUnlocked("Mine_02")) << "the build is still locked for this mine";
    Player.Tap(TestSupport::PlayerInput::CentreOf(first->WidgetButtonUnlock()->transform()));
    EXPECT_TRUE(mines.CheckIsMiningPointUnlocked("Mine_01"));
    EXPECT_FALSE(first->gameObject().activeSelf()) << "a bought mine's tag hides";

    // Performs the tutorial step's unlock directly. The tag already on screen has to change its
    // state without being made again.
    unlock.HandleUnlockUiTutorialStep(Definitions::Enums::LockedUiTags::BuildMiningPoint);
    EXPECT_FALSE(second->Locked());

    // Grey exactly while "Soft" is short of the price; the price text stays.
    struct Case {
        double soft;
        bool grey;
    };
    // 169 and 170 stand on either side of the price of 170, and the order makes the grey go on,
    // off, on and off again. The last amount, 500, is what pays for the purchase below.
    for (const Case& c : {Case{169, true}, Case{170, false}, Case{0, true}, Case{500, false}}) {
        SCOPED_TRACE(c.soft);
        // Cleared before adding, so each case starts from an exact amount and not from what the
        // last one left.
        wallet.Clear("Soft");
        wallet.Add("Soft", c.soft, "test");
        // No frame is run after the wallet changes, so the tag has to react to the change itself.
        EXPECT_EQ(Greyed(*second), c.grey);
        EXPECT_EQ(second->_labelPrice->text(), secondPrice);
    }
    Player.Tap(TestSupport::PlayerInput::CentreOf(second->WidgetButtonUnlock()->transform()));
    EXPECT_TRUE(mines.CheckIsMiningPointUnlocked("Mine_02"));
    // 500 - 170 = 330: the price is taken exactly once.
    EXPECT_DOUBLE_EQ(wallet.GetValue("Soft"), 330);
}

// Writes states and times straight into the point's data and raises the logic's event to make the
// marker read them again. This way all the states, even impossible clocks, are shown on one marker
// without waiting.
TEST_F(OnSceneWidgetsTest, ACleaningMarkerShowsThePointsStateAndTheShareOfTheCleaningTimeDone) {
    Load();
    auto& cleaning = Get<Game::CleaningPointsViewController>();
    ASSERT_FALSE(cleaning.CleaningPointViews().empty());
    const auto* view = cleaning.CleaningPointViews().front();
    const int index = view->Index();
    int clicks = 0;
    auto* marker = Ui::CreateCleaningPointOnScene(Builder(), Host, &Host->transform(), &view->transform(), [&clicks] { ++clicks; }, index);
    // Taken by reference: the writes below go to the data the marker itself shows.
    auto& point = marker->Data();
    auto& logic = Get<Game::CleaningLogicManager>();
    const auto now = Helpers::DateTimeExtensions::FromUnixMilliseconds(Get<AppSystems::GameContext>().TimeManager->TimestampMs());
    point.TimeToClean = Game::SavedTime::WriteTimeSpan(std::chrono::minutes(10));
    // Asked from the logic, not assumed to be the ten minutes just stored, so the shares below
    // stay right whatever the logic makes of that value. It must be above 0 for a share of it to
    // mean anything.
    const auto total = logic.GetCleaningTime(index);
    ASSERT_GT(total.count(), 0);

    struct Case {
        Game::CleaningPointState state;
        Helpers::TimeSpan left;
        float circle;
        bool container, dirty, processing, finished;
    };
    // The circle is 1 - left / total, held between 0 and 1. Half the time left gives 0.5; `-total`
    // would give 2 and is held at 1; `total * 3` would give -2 and is held at 0. Outside the
    // Cleaning state the circle is empty.
    const Case cases[] = {
        {Game::CleaningPointState::Clean, {}, 0.0f, false, false, false, false},
        {Game::CleaningPointState::Dirty, {}, 0.0f, true, true, false, false},
        {Game::CleaningPointState::Cleaning, total / 2, 0.5f, true, false, true, false},
        // A clock past the end, or before the start, stays inside the circle.
        {Game::CleaningPointState::Cleaning, -total, 1.0f, true, false, true, false},
        {Game::CleaningPointState::Cleaning, total * 3, 0.0f, true, false, true, false},
        {Game::CleaningPointState::WaitingForReward, {}, 0.0f, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state) << " left " << c.left.count());
        point.State = c.state;
        point.TargetTime = Game::SavedTime::WriteDateTime(now + c.left);
        // Raised by hand, because writing to the data does not go through the logic that announces
        // a change.
        logic.CleaningPointStateUpdated.Invoke(index);
        // The tolerance covers the little time that passes after `now` was read.
        EXPECT_NEAR(marker->_imageCircleTimer->fillAmount(), c.circle, 0.01f);
        EXPECT_EQ(marker->_goContainer->activeSelf(), c.container);
        EXPECT_EQ(marker->_goDirty.front()->activeSelf(), c.dirty);
        EXPECT_EQ(marker->_goProcessing.front()->activeSelf(), c.processing);
        EXPECT_EQ(marker->_goFinished.front()->activeSelf(), c.finished);
    }
    // The marker is still in the last case's state, waiting for its reward with the container on,
    // so there is a button to tap. The frame lets the interface catch up first.
    Player.Frames();
    Player.Tap(TestSupport::PlayerInput::CentreOf(marker->_widgetButton->transform()));
    EXPECT_EQ(clicks, 1);
}

// Makes the pop-ups directly from lists of amounts, checks which of them got a part, then runs the
// animation nearly to its end.
TEST_F(OnSceneWidgetsTest, APopUpShowsOnlyAmountsThatReadAsMoreThanZeroAndRisesAndFadesWithinASecond) {
    Load();
    const glm::vec3 where = MineTransform("Mine_01").position();
    struct Case {
        Ui::ResourceAmountList amounts;
        std::vector<std::string> labels;
    };
    // 0.0004 would read as zero and gets no part, so the first pop-up keeps only its "12". The
    // second has nothing left to show, yet it is still made and still plays.
    const Case cases[] = {{{{"Resource_1", 0.0004}, {"Resource_2", 12}}, {"12"}}, {{{"Resource_1", 0.0004}}, {}}};
    for (const Case& c : cases) {
        auto* popup = Ui::CreateResourceOnScene(Builder(), Host, &Host->transform(), c.amounts, where);
        // The sizes must agree before the loop uses the labels' indexes on the parts.
        ASSERT_EQ(popup->Parts().size(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(popup->Parts()[i]->_labelName->text(), c.labels[i]);
        // It still plays.
        auto* content = popup->transform().Find("Content");
        // The resting height is noted before any frame runs, as the rise is measured from it.
        const float restY = content->localPosition().y;
        Player.Frames(3);
        EXPECT_TRUE(popup->_animator->IsInState("Rise"));
        // With the 3 frames above that is 57 at 60 a second. By then the content must have risen
        // by more than 50 and be fully transparent.
        Player.Frames(54);  // 0.95 s
        EXPECT_GT(content->localPosition().y, restY + 50.0f);
        EXPECT_FLOAT_EQ(content->gameObject().GetComponent<platform::ui::CanvasGroup>()->alpha(), 0.0f);
        // Taken off the host, which is shared by the cases, so the next one starts without this
        // pop-up.
        Host->RemoveInnerView(popup);
    }
}

// First the bar's place over the building, then its fill on an empty and on a working store, and
// last the bare ratio with capacities that the running game does not need to reach.
TEST_F(OnSceneWidgetsTest, ThePassiveIncomeBarFillsWithTheStoreAndAZeroCapacityShowsAnEmptyBar) {
    Load();
    auto& passive = Get<Game::PassiveIncomeLogicManager>();
    auto* bar = Ui::CreatePassiveIncomeOnScene(Builder(), Host, &Host->transform(), &MineTransform("Mine_01"));
    Player.Frames();
    // Held over the building, 2.5 units up.
    const auto expected = TestSupport::PlayerInput::WorldPoint(MineTransform("Mine_01").position() + glm::vec3(0, 2.5f, 0));
    EXPECT_NEAR(ScreenPointOf(*bar).x, expected.x, 0.5f);
    EXPECT_NEAR(ScreenPointOf(*bar).y, expected.y, 0.5f);

    // The store at a share of the capacity (income 0, so it holds still); a fresh profile's
    // level 0 has a capacity of 0.
    auto& data = Get<AppSystems::GameContext>().GameData->PassiveIncome;
    auto* fill = bar->_widgetProgressBar->_imageFill;
    ASSERT_EQ(passive.CapacityValue(), 0.0);
    Player.Frames();
    EXPECT_EQ(fill->fillAmount(), 0.0f) << "a zero capacity shows an empty bar";
    EXPECT_FALSE(bar->_effectFull->activeSelf());
    // Level 1 gives the store a capacity above 0, and the time of collection is moved to now so
    // that no earlier time counts towards it.
    data.CapacityLevel = 1;
    data.LastCollectedTimestamp = Get<AppSystems::GameContext>().TimeManager->TimestampMs();
    const double capacity = passive.CapacityValue();
    ASSERT_GT(capacity, 0.0);
    // Ends below full on purpose: after 1.0 the full effect is on, and 0.25 shows that it goes off
    // again.
    for (double share : {0.5, 1.0, 0.25}) {
        data.StoredValue = capacity * share;
        Player.Frames();
        EXPECT_NEAR(fill->fillAmount(), share, 1e-4);
        EXPECT_EQ(bar->_effectFull->activeSelf(), share >= 1.0);
        // The expected text is made by the same formatter from the same amount, so the check does
        // not depend on how large the capacity is.
        EXPECT_EQ(bar->_widgetProgressBar->_labelValue->text(), Ui::Tools::ScientificNotation::ShowPossession(capacity * share));
    }

    struct Case {
        double accumulated, capacity;
        float ratio;
    };
    // A capacity of 0 or less gives 0 without a division; otherwise it is the plain share, as 5 /
    // 10 = 0.5.
    for (const Case& c : {Case{0, 0, 0}, Case{5, 0, 0}, Case{5, -1, 0}, Case{5, 10, 0.5f}, Case{10, 10, 1}})
        EXPECT_FLOAT_EQ(Ui::WidgetPassiveIncomeOnScene::Ratio(c.accumulated, c.capacity), c.ratio);
}

} // namespace

// The lobby's own widgets, through the real input path: a finger drags the camera, and every
// widget shown stands where the main camera now shows its world point.
TEST_F(OnSceneWidgetsTest, TheLobbysWidgetsMoveWithTheirWorldPointsWhenTheCameraIsDragged) {
    // Load is not used: the widgets looked at here are the ones the lobby has made for itself.
    Start();
    RunUntilLoaded(Backend);
    Player.Frames(60);
    Ui::ScreenLobby* lobby = Get<Game::GameScreensController>().ScreenLobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_FALSE(lobby->WidgetsMiningPoints.empty());
    ASSERT_FALSE(lobby->WidgetsDirtyPoints.empty());
    std::vector<const Ui::WidgetOnSceneLockedOnTransformBase*> widgets;
    // A hidden tag is left out. The markers below are taken as they are, shown or not.
    for (const auto& [id, tag] : lobby->WidgetsMiningPoints)
        if (tag->gameObject().activeInHierarchy()) widgets.push_back(tag);
    for (const auto& [index, marker] : lobby->WidgetsDirtyPoints) widgets.push_back(marker);
    // Keeps the comparison from passing on an empty list.
    ASSERT_GE(widgets.size(), 2u);
    std::vector<glm::vec2> before;
    // Kept in the same order as `widgets`, so the index i means the same widget in both lists.
    for (const auto* w : widgets) before.push_back(ScreenPointOf(*w));

    auto& camera = Get<Game::CameraController>();
    const glm::vec3 start = camera.CurrentCameraPosition();
    Player.Drag({270.0f, 480.0f}, {350.0f, 600.0f});
    // Lets the camera come to rest, so the positions compared belong to one settled view.
    Player.Frames(120);
    ASSERT_GT(glm::length(camera.CurrentCameraPosition() - start), 1.0f) << "the drag moved the camera";
    for (size_t i = 0; i < widgets.size(); ++i) {
        SCOPED_TRACE(widgets[i]->gameObject().name());
        // Worked out from the widget's world point and the camera as it stands now, independently
        // of where the widget has put itself.
        const glm::vec2 expected = TestSupport::PlayerInput::WorldPoint(widgets[i]->WorldPoint());
        EXPECT_NEAR(ScreenPointOf(*widgets[i]).x, expected.x, 0.5f);
        EXPECT_NEAR(ScreenPointOf(*widgets[i]).y, expected.y, 0.5f);
        // The finger moved by (80, 120), about 144 pixels. Asking for more than 30 rules out a
        // widget that agrees with the camera only because neither has moved.
        EXPECT_GT(glm::length(ScreenPointOf(*widgets[i]) - before[i]), 30.0f);
    }
}

// A ship's delivery shows what it brought over its mine, in play: the effects screen makes
// the pop-up on the effects canvas and removes it a second later.
TEST_F(OnSceneWidgetsTest, AShipsDeliveryPopsUpOverItsMineAndIsGoneASecondLater) {
    Start();
    RunUntilLoaded(Backend);
    Player.Frames(30);
    auto& mines = Get<Game::MiningPointsLogicManager>();
    // An unlocked mine is what sets deliveries going; on a fresh profile the first mine starts
    // locked.
    ASSERT_TRUE(mines.TryUnlockMiningPoint("Mine_01"));
    int delivered = 0;
    // Counts the deliveries in a local variable held by reference, which is why the subscription
    // is ended in the test's last line.
    auto listener = mines.GetMiningPoint("Mine_01")->OnResourcesGet.Subscribe(
        [&delivered](const Game::MiningPointLogic::ShipLoad&, const std::string&) { ++delivered; });
    // Lists only the pop-ups active in the scene, so an object that exists but is switched off
    // does not count as shown.
    const auto shown = [] {
        std::vector<Ui::WidgetResourceOnScene*> out;
        for (auto* popUp : platform::GameObject::FindObjectsOfType<Ui::WidgetResourceOnScene>())
            if (popUp->gameObject().activeInHierarchy()) out.push_back(popUp);
        return out;
    };
    // 3600 frames are a minute at 60 a second. The loop stops in the very frame of the first
    // delivery, so the pop-up is found while it is new.
    for (int i = 0; i < 60 * 60 && delivered == 0; ++i) Player.Frames();
    ASSERT_GT(delivered, 0) << "no delivery within a minute";
    const auto popUps = shown();
    ASSERT_EQ(popUps.size(), 1u);
    auto* popUp = popUps.front();
    // The game puts its own pop-ups on the effects canvas, unlike the tests above, which place
    // theirs under the host.
    EXPECT_EQ(popUp->transform().parent(), &Get<AppSystems::UiManager>().EffectsCanvas()->transform());
    ASSERT_FALSE(popUp->Parts().empty());
    const glm::vec2 ship = TestSupport::PlayerInput::WorldPoint(Get<Game::MiningPointsViewController>().FindView("Mine_01")->GetShipPosition());
    // Up to 40 pixels are allowed, where the widgets that stand still are held to half a pixel.
    EXPECT_LT(glm::length(ScreenPointOf(*popUp) - ship), 40.0f) << "over the mine's ship stop";
    // Just over a second at 60 frames a second.
    Player.Frames(62);
    // If a second delivery came during those frames, the check is left out, as another pop-up may
    // be on show by then.
    if (delivered == 1) {
        EXPECT_FALSE(popUp->gameObject().activeInHierarchy()) << "removed a second later";
    }
    mines.GetMiningPoint("Mine_01")->OnResourcesGet.Unsubscribe(listener);
}
