#pragma once
// Runs the steps of one tutorial line, from a resume index to the end, and reports the
// tracked ones to analytics. Made for one run; the routine keeps it alive.
#include <memory>

#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Game/HardTutorials/HardTutorialDialogController.h"
#include "Game/HardTutorials/TutorialContext.h"

namespace Game {

class TutorialLineProcessor : public std::enable_shared_from_this<TutorialLineProcessor> {
public:
    TutorialLineProcessor(TutorialContext ctx, std::shared_ptr<HardTutorialDialogController> dialogController);

    // Hold the processor in a shared_ptr: the routines own it until they end.
    Core::Client::Routine ProcessTutorial(int index);
    Core::Client::Routine SkipTutorial(int index);
    bool LineInProgress() const { return _lineInProgress; }

private:
    static Core::Client::Routine Process(std::shared_ptr<TutorialLineProcessor> self, int index);
    static Core::Client::Routine SkipSteps(std::shared_ptr<TutorialLineProcessor> self, int index);

    AppSystems::GameContext* _gameContext = nullptr;
    AppSystems::AnalyticsEventManager* _analytics = nullptr;
    DRAVOLT_INJECT(_gameContext, _analytics)

    TutorialContext _ctx;
    std::shared_ptr<HardTutorialDialogController> _dialogController;
    bool _lineInProgress = false;
};

} // namespace Game
