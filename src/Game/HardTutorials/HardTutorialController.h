#pragma once
// Picks the first eligible line of a group and runs it, resumes an interrupted line at
// its last save point, skips lines, and answers what is finished. One per loaded game.
#include <memory>
#include <set>
#include <string>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Services/TutorialServices.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Definitions/Enums/Enums.h"
#include "Game/HardTutorials/HardTutorialDialogController.h"
#include "Game/HardTutorials/TutorialContext.h"

namespace Game {

class HardTutorialController : public AppSystems::IHardTutorialService {
public:
    HardTutorialController();
    // The game's unload tears a running line down like a cancel.
    ~HardTutorialController() override;

    bool InProgress() const override;
    // False while a line runs, or when no line of the group may start.
    bool TryStartTutorial(const std::string& lineGroupId) override;
    // Stops the line and takes down what it shows: lifted elements back first, then the
    // fade, the speech bubble and the step's dialogs.
    void CancelCurrentTutorial() override;
    Core::Client::Routine SkipTutorialLine(const std::string& line) override;
    Core::Client::Routine SkipTutorialCoroutine() override;
    bool IsTutorialCompleted(const std::string& tutorialLineId) const;
    // True also for an empty group.
    bool IsTutorialLinesCompleted(const std::string& lineGroupId) const override;
    // The tags of finished lines, and those an interrupted line unlocked before the
    // point it resumes at (it will not run those steps again).
    std::set<Definitions::Enums::LockedUiTags> CalculateUnlockedUiTags() const;

private:
    // False for a finished line; else the step the run starts at.
    bool TryGetLastIndex(const TutorialContext& ctx, int& index) const;
    static bool CheckConditionInner(const AppSystems::GameContext& gameContext, const TutorialContext& ctx);
    bool IsInterrupted(const std::string& line) const;
    AppSystems::ViewBuilderManager* ViewBuilder() const;

    AppSystems::GameContext* _gameContext = nullptr;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    DRAVOLT_INJECT(_gameContext, _processAggregator)

    Core::Client::CoroutineProcessorPtr _tutorialProcessor;
    std::shared_ptr<HardTutorialDialogController> _dialogController;
};

} // namespace Game
