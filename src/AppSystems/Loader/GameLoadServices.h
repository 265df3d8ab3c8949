#pragma once
// What the last loading steps need of the game session, the tutorials and the UI
// materials. The game-state controller, the tutorial composition and the material
// manager provide these; the tutorial and material ones are optional (left out of the
// scope, those steps are skipped).
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "Core/Client/Coroutines/Routine.h"

namespace AppSystems {

// GameStateController.LoadGame: loads "GameScene" and composes the session.
class IGameStateLoader {
public:
    virtual ~IGameStateLoader() = default;
    virtual Core::Client::Routine LoadGame() = 0;
};

// The tutorial side of the game load.
class ITutorialLoading {
public:
    virtual ~ITutorialLoading() = default;
    // Registers a new HardTutorialLogic, TutorialPointerController and HardTutorialController
    // (built on that pointer controller), in this order, into the tutorial child scope.
    virtual void RegisterTutorialObjects(ContainerBuilder& builder) = 0;
    // UnlockUiManager.HandleTutorialInitialized with the controller of the new scope.
    virtual void HandleTutorialInitialized() = 0;
    // HardTutorialController.SkipTutorialCoroutine.
    virtual Core::Client::Routine SkipTutorialCoroutine() = 0;
};

// UiMaterialManager.InitMaterials.
class IUiMaterials {
public:
    virtual ~IUiMaterials() = default;
    virtual Core::Client::Routine InitMaterials() = 0;
};

} // namespace AppSystems
