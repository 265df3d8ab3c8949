// Every shipped tutorial line is walked step by step against the shipped data: each step gets
// its processor, and each target id a step or start condition waits for is one that some view
// binds in the sources, or one that the short list of views still to come names (and the
// lines asking for those do not start).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/Ui/UiManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/GameTestFixture.h"
#include "Game/HardTutorials/HardTutorialLoading.h"
#include "Game/HardTutorials/TutorialFabric.h"
#include "Game/HardTutorials/TutorialViewStepProcessors.h"

using namespace Definitions::HardTutorials;
using namespace Definitions::HardTutorials::Steps;
using namespace Definitions::HardTutorials::Conditions;

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Ids that a source file binds: the quoted literals of a file that binds tutorial targets.
bool BoundInSources(const std::string& id) {
    static const std::vector<std::string> binders = [] {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(DRAVOLT_SOURCE_DIR) / "src")) {
            if (!entry.is_regular_file()) continue;
            const auto relative = entry.path().lexically_relative(DRAVOLT_SOURCE_DIR).generic_string();
            // The constants and the registry itself name every id; neither binds one.
            if (relative.starts_with("src/Definitions/") || relative.starts_with("src/Generated/") ||
                relative.starts_with("src/AppSystems/Aggregators/"))
                continue;
            if (entry.path().extension() != ".cpp") continue;
            std::string text = ReadText(entry.path());
            if (text.find("Aggregator->Bind(") == std::string::npos && text.find("tutorial->Bind(") == std::string::npos)
                continue;
            // A binder may keep its ids as constants in its header.
            fs::path header = entry.path();
            header.replace_extension(".h");
            if (fs::exists(header)) text += ReadText(header);
            files.push_back(std::move(text));
        }
        return files;
    }();
    const std::string quoted = "\"" + id + "\"";
    for (const auto& text : binders)
        if (text.find(quoted) != std::string::npos) return true;
    return false;
}

void ConditionTargets(const std::shared_ptr<ITutorialConditionDef>& condition, std::set<std::string>& out) {
    if (auto* bound = dynamic_cast<TutorialScopeHasBindObjectTutorialConditionDef*>(condition.get())) out.insert(bound->ObjectId);
    if (auto* all = dynamic_cast<TutorialConditionAggregatorDef*>(condition.get()))
        for (const auto& c : all->Conditions) ConditionTargets(c, out);
}

class TutorialTargetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppSystems::DependencyScope::AddGameChildScope([this](AppSystems::ContainerBuilder& b) {
            b.RegisterInstance(std::make_shared<AppSystems::UnlockUiManager>());
            b.RegisterInstance(std::make_shared<AppSystems::HardTutorialAggregator>());
            Loading.RegisterTutorialObjects(b);
        });
    }
    Game::Testing::GameFixture App{"tutorialtargets", Game::Testing::ShippedDefinitions()};
    Game::HardTutorialLoading Loading;
};

TEST_F(TutorialTargetsTest, EveryShippedLineRunsOnProcessorsAndWaitsOnlyForIdsThatViewsBind) {
    std::map<std::string, std::string> pending;
    for (const auto& [id, view] : Game::TutorialTargets::ToCome) pending[std::string(id)] = view;
    const auto& tutorials = *App.Context->Defs->HardTutorials;
    std::set<std::string> asked;
    ASSERT_FALSE(tutorials.Lines.empty());
    for (const auto& [group, lines] : tutorials.LinesGroup)
        for (const auto& line : lines.Lines) EXPECT_TRUE(tutorials.Lines.count(line)) << group << " lists " << line;
    for (const auto& [id, line] : tutorials.Lines) {
        SCOPED_TRACE(id);
        ConditionTargets(line.Condition, asked);
        Game::TutorialContext ctx(id);
        Game::HardTutorialDialogController dialogs;
        for (size_t i = 0; i < line.Steps.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(line.Steps[i]);
            auto processor = Game::TutorialFabric::GetStepProcessor(ctx, &dialogs, line.Steps[i]);
            EXPECT_FALSE(processor->AnalyticsName().empty());
            for (const auto& target : Game::TutorialTargets::StepTargets(*line.Steps[i])) asked.insert(target);
        }
    }
    for (const auto& id : asked) {
        SCOPED_TRACE(id);
        const bool bound = BoundInSources(id);
        const bool listed = pending.count(id) != 0;
        EXPECT_TRUE(bound || listed) << "no view binds it and the list of views to come does not name it";
        EXPECT_FALSE(bound && listed) << "bound now: take it off TutorialTargets::ToCome";
    }
    // The list names only ids the lines ask for.
    for (const auto& [id, view] : pending) EXPECT_TRUE(asked.count(id)) << id << " (" << view << ") is asked by no line";
}

// What a resume or a restart would get wrong in the shipped lines: a grant repeated on every
// resume, a shop button asked for with the shop closed, a build button asked for before it exists.
TEST_F(TutorialTargetsTest, TheShippedLinesSaveAfterTheirGrantsOpenTheShopFirstAndWaitForTheirBuildButton) {
    const auto& tutorials = *App.Context->Defs->HardTutorials;
    for (const auto& [id, line] : tutorials.Lines) {
        SCOPED_TRACE(id);
        bool grantUnsaved = false, shopOpen = false;
        for (const auto& step : line.Steps) {
            const TutorialStepBaseDef& def = *step;
            if (dynamic_cast<const AddProductionResourceTutorialStepDef*>(&def) || dynamic_cast<const SetCurrencyTutorialStepDef*>(&def) ||
                dynamic_cast<const SetProductionResourceTutorialStepDef*>(&def))
                grantUnsaved = true;
            if (dynamic_cast<const SavePointTutorialStepDef*>(&def)) grantUnsaved = false;
            // Anything that waits for the player may be where the game is quit.
            if (!Game::TutorialTargets::StepTargets(def).empty() || dynamic_cast<const WaitForEmptyClickTutorialStepDef*>(&def)) {
                EXPECT_FALSE(grantUnsaved) << "a grant before this wait repeats on every resume";
            }
            if (auto* click = dynamic_cast<const ClickButtonTutorialStepDef*>(&def)) {
                if (click->ButtonId == "WidgetButton_Lobby_Shop") shopOpen = true;
                if (click->ButtonId == "WidgetButton_Booster_MiningPointStats") {
                    EXPECT_TRUE(shopOpen) << "its button lives in the shop";
                }
            }
        }
    }
    std::set<std::string> gate;
    ConditionTargets(tutorials.Lines.Get("BuildStation").Condition, gate);
    EXPECT_TRUE(gate.count("WidgetButton_Build_Mine2"));
}

} // namespace
