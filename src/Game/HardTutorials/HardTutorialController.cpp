/*
 * Starts, resumes, cancels and skips tutorial lines, using the save points in the game data to
 * decide where each line stands. TryStartTutorial walks a group, asks TryGetLastIndex for the
 * starting step and registers the line's coroutine with the process aggregator. The same index
 * serves the skips and CalculateUnlockedUiTags, so all of them agree on which steps are already
 * behind the player. One line runs at a time, and its processor and dialog controller are kept
 * here for a cancel.
 */
#include "Game/HardTutorials/HardTutorialController.h"

#include "Game/GameLevel/OptionalServices.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/Constants/Constants.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/HardTutorials/HardTutorialDialogController.h"
#include "Game/HardTutorials/TutorialFabric.h"
#include "Game/HardTutorials/TutorialLineProcessor.h"

namespace Game {

namespace {

using Definitions::Constants::HardTutorialLines;
using Definitions::HardTutorials::Steps::LoadPointTutorialStepDef;
using Definitions::HardTutorials::Steps::UnlockUiTutorialStepDef;

const Definitions::HardTutorials::HardTutorialsDef& Tutorials(const AppSystems::GameContext& context) {
    return *context.Defs->HardTutorials;
}

// Null means that no point was ever saved for the line. The pointer refers into the save data's
// map, so it is only for immediate use.
const std::string* SavedPoint(const AppSystems::GameContext& context, const std::string& line) {
    const auto& points = context.GameData->HardTutorial.LineSavePoints;
    auto it = points.find(line);
    return it == points.end() ? nullptr : &it->second;
}

} // namespace

HardTutorialController::HardTutorialController() { AppSystems::DependencyScope::Inject(*this); }

HardTutorialController::~HardTutorialController() { CancelCurrentTutorial(); }

AppSystems::ViewBuilderManager* HardTutorialController::ViewBuilder() const {
    return TryResolveInGame<AppSystems::ViewBuilderManager>().get();
}

// A processor that ran to its end stays stored until the next start or cancel, so its presence
// alone does not mean that a line is running.
bool HardTutorialController::InProgress() const { return _tutorialProcessor && !_tutorialProcessor->IsCompleted(); }

bool HardTutorialController::TryGetLastIndex(const TutorialContext& ctx, int& index) const {
    const std::string* point = SavedPoint(*_gameContext, ctx.Line);
    // Stays 0 when nothing was saved and also when the saved point matches no load step, so such a
    // line runs from its first step.
    index = 0;
    if (!point) return true;
    if (*point == HardTutorialLines::FinishPointId) {
        index = -1;
        return false;
    }
    const auto& steps = Tutorials(*_gameContext).Lines.Get(ctx.Line).Steps;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Definitions::HardTutorials::Steps::TutorialStepBaseDef* step = steps[i].get(); // a plain pointer: typeid evaluates no call
        // typeid compares the exact type, so a class derived from the load step would not match;
        // the equality is also what makes the static_cast valid.
        if (step && typeid(*step) == typeid(LoadPointTutorialStepDef) &&
            static_cast<const LoadPointTutorialStepDef&>(*step).PointId == *point) {
            // With the matching load step fifth in the list the run starts at index 4, on the load
            // step itself. The first match wins.
            index = static_cast<int>(i);
            break;
        }
    }
    return true;
}

bool HardTutorialController::CheckConditionInner(const AppSystems::GameContext& gameContext, const TutorialContext& ctx) {
    return HardTutorialHelper::CheckCondition(ctx, Tutorials(gameContext).Lines.Get(ctx.Line).Condition);
}

bool HardTutorialController::IsInterrupted(const std::string& line) const {
    const std::string* point = SavedPoint(*_gameContext, line);
    // A line that was never begun has no point and so does not count as interrupted; it must still
    // pass its start condition.
    return point && *point != HardTutorialLines::FinishPointId;
}

