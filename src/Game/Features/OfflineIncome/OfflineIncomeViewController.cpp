/*
 * Connects the application's pause, resume and quit events to the offline-income manager and
 * chooses between the dialog and a silent payment. Init looks up its services and subscribes, and
 * Uninit removes the same handlers. The check and the pause handler share one flag, which is
 * raised before the dialog is asked for and lowered by its close callback.
 */
#include "Game/Features/OfflineIncome/OfflineIncomeViewController.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Game/GameLevel/OptionalServices.h"

namespace Game {

void OfflineIncomeViewController::Init() {
    _offlineIncome = AppSystems::DependencyScope::Resolve<OfflineIncomeLogicManager>().get();
    _hardTutorial = TryResolveInGame<AppSystems::IHardTutorialService>();
    _views = TryResolveInGame<AppSystems::IViewBuilderService>();
    _stateHandler = TryResolveInGame<AppSystems::ApplicationStateHandler>();
    // A new flag for each Init: a close callback left from an earlier one refers to the old flag
    // and cannot unlock this one.
    _lock = std::make_shared<bool>(false);
    if (_stateHandler) {
        _stateHandlerObject = _stateHandler->gameObjectRef();
        _stateHandler->OnApplicationPauseEvent().Subscribe(this, &OfflineIncomeViewController::HandleApplicationPause);
        _stateHandler->OnApplicationQuitEvent().Subscribe(this, &OfflineIncomeViewController::HandleApplicationQuit);
    }
}

void OfflineIncomeViewController::Uninit() {
    // The scene may be torn down first: its handler is then gone with its events.
    auto object = _stateHandlerObject.lock();
    if (_stateHandler && object && !object->IsDestroyed()) {
        _stateHandler->OnApplicationPauseEvent().Unsubscribe(this, &OfflineIncomeViewController::HandleApplicationPause);
        _stateHandler->OnApplicationQuitEvent().Unsubscribe(this, &OfflineIncomeViewController::HandleApplicationQuit);
    }
    _stateHandler.reset();
}

void OfflineIncomeViewController::CheckOfflineIncomeAndTryShowDialog() {
    if (*_lock) return;  // the open dialog pays this absence
    if (_views && _offlineIncome->CheckIfOfflineIncomeIsReady()) {
        *_lock = true;
        // Held weakly, so the callback does nothing once the flag is gone with its controller.
        std::weak_ptr<bool> lock = _lock;
        _views->ShowOfflineIncome([lock] {
            if (auto l = lock.lock()) *l = false;
        });
        return;
    }
    // Reached when the absence is too short or no view service is bound; the delta is dropped
    // because nobody is there to read it.
    OfflineIncomeLogicManager::ResourcesDelta unseen;
    _offlineIncome->ApplyCurrentOfflineIncome(unseen);
}

void OfflineIncomeViewController::HandleApplicationPause(bool paused) {
    if (*_lock) return;
    if (paused) {
        _offlineIncome->SaveLastActiveTime();
        return;
    }
    if (_hardTutorial && _hardTutorial->InProgress()) return;
    CheckOfflineIncomeAndTryShowDialog();
}

// Unlike a pause, the quit stamps even while the dialog is open.
void OfflineIncomeViewController::HandleApplicationQuit() { _offlineIncome->SaveLastActiveTime(); }

} // namespace Game
