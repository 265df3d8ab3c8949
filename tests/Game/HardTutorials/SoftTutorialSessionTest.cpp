// The soft tutorial in the whole headless client: the idle time by rank, the hint after the
// idle time with no tap (restarted by every tap), hidden by the next tap, held while the
// hard tutorial runs. Taps go through the real input path.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Backend/HeadlessBackend.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/SoftTutorial/SoftTutorialController.h"
#include "Game/HardTutorials/HardTutorialController.h"
#include "Game/TutorialPointer/TutorialPointerController.h"
#include "Game/HardTutorials/TutorialClientFixture.h"
#include "Support/PlayerInput.h"
#include "Gui/Graphic.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/Dialogs/DialogSettings.h"
#include "Ui/Dialogs/DialogsViewBuilder.h"

namespace {

using AppSystems::DependencyScope;

// Points at one rect, in its own parent.
class PointAt : public Game::SoftTutorialProcessorBase {
public:
    explicit PointAt(platform::ui::RectTransform* target) : _target(target) {}
    std::shared_ptr<Game::ISoftTutorialAction> GetNextAction(int index) override {
        if (index > 0 || !_target) return nullptr;
        return Game::ShowPointerSoftTutorialAction::CreateRect(_target, false, TutorialPointerAngle);
    }
    platform::ui::RectTransform* _target;
};

class SoftTutorialSessionTest : public Game::Testing::TutorialClientFixture {
protected:
    SoftTutorialSessionTest() : TutorialClientFixture("dravolt_soft_tutorial_") {}
    void TearDown() override {
        if (Soft) Soft->Uninit();
        Soft.reset();
        TutorialClientFixture::TearDown();
    }
    static auto& IdleTimes() { return Get<AppSystems::GameContext>()->Defs->SoftTutorials->IdleTimeByRank; }
    static void SetRank(int rank) { Get<Game::RanksLogicManager>()->Data().Rank = rank; }
    void StartSoft(platform::ui::RectTransform* target) {
        std::vector<std::unique_ptr<Game::SoftTutorialProcessorBase>> processors;
        processors.push_back(std::make_unique<PointAt>(target));
        Soft = std::make_shared<Game::SoftTutorialController>(std::move(processors), Game::SoftTutorialPointerParents{});
        Soft->Init();
    }
    static int Shown() { return Get<Game::TutorialPointerController>()->ActivePriority(); }

    std::shared_ptr<Game::SoftTutorialController> Soft;
};

TEST_F(SoftTutorialSessionTest, TheIdleTimeIsTheLastEntryNotAboveTheRankInDocumentOrder) {
    StartSoft(nullptr);
    const auto saved = IdleTimes();
    struct Case {
        std::vector<std::pair<int, float>> table;
        int rank;
        float idle;
    };
    const std::vector<Case> cases{
        {{{1, 30}, {5, 20}, {10, 10}}, 1, 30}, {{{1, 30}, {5, 20}, {10, 10}}, 4, 30},  {{{1, 30}, {5, 20}, {10, 10}}, 5, 20},
        {{{1, 30}, {5, 20}, {10, 10}}, 9, 20}, {{{1, 30}, {5, 20}, {10, 10}}, 10, 10}, {{{1, 30}, {5, 20}, {10, 10}}, 14, 10},
        {{{2, 30}}, 1, 0},  // the first key is already above the rank: due at once
        {{{5, 20}, {1, 30}}, 3, 0},  // stored out of order: the walk stops at 5
        {{}, 3, 0},
    };
    const int rank = Get<Game::RanksLogicManager>()->Data().Rank;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        IdleTimes().clear();
        for (const auto& [r, seconds] : c.table) IdleTimes()[r] = seconds;
        SetRank(c.rank);
        EXPECT_FLOAT_EQ(Soft->GetDefaultCooldown(), c.idle);
    }
    SetRank(rank);
    IdleTimes() = saved;
}

TEST_F(SoftTutorialSessionTest, AHintComesAfterTheIdleTimeWithoutATapAndTheNextTapTakesItDown) {
    Ui::DialogSettings* dialog = Ui::ShowSettings(*Get<AppSystems::ViewBuilderManager>());
    Player.Frames(30);
    auto* target = platform::ui::RectTransform::Of(dialog->ButtonPrivacy()->transform());
    const auto saved = IdleTimes();
    IdleTimes().clear();
    IdleTimes()[1] = 2.0f;
    SetRank(1);
    StartSoft(target);
    Player.Frames(90);  // 1.5 s
    EXPECT_EQ(Shown(), 0);
    const glm::vec2 label = TestSupport::PlayerInput::CentreOf(dialog->TitleMusic()->transform());  // a tap that does nothing
    Player.Tap(label);  // restarts the idle time
    Player.Frames(90);
    EXPECT_EQ(Shown(), 0) << "the tap restarted the idle time";
    Player.Frames(45);
    EXPECT_EQ(Shown(), 1);
    Player.Frames(60);
    EXPECT_EQ(Shown(), 1) << "the hint stays until a tap";
    Player.Tap(label);
    Player.Frames(2);
    EXPECT_EQ(Shown(), 0);

    // While a hard tutorial line runs the idle time stands still and no hint comes.
    auto& tutorials = *Get<AppSystems::GameContext>()->Defs->HardTutorials;
    auto wait = std::make_shared<Definitions::HardTutorials::Steps::WaitForSecondsTutorialStepDef>();
    wait->Seconds = 10;
    Definitions::HardTutorials::TutorialLineDef line;
    line.Steps = {wait};
    tutorials.Lines["SoftHold"] = line;
    tutorials.LinesGroup["SoftHold"].Lines = {"SoftHold"};
    ASSERT_TRUE(Get<Game::HardTutorialController>()->TryStartTutorial("SoftHold"));
    Player.Frames(300);
    EXPECT_EQ(Shown(), 0);
    Get<Game::HardTutorialController>()->CancelCurrentTutorial();
    IdleTimes() = saved;
}

} // namespace