bool HardTutorialController::TryStartTutorial(const std::string& lineGroupId) {
    if (InProgress()) return false;
    // The order of the group is the priority: the first line that passes all three checks is
    // started and the later ones are not looked at.
    for (const auto& line : Tutorials(*_gameContext).LinesGroup.Get(lineGroupId).Lines) {
        TutorialContext ctx(line);
        int index = 0;
        if (!TryGetLastIndex(ctx, index)) continue;
        // A line the player already began resumes whatever its start condition says now.
        if (!IsInterrupted(line) && !CheckConditionInner(*_gameContext, ctx)) continue;
        // Run unseen, its steps would set the wallet, unlock and save behind the player's back.
        if (TutorialFabric::HasStepsWithoutViews(Tutorials(*_gameContext).Lines.Get(line), static_cast<size_t>(index))) continue;
        // Shared with the line processor, so that a cancel can still reach the dialogs after the
        // coroutine has been stopped.
        _dialogController = std::make_shared<HardTutorialDialogController>(ViewBuilder());
        auto processor = std::make_shared<TutorialLineProcessor>(ctx, _dialogController);
        _tutorialProcessor = _processAggregator->RegisterCoroutine(processor->ProcessTutorial(index), 0);
        return true;
    }
    return false;
}

void HardTutorialController::CancelCurrentTutorial() {
    // The coroutine stops before the dialogs are taken down, so no step goes on working with a
    // fade or speech bubble that is already closed.
    if (_tutorialProcessor) _tutorialProcessor->Stop();
    _tutorialProcessor = nullptr;
    // Moved into a local first, so the member is already empty while Uninit runs and a repeated
    // cancel finds nothing to do.
    if (auto dialogs = std::move(_dialogController)) dialogs->Uninit();
}

Core::Client::Routine HardTutorialController::SkipTutorialLine(const std::string& line) {
    TutorialContext ctx(line);
    int index = 0;
    // A finished line ends here, so skipping does not run its steps a second time.
    if (!TryGetLastIndex(ctx, index)) co_return;
    // The dialog controller is never initialised: a skip shows nothing.
    auto processor = std::make_shared<TutorialLineProcessor>(ctx, std::make_shared<HardTutorialDialogController>());
    co_yield processor->SkipTutorial(index);
}

Core::Client::Routine HardTutorialController::SkipTutorialCoroutine() {
    // Every defined line is offered for skipping, whatever group it belongs to and without a look
    // at its start condition.
    for (const auto& [id, line] : Tutorials(*_gameContext).Lines) co_yield SkipTutorialLine(id);
}

bool HardTutorialController::IsTutorialCompleted(const std::string& tutorialLineId) const {
    const std::string* point = SavedPoint(*_gameContext, tutorialLineId);
    return point && *point == HardTutorialLines::FinishPointId;
}

bool HardTutorialController::IsTutorialLinesCompleted(const std::string& lineGroupId) const {
    for (const auto& line : Tutorials(*_gameContext).LinesGroup.Get(lineGroupId).Lines)
        if (!IsTutorialCompleted(line)) return false;
    return true;
}

std::set<Definitions::Enums::LockedUiTags> HardTutorialController::CalculateUnlockedUiTags() const {
    std::set<Definitions::Enums::LockedUiTags> tags;
    for (const auto& [id, line] : Tutorials(*_gameContext).Lines) {
        if (!SavedPoint(*_gameContext, id)) continue;
        int resumeIndex = 0;
        // Finished: every unlock step counts; interrupted: those before the resume point.
        const size_t end = TryGetLastIndex(TutorialContext(id), resumeIndex) ? static_cast<size_t>(resumeIndex) : line.Steps.size();
        // With unlock steps at 2 and 7 and a resume index of 5, only the tag of step 2 is added; a
        // finished line adds both. The set merges tags that several lines unlock.
        for (size_t i = 0; i < end && i < line.Steps.size(); ++i) {
            const Definitions::HardTutorials::Steps::TutorialStepBaseDef* step = line.Steps[i].get();
            if (step && typeid(*step) == typeid(UnlockUiTutorialStepDef))
                tags.insert(static_cast<const UnlockUiTutorialStepDef&>(*step).UiToUnlock);
        }
    }
    return tags;
}

} // namespace Game
