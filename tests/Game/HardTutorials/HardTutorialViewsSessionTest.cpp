// Tutorial lines in the whole headless client: a pressed button reached through the real
// input path, a target that never appears (the line ends, no blocker stays), a cancel that
// takes everything down, and closing the top dialog with nothing open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "AppSystems/Ui/UiManager.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Backend/HeadlessBackend.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Game/HardTutorials/HardTutorialController.h"
#include "Game/HardTutorials/TutorialViewStepProcessors.h"
#include "Game/HardTutorials/Utilities/HardTutorialProxySwapperManager.h"
#include "Game/HardTutorials/Views/HardTutorialDialogs.h"
#include "Game/TutorialPointer/TutorialPointerController.h"
#include "Scene/SceneRegistry.h"
#include "Game/HardTutorials/TutorialClientFixture.h"
#include "Support/PlayerInput.h"
#include "SystemUi/WidgetButton.h"
#include "SystemUi/WidgetWindow.h"
#include "Ui/Dialogs/DialogSettings.h"
#include "Ui/Dialogs/DialogsViewBuilder.h"

namespace {

using AppSystems::DependencyScope;
using namespace Definitions::HardTutorials;
using namespace Definitions::HardTutorials::Steps;
using Definitions::Enums::LockedUiTags;

// Returns the concrete type, so a test can set the step's own fields before the pointer is
// converted to the base type that a line stores.
template <class T>
std::shared_ptr<T> Step() {
    return std::make_shared<T>();
}
// With wait false the line goes on to its next step while the speech stays up, so the speech
// counts among the views on the tutorial layer during later steps.
std::shared_ptr<TutorialStepBaseDef> Say(const std::string& key, bool wait, TutorialSpeechPosition at = TutorialSpeechPosition::Top) {
    auto s = Step<ShowTutorialSpeechStepDef>();
    s->SpeechLabelKey = key;
    s->NeedToWaitForClick = wait;
    s->TutorialSpeechPosition = at;
    return s;
}
// The id is looked up among the targets bound in the aggregator, and one press completes the step.
// An id that was never bound is allowed here; the line then waits for it up to a limit.
std::shared_ptr<TutorialStepBaseDef> Click(const std::string& id, bool fade) {
    auto s = Step<ClickButtonTutorialStepDef>();
    s->ButtonId = id;
    s->ShowFade = fade;
    s->ClickCount = 1;
    return s;
}
std::shared_ptr<TutorialStepBaseDef> Unlock(LockedUiTags tag) {
    auto s = Step<UnlockUiTutorialStepDef>();
    s->UiToUnlock = tag;
    return s;
}
// Tests put this last in a line: finding the point in the profile afterwards shows that the line
// got through the steps before it.
std::shared_ptr<TutorialStepBaseDef> Save(const std::string& point) {
    auto s = Step<SavePointTutorialStepDef>();
    s->PointId = point;
    return s;
}
// The ids are those of bound targets, and the swapper uses the same id as its key, which lets a
// test ask IsSwapped with it. The elements stay lifted while the following steps run.
std::shared_ptr<TutorialStepBaseDef> Lift(const std::vector<std::string>& ids) {
    auto s = Step<ShowFadeHighlightSelectedTutorialStepDef>();
    s->Selected = ids;
    return s;
}

// Each test binds a target if it needs one, starts a line made on the spot, then steps frames by
// hand and looks at the layers, the dialog and the profile. Nothing moves between the calls to
// Frames and Tap, so the frame counts decide which step a check falls into. At 60 frames a second,
// 30 frames are half a second.
class HardTutorialViewsSessionTest : public Game::Testing::TutorialClientFixture {
protected:
    HardTutorialViewsSessionTest() : TutorialClientFixture("dravolt_tutorial_views_") {}

