// The tutorial line machine over the real scheduler: which line starts, where an
// interrupted line resumes, the analytics numbering, skip, cancel, the interface tags
// handed to the unlock manager, and the condition checkers that need no level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/Ui/UiManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/GameTestFixture.h"
#include "Game/HardTutorials/HardTutorialController.h"
#include "Game/HardTutorials/HardTutorialLoading.h"
#include "Game/HardTutorials/TutorialFabric.h"

using namespace Game;
using namespace Game::Testing;
using namespace Definitions::HardTutorials;
using namespace Definitions::HardTutorials::Steps;
using namespace Definitions::HardTutorials::Conditions;
using Definitions::Enums::LockedUiTags;

namespace {

// A condition record no table row knows: checking it raises, so a test sees whether it was evaluated.
struct UnknownConditionDef : ITutorialConditionDef {};
// Used to show that conditions are matched by kind: a subtype that adds nothing is still taken as
// an aggregator.
struct DerivedAggregatorDef : TutorialConditionAggregatorDef {};
// The counterpart for steps, which are matched by exact type, so this one is refused.
struct DerivedLoadPointDef : LoadPointTutorialStepDef {};

// Untracked by default, so save and load points send no step event; the index is what a tracked
// step reports as its number.
template <class T>
std::shared_ptr<T> Step(bool tracked = false, int stepIndex = 0) {
    auto step = std::make_shared<T>();
    step->SendAnalytics = tracked;
    step->StepIndex = stepIndex;
    return step;
}
std::shared_ptr<TutorialStepBaseDef> Unlock(LockedUiTags tag, int stepIndex) {
    auto step = Step<UnlockUiTutorialStepDef>(true, stepIndex);
    step->UiToUnlock = tag;
    return step;
}
// Lasts one second, ten of the 0.1 s frames, which gives the tests a stretch in which to interrupt
// a line.
std::shared_ptr<TutorialStepBaseDef> Wait(int stepIndex) {
    auto step = Step<WaitForSecondsTutorialStepDef>(true, stepIndex);
    step->Seconds = 1;
    return step;
}
// With no other line named, the point is recorded for the line that runs; otherwise it goes to the
// named one, and the running line's own point stays untouched.
std::shared_ptr<TutorialStepBaseDef> Save(const std::string& point, const std::string& otherLine = "") {
    auto step = Step<SavePointTutorialStepDef>();
    step->PointId = point;
    step->UseAnotherLineId = !otherLine.empty();
    step->TutorialLineId = otherLine;
    return step;
}
// Marks where a line saved at this point takes up again; the point itself is recorded by the Save
// of the same name.
std::shared_ptr<TutorialStepBaseDef> Load(const std::string& point) {
    auto step = Step<LoadPointTutorialStepDef>();
    step->PointId = point;
    return step;
}
std::shared_ptr<ITutorialConditionDef> Bound(const std::string& id) {
    auto condition = std::make_shared<TutorialScopeHasBindObjectTutorialConditionDef>();
    condition->ObjectId = id;
    return condition;
}

// "Intro" (main): Upgrades unlocked, save P1, wait, Managers unlocked, save P2, wait,
// "Finish", the finish event. "Other": its own unlock, and it may only start once "Gate"
// is bound. "Remote" finishes "Target" for it.
std::shared_ptr<Definitions::DefinitionsHolder> TutorialDefinitions() {
    auto defs = std::make_shared<Definitions::DefinitionsHolder>();
    defs->HardTutorials = std::make_shared<HardTutorialsDef>();
    auto& t = *defs->HardTutorials;
    TutorialLineDef intro;
    // Decides the event name: a main line reports its steps as "tutorial", the others as
    // "soft_tutorial".
    intro.IsMainTutorial = true;
    intro.AnalyticsPrefix = "intro";
    // The saves P1 and P2 stand right before their load points, so a line resumed at P1 goes on
    // with Wait(2) and doesn't run the Upgrades unlock a second time.
    intro.Steps = {Unlock(LockedUiTags::ButtonLobbyUpgrades, 1), Save("P1"), Load("P1"), Wait(2),
                   Unlock(LockedUiTags::ButtonLobbyManagers, 3), Save("P2"), Load("P2"), Wait(4), Save("Finish"),
                   Step<SendTutorialFinishAnalyticsTutorialStepDef>()};
    t.Lines["Intro"] = intro;
    TutorialLineDef other;
    other.AnalyticsPrefix = "other";
    other.Condition = Bound("Gate");
    other.Steps = {Unlock(LockedUiTags::ButtonUpgradeRank, 7), Save("Half"), Load("Half"), Wait(8), Save("Finish")};
    t.Lines["Other"] = other;
    TutorialLineDef target;
    target.Steps = {Unlock(LockedUiTags::ButtonLobbyCraft, 1)};
    t.Lines["Target"] = target;
    TutorialLineDef remote;
    remote.Steps = {Save("Finish", "Target")};
    t.Lines["Remote"] = remote;
    t.LinesGroup["Main"].Lines = {"Intro"};
    t.LinesGroup["Gated"].Lines = {"Other", "Intro"};
    t.LinesGroup["Empty"] = {};
    // Asks for a button no view of this build binds.
    auto early = std::make_shared<ClickButtonTutorialStepDef>();
    early->ButtonId = "WidgetButton_Build_Mine1";
    TutorialLineDef waiting;
    // The save in front would leave a recorded point had the line begun, which is how the test can
    // tell that it didn't.
    waiting.Steps = {Save("Begun"), early, Save("Finish")};
    t.Lines["Early"] = waiting;
    t.LinesGroup["Early"].Lines = {"Early"};
    return defs;
}

// Runs a real controller on the game fixture's frames. The tests steer it through the saved points
// and read the outcome from those points, the sent events and the unlock manager. App is the first
// member, so it is destroyed after the others.
class HardTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registers the test's own unlock manager and aggregator before the controller is
        // resolved, so that the controller works with the same objects the tests look at.
        AppSystems::DependencyScope::AddGameChildScope([this](AppSystems::ContainerBuilder& b) {
            b.RegisterInstance(UnlockUi);
            b.RegisterInstance(Aggregator);
            Loading.RegisterTutorialObjects(b);
        });
        Controller = AppSystems::DependencyScope::Resolve<HardTutorialController>();
    }
    // The live map from line id to last saved point, not a copy. Reading a missing line with []
    // adds an empty entry, so the tests ask for absence with count.
    auto& Points() { return App.Context->GameData->HardTutorial.LineSavePoints; }
    // The names of the "tutorial" and "soft_tutorial" events, with their "step", in order.
    std::vector<std::string> Tracked() const {
        std::vector<std::string> out;
        for (const auto& e : App.Sent->Events) {
            if (e.Name() != "tutorial" && e.Name() != "soft_tutorial") continue;
            std::string text = e.Name() + ":";
            for (const auto& [key, value] : e.Content())
                if (key == "step" || key == "step_name" || key == "tutorial_name") text += " " + AppSystems::AnalyticsValueText(value);
            out.push_back(text);
        }
        return out;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : App.Sent->Events) n += e.Name() == name;
        return n;
    }
    // Gives up after 600 frames, 60 s of game time, against 2 s of waiting in the longest line. A
    // failed assert leaves just this helper, not the test that called it.
    void RunToEnd() {
        for (int i = 0; i < 600 && Controller->InProgress(); ++i) App.Frames(1, 0.1);
        ASSERT_FALSE(Controller->InProgress());
    }
    // A skip is a coroutine that the scheduler has to drive; the bound of 20 frames turns a hang
    // into a failure.
    void RunSkip(Core::Client::Routine routine) {
        auto run = App.Coroutines->StartCoroutine(Controller, std::move(routine));
        for (int i = 0; i < 20 && !run->IsCompleted(); ++i) App.Frames(1);
        ASSERT_TRUE(run->IsCompleted());
    }

    GameFixture App{"hardtutorial", TutorialDefinitions()};
    std::shared_ptr<AppSystems::UnlockUiManager> UnlockUi = std::make_shared<AppSystems::UnlockUiManager>();
    std::shared_ptr<AppSystems::HardTutorialAggregator> Aggregator = std::make_shared<AppSystems::HardTutorialAggregator>();
    HardTutorialLoading Loading;
    std::shared_ptr<HardTutorialController> Controller;
};

