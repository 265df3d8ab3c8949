/*
 * Drives one tutorial line as a coroutine: each step record becomes a processor, whose routine is
 * yielded on before the next step starts. A normal run sets up the dialog controller, reports
 * tracked steps and tears the controller down at the end. If a step asks for the line to be
 * skipped, the remaining steps go through the same skip path that SkipTutorial uses.
 */
#include "Game/HardTutorials/TutorialLineProcessor.h"

#include <string>
#include <utility>

#include "Definitions/DefinitionsHolder.h"
#include "Game/HardTutorials/TutorialFabric.h"

namespace Game {

TutorialLineProcessor::TutorialLineProcessor(TutorialContext ctx, std::shared_ptr<HardTutorialDialogController> dialogController)
    : _ctx(std::move(ctx)), _dialogController(std::move(dialogController)) {
    AppSystems::DependencyScope::Inject(*this);
}

Core::Client::Routine TutorialLineProcessor::ProcessTutorial(int index) { return Process(shared_from_this(), index); }

Core::Client::Routine TutorialLineProcessor::SkipTutorial(int index) { return SkipSteps(shared_from_this(), index); }

Core::Client::Routine TutorialLineProcessor::Process(std::shared_ptr<TutorialLineProcessor> self, int index) {
    self->_lineInProgress = true;
    self->_dialogController->Init();
    const auto& line = self->_gameContext->Defs->HardTutorials->Lines.Get(self->_ctx.Line);
    // Counts the tracked steps of this run only: a resumed line numbers from 1 again.
    int k = 1;
    while (index < static_cast<int>(line.Steps.size())) {
        const auto& step = line.Steps[static_cast<size_t>(index)];
        // Advanced before the step runs, so a skip resumes after it: if step 4 gives up, SkipSteps
        // starts at 5.
        ++index;
        // This local lives in the coroutine frame, so the processor survives while its routine is
        // suspended.
        auto processor = TutorialFabric::GetStepProcessor(self->_ctx, self->_dialogController.get(), step);
        co_yield processor->Process();
        if (self->_dialogController->LineSkipRequested()) {
            // A step gave up on its target: nothing stays on screen, and the rest of the line
            // is skipped as a skip would (its save points, tags and finish event).
            self->_dialogController->Uninit();
            processor.reset();
            co_yield SkipSteps(self, index);
            self->_lineInProgress = false;
            co_return;
        }
        // Untracked steps leave k alone: with steps tracked, untracked, tracked, the names end in
        // _1 and _2.
        if (!step->SendAnalytics) continue;
        const std::string stepName = line.AnalyticsPrefix + "_" + std::to_string(k);
        if (line.IsMainTutorial)
            self->_analytics->TrackTutorialProcess(step->StepIndex, stepName);
        else
            self->_analytics->TrackSoftTutorialProcess(line.AnalyticsPrefix, step->StepIndex, stepName);
        ++k;
    }
    self->_dialogController->Uninit();
    self->_lineInProgress = false;
}

Core::Client::Routine TutorialLineProcessor::SkipSteps(std::shared_ptr<TutorialLineProcessor> self, int index) {
    self->_lineInProgress = true;
    const auto& line = self->_gameContext->Defs->HardTutorials->Lines.Get(self->_ctx.Line);
    for (; index < static_cast<int>(line.Steps.size()); ++index) {
        // No controller Init here: steps are built just to call Skip.
        auto processor = TutorialFabric::GetStepProcessor(self->_ctx, self->_dialogController.get(), line.Steps[static_cast<size_t>(index)]);
        co_yield processor->Skip();
    }
    self->_lineInProgress = false;
}

} // namespace Game
