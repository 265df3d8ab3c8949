#pragma once
// Stamps the time of leaving (pause and quit) and pays the time away on return: the
// dialog when the absence was long enough (it applies the income when built), at once
// and silently otherwise. While the dialog is open, pause, resume and further checks
// are ignored, so an absence is never paid twice. Nothing is paid on resume while the
// hard tutorial runs. The lobby calls the check once when it is built.
#include <memory>

#include "AppSystems/Services/TutorialServices.h"
#include "AppSystems/Services/UiServices.h"
#include "AppSystems/SystemState/ApplicationStateHandler.h"
#include "Game/Features/OfflineIncome/OfflineIncomeLogicManager.h"
#include "Game/GameLevel/ILevelViewController.h"

namespace Game {

class OfflineIncomeViewController : public ILevelViewController {
public:
    // The state handler, the tutorial and the views are taken when the scope has them.
    void Init() override;
    void Uninit() override;

    void CheckOfflineIncomeAndTryShowDialog();
    // The dialog that shows the time away is bound.
    bool CanShowDialog() const { return _views != nullptr; }
    // The dialog is open.
    bool IsLocked() const { return *_lock; }

private:
    void HandleApplicationPause(bool paused);
    void HandleApplicationQuit();

    // Shared with the dialog's close callback, which may outlive this controller.
    std::shared_ptr<bool> _lock = std::make_shared<bool>(false);
    std::shared_ptr<AppSystems::ApplicationStateHandler> _stateHandler;
    std::weak_ptr<platform::GameObject> _stateHandlerObject;
    std::shared_ptr<AppSystems::IHardTutorialService> _hardTutorial;
    std::shared_ptr<AppSystems::IViewBuilderService> _views;
    OfflineIncomeLogicManager* _offlineIncome = nullptr;
};

} // namespace Game