    static AppSystems::ViewBuilderManager& Builder() { return *Get<AppSystems::ViewBuilderManager>(); }
    // Counts the views in the layer's history. Zero is how the tests state that no fade, speech or
    // press blocker was left behind.
    static size_t OnLayer(std::string_view layer) { return Builder().Factory().History().GetLayerHistory(std::string(layer)).size(); }
    // Puts the line alone in its own group and starts it.
    void StartLine(std::vector<std::shared_ptr<TutorialStepBaseDef>> steps) {
        // Writes into the definitions of the running client. The group holds this line alone, so
        // starting the group can pick no other.
        auto& tutorials = *Get<AppSystems::GameContext>()->Defs->HardTutorials;
        TutorialLineDef line;
        line.AnalyticsPrefix = "test";
        line.Steps = std::move(steps);
        tutorials.Lines["TestLine"] = line;
        tutorials.LinesGroup["TestGroup"].Lines = {"TestLine"};
        // An ASSERT in a helper leaves only the helper: the failure is recorded, but the calling
        // test runs on with no line started.
        ASSERT_TRUE(Get<Game::HardTutorialController>()->TryStartTutorial("TestGroup"));
    }
    std::string SavedPoint() {
        auto& points = Get<AppSystems::GameContext>()->GameData->HardTutorial.LineSavePoints;
        // The count comes first because indexing a missing key would add an empty entry to the
        // profile. A line without a point gives an empty string.
        return points.count("TestLine") ? points["TestLine"] : "";
    }
    // The settings dialog, grown, its close cross bound as a tutorial target.
    platform::ui::RectTransform* OpenSettingsWithTarget(const std::string& id, Ui::DialogSettings*& dialog) {
        dialog = Ui::ShowSettings(Builder());
        // Lets the show animation finish, so that the scale and position a test notes afterwards
        // are the settled ones.
        Player.Frames(30);
        auto* cross = dialog->Window()->PivotButtonClose()->gameObject().GetComponentInChildren<SystemUi::WidgetButton>();
        auto* rect = platform::ui::RectTransform::Of(cross->transform());
        // Bound under the address of Owner, which is what TearDown passes to remove the binding
        // again.
        Get<AppSystems::HardTutorialAggregator>()->Bind(&Owner, rect, id);
        return rect;
    }
    void TearDown() override {
        // The game scope may be absent or already disposed by now, and it may hold no aggregator,
        // so each is checked. This has to come before the base TearDown, while the scope can still
        // be asked.
        if (DependencyScope::Game() && !DependencyScope::Game()->IsDisposed())
            if (auto aggregator = DependencyScope::Game()->TryResolve<AppSystems::HardTutorialAggregator>()) aggregator->Unbind(&Owner);
        TutorialClientFixture::TearDown();
    }

