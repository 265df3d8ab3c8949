/*
 * Puts the tutorial objects into the game's container and later resolves the controller from the
 * scope, to hand its unlocked tags to the UnlockUiManager or to get the skip routine.
 * RegisterTutorialObjects therefore has to come before the other two calls.
 */
#include "Game/HardTutorials/HardTutorialLoading.h"

#include <memory>

#include "AppSystems/Ui/UiManager.h"
#include "Game/HardTutorials/HardTutorialController.h"
#include "Game/HardTutorials/HardTutorialLogic.h"
#include "Game/TutorialPointer/TutorialPointerController.h"

namespace Game {

void HardTutorialLoading::RegisterTutorialObjects(AppSystems::ContainerBuilder& builder) {
    builder.RegisterInstance(std::make_shared<HardTutorialLogic>());
    builder.RegisterInstance(std::make_shared<TutorialPointerController>());
    auto controller = std::make_shared<HardTutorialController>();
    // One instance goes in under two types: its own, which the methods below resolve, and the
    // service interface for callers that know only that.
    builder.RegisterInstance(controller);
    builder.RegisterInstance<AppSystems::IHardTutorialService>(controller);
}

void HardTutorialLoading::HandleTutorialInitialized() {
    auto controller = AppSystems::DependencyScope::Resolve<HardTutorialController>();
    AppSystems::DependencyScope::Resolve<AppSystems::UnlockUiManager>()->HandleTutorialInitialized(
        controller->CalculateUnlockedUiTags());
}

Core::Client::Routine HardTutorialLoading::SkipTutorialCoroutine() {
    return AppSystems::DependencyScope::Resolve<HardTutorialController>()->SkipTutorialCoroutine();
}

} // namespace Game