TEST_F(HardTutorialTest, ResumesAtTheLoadPointOfTheSavedPointAndNumbersTrackedStepsFromOne) {
    struct Case {
        const char* saved;
        std::vector<std::string> tracked;
    };
    // The first number is the step's own index from the definition, the second counts the tracked
    // steps of this run. From P1 the run is Wait(2), Unlock 3, Wait(4), hence 2 intro_1, 3
    // intro_2, 4 intro_3.
    const std::vector<Case> cases{
        {nullptr, {"tutorial: 1 intro_1", "tutorial: 2 intro_2", "tutorial: 3 intro_3", "tutorial: 4 intro_4"}},
        {"P1", {"tutorial: 2 intro_1", "tutorial: 3 intro_2", "tutorial: 4 intro_3"}},
        {"P2", {"tutorial: 4 intro_1"}},
        // A point no LoadPoint names: from the first step.
        {"Elsewhere", {"tutorial: 1 intro_1", "tutorial: 2 intro_2", "tutorial: 3 intro_3", "tutorial: 4 intro_4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "not started");
        // The case before ended on "Finish", and a finished line wouldn't start again.
        Points().clear();
        App.Sent->Events.clear();
        if (c.saved) Points()["Intro"] = c.saved;
        ASSERT_TRUE(Controller->TryStartTutorial("Main"));
        RunToEnd();
        EXPECT_EQ(Tracked(), c.tracked);
        EXPECT_EQ(Points()["Intro"], "Finish");
        EXPECT_EQ(App.Context->GameData->HardTutorial.SavePointTimestamps.count("Intro"), 1u);
        // The finish event stands behind the last load point, so a run from P2 sends it as well.
        EXPECT_EQ(Count("tutorial_finish"), 1);
        EXPECT_TRUE(Controller->IsTutorialCompleted("Intro"));
    }
}

TEST_F(HardTutorialTest, AFinishedLineNeverStartsAndItsConditionIsNeverEvaluated) {
    // Changes the definitions the controller reads, giving the line a condition that throws when
    // checked. The throw below proves that an unfinished line has it checked; with "Finish" saved,
    // a plain false proves that it isn't.
    App.Context->Defs->HardTutorials->Lines.Get("Intro").Condition = std::make_shared<UnknownConditionDef>();
    EXPECT_THROW(Controller->TryStartTutorial("Main"), platform::ArgumentOutOfRangeException);
    Points()["Intro"] = "Finish";
    EXPECT_FALSE(Controller->TryStartTutorial("Main"));
    EXPECT_FALSE(Controller->InProgress());
    App.Context->Defs->HardTutorials->Lines.Get("Intro").Condition = nullptr;
}

TEST_F(HardTutorialTest, TheFirstListedEligibleLineStartsAndAnInterruptedLineResumesWhateverItsCondition) {
    // "Other" is listed first but waits for "Gate": "Intro" starts.
    ASSERT_TRUE(Controller->TryStartTutorial("Gated"));
    EXPECT_FALSE(Controller->TryStartTutorial("Gated"));
    RunToEnd();
    EXPECT_TRUE(Controller->IsTutorialCompleted("Intro"));
    EXPECT_FALSE(Controller->TryStartTutorial("Gated"));

    int gate = 0;
    // The condition asks just for the id, so the address of a local is enough here, and Unbind
    // takes the same one.
    Aggregator->Bind(&gate, &gate, "Gate");
    ASSERT_TRUE(Controller->TryStartTutorial("Gated"));
    App.Frames(3, 0.1);  // past the "Half" save, inside the wait
    ASSERT_EQ(Points()["Other"], "Half");
    Controller->CancelCurrentTutorial();
    EXPECT_FALSE(Controller->InProgress());
    Aggregator->Unbind(&gate);
    // Begun before: it resumes though its gate is gone.
    App.Sent->Events.clear();
    ASSERT_TRUE(Controller->TryStartTutorial("Gated"));
    RunToEnd();
    // The run goes on behind the "Half" load point with Wait(8): the name counts from one again,
    // and unlock 7 isn't repeated.
    EXPECT_EQ(Tracked(), (std::vector<std::string>{"soft_tutorial: other 8 other_1"}));
    EXPECT_TRUE(Controller->IsTutorialLinesCompleted("Gated"));
}

TEST_F(HardTutorialTest, CancelStopsAtOnceAndSavesNothing) {
    ASSERT_TRUE(Controller->TryStartTutorial("Main"));
    App.Frames(2, 0.1);
    ASSERT_EQ(Points()["Intro"], "P1");
    Controller->CancelCurrentTutorial();
    EXPECT_FALSE(Controller->InProgress());
    // Four seconds, well past the one-second wait: a line still alive would have unlocked Managers
    // and saved P2 by now.
    App.Frames(40, 0.1);
    EXPECT_EQ(Points()["Intro"], "P1");
    EXPECT_FALSE(UnlockUi->CheckIsUiUnlocked(LockedUiTags::ButtonLobbyManagers));
}

TEST_F(HardTutorialTest, AnInterruptedLineKeepsTheTagsItUnlockedBeforeItsResumePoint) {
    struct Case {
        const char* saved;
        std::vector<LockedUiTags> tags;
    };
    const std::vector<Case> cases{
        {nullptr, {}},
        {"P1", {LockedUiTags::ButtonLobbyUpgrades}},
        {"P2", {LockedUiTags::ButtonLobbyUpgrades, LockedUiTags::ButtonLobbyManagers}},
        {"Elsewhere", {}},  // restarts from its first step, which unlocks again
        {"Finish", {LockedUiTags::ButtonLobbyUpgrades, LockedUiTags::ButtonLobbyManagers}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "not started");
        Points().clear();
        if (c.saved) Points()["Intro"] = c.saved;
        // Works the tags out anew from the saved points. The same unlock manager serves all the
        // cases, so "Elsewhere" can pass after "P2" only if the earlier tags are taken back.
        Loading.HandleTutorialInitialized();
        for (LockedUiTags tag : {LockedUiTags::ButtonLobbyUpgrades, LockedUiTags::ButtonLobbyManagers})
            EXPECT_EQ(UnlockUi->CheckIsUiUnlocked(tag), std::count(c.tags.begin(), c.tags.end(), tag) == 1);
    }
}

TEST_F(HardTutorialTest, SkipRecordsPointsUnlocksAndFinishesFromTheResumePointOnly) {
    Points()["Intro"] = "P1";
    std::vector<LockedUiTags> unlocked;
    UnlockUi->OnUIUnlocked.Subscribe([&unlocked](LockedUiTags tag) { unlocked.push_back(tag); });
    RunSkip(Controller->SkipTutorialLine("Intro"));
    EXPECT_EQ(Points()["Intro"], "Finish");
    // Upgrades is unlocked before P1 and so isn't announced again.
    EXPECT_EQ(unlocked, std::vector<LockedUiTags>{LockedUiTags::ButtonLobbyManagers});
    EXPECT_EQ(Count("tutorial_finish"), 1);
    // Skipped steps send no step events, though the finish event still goes out.
    EXPECT_TRUE(Tracked().empty());
    // A finished line skips nothing.
    RunSkip(Controller->SkipTutorialLine("Intro"));
    EXPECT_EQ(Count("tutorial_finish"), 1);
    // Every line, in the dictionary's order; "Remote" finishes "Target" for it.
    RunSkip(Controller->SkipTutorialCoroutine());
    for (const char* line : {"Intro", "Other", "Target"}) EXPECT_EQ(Points()[line], "Finish") << line;
    // Its save names "Target", so it leaves no point of its own.
    EXPECT_EQ(Points().count("Remote"), 0u);
    // The handler refers to a local list, which goes away before the unlock manager does.
    UnlockUi->OnUIUnlocked.Clear();
}

TEST_F(HardTutorialTest, ASavePointForAnotherLineFinishesItAndCountsItsTags) {
    Points()["Remote"] = "Finish";
    Points()["Target"] = "Finish";
    EXPECT_TRUE(Controller->CalculateUnlockedUiTags().count(LockedUiTags::ButtonLobbyCraft));
    Points().clear();
    ASSERT_TRUE(Controller->IsTutorialLinesCompleted("Empty"));
    App.Context->Defs->HardTutorials->LinesGroup["Solo"].Lines = {"Remote"};
    ASSERT_TRUE(Controller->TryStartTutorial("Solo"));
    RunToEnd();
    EXPECT_TRUE(Controller->IsTutorialCompleted("Target"));
    EXPECT_FALSE(Controller->IsTutorialCompleted("Remote"));
    // Target's unlock step never ran; being finished is enough for its tags to count.
    EXPECT_TRUE(Controller->CalculateUnlockedUiTags().count(LockedUiTags::ButtonLobbyCraft));
}

TEST_F(HardTutorialTest, FabricMatchesStepsExactlyAndConditionsByKind) {
    TutorialContext ctx("Intro");
    EXPECT_THROW(TutorialFabric::GetStepProcessor(ctx, nullptr, std::make_shared<DerivedLoadPointDef>()),
                 platform::ArgumentOutOfRangeException);
    EXPECT_THROW(TutorialFabric::GetStepProcessor(ctx, nullptr, nullptr), platform::ArgumentOutOfRangeException);
    EXPECT_EQ(TutorialFabric::GetStepProcessor(ctx, nullptr, Load("P1"))->AnalyticsName(), "LoadPoint_P1");
    EXPECT_TRUE(HardTutorialHelper::CheckCondition(ctx, std::make_shared<DerivedAggregatorDef>()));
    EXPECT_TRUE(HardTutorialHelper::CheckCondition(ctx, nullptr));

    auto all = std::make_shared<TutorialConditionAggregatorDef>();
    // An aggregator starts out as And, which is met when there is nothing to check; Or without
    // conditions is not.
    EXPECT_TRUE(HardTutorialHelper::CheckCondition(ctx, all));
    all->LogicOperator = LogicOperatorType::Or;
    EXPECT_FALSE(HardTutorialHelper::CheckCondition(ctx, all));
    // A null condition counts as met and nothing is bound under this id, so Or passes on the null
    // and And fails on the other.
    all->Conditions = {Bound("Nothing"), nullptr};
    EXPECT_TRUE(HardTutorialHelper::CheckCondition(ctx, all));
    all->LogicOperator = LogicOperatorType::And;
    EXPECT_FALSE(HardTutorialHelper::CheckCondition(ctx, all));
}

TEST_F(HardTutorialTest, TimeSinceAFinishedLineIsCountedInSixtyFourBits) {
    auto since = std::make_shared<TimePassedSinceTutorialFinishedTutorialConditionDef>();
    since->TutorialId = "Intro";
    // In milliseconds this is 3,000,000,000, above the 2,147,483,647 a signed 32-bit number holds.
    since->MinTimeIntervalSeconds = 3'000'000;  // a 32-bit product would wrap negative
    TutorialContext ctx("Other");
    EXPECT_FALSE(HardTutorialHelper::CheckCondition(ctx, since));  // never finished
    const std::int64_t now = App.Times->ScaledTimestampMs();
    auto& stamps = App.Context->GameData->HardTutorial.SavePointTimestamps;
    // Exactly the interval isn't enough: the time passed has to be greater, as it is with one
    // millisecond more.
    stamps["Intro"] = now - 3'000'000'000LL;
    EXPECT_FALSE(HardTutorialHelper::CheckCondition(ctx, since));
    stamps["Intro"] = now - 3'000'000'001LL;
    EXPECT_TRUE(HardTutorialHelper::CheckCondition(ctx, since));
    since->MinTimeIntervalSeconds = 0;
    stamps["Intro"] = now;
    // The same rule at zero: 0 > 0 is false.
    EXPECT_FALSE(HardTutorialHelper::CheckCondition(ctx, since));

    auto notDone = std::make_shared<TutorialLineIsNotCompletedTutorialConditionDef>();
    notDone->Line = "Intro";
    // Completion is read from the saved point; the time stamp set above doesn't count.
    EXPECT_TRUE(HardTutorialHelper::CheckCondition(ctx, notDone));
    Points()["Intro"] = "Finish";
    EXPECT_FALSE(HardTutorialHelper::CheckCondition(ctx, notDone));
}

// It would give up on the button and be recorded as done, lost once the button lands.
TEST_F(HardTutorialTest, ALineAskingForATargetNoViewBindsYetDoesNotStart) {
    EXPECT_FALSE(Controller->TryStartTutorial("Early"));
    EXPECT_FALSE(Controller->InProgress());
    EXPECT_EQ(Points().count("Early"), 0u);
}

} // namespace