    // Only the address matters, as the identity under which targets are bound and unbound; the
    // value is not read.
    int Owner = 0;
};

TEST_F(HardTutorialViewsSessionTest, APressOnTheLiftedButtonReachesItAndTheLineGoesOn) {
    Ui::DialogSettings* dialog = nullptr;
    auto* cross = OpenSettingsWithTarget("Test_Cross", dialog);
    auto* parent = cross->transform().parent();
    // Noted after the dialog has grown, to show below that the lift leaves the local scale alone.
    const glm::vec3 scale = cross->transform().localScale();
    StartLine({Say("TutorialSpeech_Welcome_1", false), Click("Test_Cross", true), Save("Finish")});
    Player.Frames(40);
    // Lifted above the fade, the press dialog and the speech on the tutorial layer.
    platform::Transform* liftedUnder = cross->transform().parent();
    EXPECT_NE(liftedUnder, parent);
    EXPECT_EQ(cross->transform().localScale(), scale);
    // Counted while the cross is lifted, so its placeholder is included. When the dialog closes,
    // the cross goes to the pool and the placeholder is removed, which leaves one fewer: a parent
    // with 3 children here ends with 2.
    const size_t slots = parent->childCount();
    // At least three: the fade, the press dialog and the speech.
    EXPECT_GE(OnLayer(Core::Client::Ui::UiLayers::Tutorial), 3u);
    // A tap beside the button is swallowed.
    Player.Tap({20.0f, 20.0f});
    Player.Frames(10);
    EXPECT_TRUE(dialog->IsInited());
    // The centre is worked out now, with the cross under its new parent, so the tap lands where
    // the button is drawn at this moment.
    Player.Tap(TestSupport::PlayerInput::CentreOf(cross->transform()));
    // Time for the dialog to close and for the line to run its save step and take its own views
    // down.
    Player.Frames(60);
    EXPECT_FALSE(dialog->IsInited()) << "the press reached the close cross";
    // The closed dialog's pool took the cross back: it is not pulled out again, and the
    // placeholder is gone.
    EXPECT_NE(cross->transform().parent(), liftedUnder);
    EXPECT_EQ(parent->childCount(), slots - 1);
    EXPECT_EQ(SavedPoint(), "Finish");
    EXPECT_FALSE(Get<Game::HardTutorialController>()->InProgress());
    EXPECT_EQ(OnLayer(Core::Client::Ui::UiLayers::Tutorial), 0u);
}

TEST_F(HardTutorialViewsSessionTest, ATargetThatNeverAppearsEndsTheLineThroughItsSkipAndLeavesNoBlocker) {
    auto unlock = Get<AppSystems::UnlockUiManager>();
    // The button must start locked, otherwise the last check would pass without the unlock step
    // having run.
    ASSERT_FALSE(unlock->CheckIsUiUnlocked(LockedUiTags::ButtonLobbyManagers));
    StartLine({Say("TutorialSpeech_Welcome_1", false), Click("Never_Bound", true), Unlock(LockedUiTags::ButtonLobbyManagers),
               Save("Finish")});
    Player.Frames(300);  // 5 s: still waiting, and no press dialog shown for a missing target
    EXPECT_TRUE(Get<Game::HardTutorialController>()->InProgress());
    Game::DialogHardTutorialPressTargetRect* press = nullptr;
    // The speech may be on the layer already, so the check asks for the press dialog by type and
    // does not count views.
    EXPECT_FALSE(Builder().TryGetViewOfType(std::string(Core::Client::Ui::UiLayers::Tutorial), press));
    // With the 300 frames before, this makes 660, or 11 seconds, so the limit has to fall between
    // 5 and 11 seconds.
    Player.Frames(360);  // past the limit
    EXPECT_FALSE(Get<Game::HardTutorialController>()->InProgress());
    EXPECT_EQ(OnLayer(Core::Client::Ui::UiLayers::Tutorial), 0u);
    // Giving up on the target must not drop the rest of the line: both the unlock and the save
    // that follow it still take effect.
    EXPECT_EQ(SavedPoint(), "Finish");
    EXPECT_TRUE(unlock->CheckIsUiUnlocked(LockedUiTags::ButtonLobbyManagers));
}

TEST_F(HardTutorialViewsSessionTest, ACancelPutsLiftedElementsBackAndClosesEveryTutorialView) {
    Ui::DialogSettings* dialog = nullptr;
    auto* cross = OpenSettingsWithTarget("Test_Cross", dialog);
    auto* parent = cross->transform().parent();
    const size_t sibling = cross->transform().GetSiblingIndex();
    const glm::vec2 position = cross->anchoredPosition();
    // Nobody taps in this test, so this step holds the line open and the cancel arrives in the
    // middle of it, with the cross lifted and the speech up.
    auto wait = Step<WaitForEmptyClickTutorialStepDef>();
    StartLine({Lift({"Test_Cross"}), Say("TutorialSpeech_Welcome_1", false), wait});
    Player.Frames(30);
    auto swapper = DependencyScope::Game()->Resolve<Game::HardTutorials::Utilities::HardTutorialProxySwapperManager>();
    // Without a lift in place the checks after the cancel would hold trivially, so the test stops
    // here if there is none.
    ASSERT_TRUE(swapper->IsSwapped("Test_Cross"));
    EXPECT_GE(OnLayer(Core::Client::Ui::UiLayers::Tutorial), 3u);

    Get<Game::HardTutorialController>()->CancelCurrentTutorial();
    Player.Frames(5);
    EXPECT_FALSE(swapper->IsSwapped("Test_Cross"));
    EXPECT_EQ(cross->transform().parent(), parent);
    EXPECT_EQ(cross->transform().GetSiblingIndex(), sibling);
    // Compared exactly: the stored position has to come back, not one worked out again from the
    // screen.
    EXPECT_EQ(cross->anchoredPosition(), position);
    EXPECT_EQ(OnLayer(Core::Client::Ui::UiLayers::Tutorial), 0u);
    // The cancel closes the tutorial's views only; the dialog that was open before the line stays.
    EXPECT_TRUE(dialog->IsInited());
    EXPECT_EQ(SavedPoint(), "");
}

TEST_F(HardTutorialViewsSessionTest, CloseTopDialogClosesTheNewestDialogAndDoesNothingWithBothLayersEmpty) {
    Ui::DialogSettings* dialog = Ui::ShowSettings(Builder());
    Player.Frames(30);
    // The first close step takes the settings dialog. The second finds nothing open and must still
    // complete, or the line would not reach its save.
    StartLine({Step<CloseTopDialogTutorialStepDef>(), Step<CloseTopDialogTutorialStepDef>(), Save("Finish")});
    Player.Frames(60);
    EXPECT_FALSE(dialog->IsInited());
    EXPECT_EQ(SavedPoint(), "Finish");
}

TEST_F(HardTutorialViewsSessionTest, TheSharedPointerGoesByPriorityAndOnlyOneIsEverAlive) {
    using Game::TutorialPointerPriorityType;
    Ui::DialogSettings* dialog = nullptr;
    auto* target = OpenSettingsWithTarget("Test_Cross", dialog);
    auto* parent = dialog->Container();
    ASSERT_NE(parent, nullptr);
    auto pointers = Get<Game::TutorialPointerController>();
    const auto soft = TutorialPointerPriorityType::SoftTutorial, quest = TutorialPointerPriorityType::QuestAssistant;
    // Looks through the whole scene and does not ask the controller, so a pointer the controller
    // has lost track of is counted too. Destroyed objects are skipped before their components are
    // asked for, and a widget that is not inited does not count as alive.
    auto alive = [] {
        int n = 0;
        for (const auto& object : platform::SceneRegistry::Get().Snapshot())
            if (auto* w = object->IsDestroyed() ? nullptr : object->GetComponent<Game::WidgetSoftTutorialPointer>(); w && w->IsInited()) ++n;
        return n;
    };
    // Puts up the pointers in before, then makes one call, a show or a hide. The field shown is
    // compared for a show only. activePriority is 0 with no pointer, 1 for soft and 2 for quest.
    struct Case {
        const char* name;
        std::vector<std::pair<bool, TutorialPointerPriorityType>> before;  // (show, priority)
        bool show;
        TutorialPointerPriorityType priority;
        bool shown;
        int activePriority;
    };
    // A request acts when its priority is at least that of the pointer on screen. Soft against
    // quest is 1 against 2, so both its show and its hide leave the quest pointer; a quest hide
    // against soft is 2 against 1 and removes it; soft against soft is equal and replaces it.
    const std::vector<Case> cases{
        {"quest over soft", {{true, soft}}, true, quest, true, 2},
        {"soft under quest", {{true, quest}}, true, soft, false, 2},
        {"soft hide leaves quest", {{true, quest}}, false, soft, false, 2},
        {"quest hide takes soft", {{true, soft}}, false, quest, false, 0},
        {"equal priority replaces", {{true, soft}}, true, soft, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, with the highest priority used here so that it
        // cannot be refused. After "soft hide leaves quest" a quest pointer is still up, and the
        // soft pointer that the next case starts with would be turned down.
        pointers->HideTutorialPointer(quest);
        for (const auto& [show, priority] : c.before) ASSERT_TRUE(pointers->TryShowTutorialPointer(priority, target, parent, 0.0f));
        if (c.show) EXPECT_EQ(pointers->TryShowTutorialPointer(c.priority, target, parent, 0.0f), c.shown);
        else pointers->HideTutorialPointer(c.priority);
        EXPECT_EQ(pointers->ActivePriority(), c.activePriority);
        // One at most, even after a replacement: the old pointer has to be gone as soon as the
        // call returns, since no frame runs in between.
        EXPECT_EQ(alive(), c.activePriority ? 1 : 0);
    }
    // The pointer sits on its target's centre.
    ASSERT_TRUE(pointers->TryShowTutorialPointer(quest, target, parent, 0.0f));
    Player.Frames(2);
    const glm::vec2 at = TestSupport::PlayerInput::CentreOf(pointers->ActiveWidget()->transform());
    const glm::vec2 want = TestSupport::PlayerInput::CentreOf(target->transform());
    EXPECT_NEAR(at.x, want.x, 1.0f);
    EXPECT_NEAR(at.y, want.y, 1.0f);
    pointers->HideTutorialPointer(quest);
}

// The first line zooms to the first mine before it is built, while its view is still hidden.
TEST_F(HardTutorialViewsSessionTest, ACameraMoveGoesToAMineThatIsNotBuiltYet) {
    auto* target = Get<AppSystems::HardTutorialAggregator>()->TryResolveId<platform::Transform*>("Transform_Mine1");
    ASSERT_NE(target, nullptr);
    // The mine has to be hidden at the start; with an active one the test would say nothing about
    // unbuilt mines.
    ASSERT_FALSE(target->gameObject().activeInHierarchy());
    auto zoom = Step<CameraZoomToTransformTutorialStepDef>();
    zoom->TargetTransformId = "Transform_Mine1";
    // Takes 30 of the 120 frames below. A step that waited for the mine to become active would
    // still be in progress at that point.
    zoom->ZoomTime = 0.5f;
    StartLine({zoom, Save("Finish")});
    Player.Frames(120);  // well inside the time a missing target is waited for
    EXPECT_FALSE(Get<Game::HardTutorialController>()->InProgress());
    EXPECT_EQ(SavedPoint(), "Finish");
}

TEST_F(HardTutorialViewsSessionTest, TheLobbyStepsOpenAMiningPointAsATapWouldAndCloseTheLobbysDialogs) {
    auto show = Step<ShowMiningPointDialogTutorialStepDef>();
    show->MiningPointId = "Mine_01";
    auto wait = Step<WaitForSecondsTutorialStepDef>();
    // Holds the lobby dialog open for 60 frames between the step that shows it and the step that
    // closes it.
    wait->Seconds = 1.0f;
    StartLine({show, wait, Step<CloseAllMainMenuDialogsTutorialStepDef>(), Save("Finish")});
    Player.Frames(30);
    auto lobby = Get<Game::LobbyDialogsController>();
    // Frame 30 falls within the one-second wait, so the dialog is up and the closing step has not
    // run yet.
    EXPECT_NE(lobby->CurrentDialog(), nullptr);
    // Brings the total to 120 frames, past the wait, which leaves about a second for closing the
    // dialog and saving the point.
    Player.Frames(90);
    EXPECT_EQ(lobby->CurrentDialog(), nullptr);
    EXPECT_EQ(SavedPoint(), "Finish");
}

} // namespace
