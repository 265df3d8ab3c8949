#pragma once
// Keeps at most one lobby feature dialog open (CurrentDialog) and opens, switches or closes
// it on footer clicks, on taps on world objects, on taps on the ground and on camera drags,
// scrolling the camera to what was tapped. OnLobbyDialogChanged tells the footer which entry
// is open. A dialog closed by any other path (its close button, a layer close) stops being
// current at once, so the next tap opens it again and no later close reaches a pooled view
// that was shown again elsewhere.
#include <memory>
#include <string>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/Services/UiServices.h"
#include "Game/GameLevel/ILevelViewController.h"

namespace platform {
class Transform;
}
namespace AppSystems {
class ViewBuilderManager;
class GameContext;
} // namespace AppSystems
namespace Ui {
class DialogBase;
}

namespace Game {

class CameraController;
class CleaningPointsViewController;
class FacilityBuildingsViewController;
class GameSceneInstaller;
class GameScreensController;
class MiningPointsViewController;
class RanksLogicManager;
class UpgradesLogicManager;

class LobbyDialogsController : public ILevelViewController, public AppSystems::ILobbyDialogs {
public:
    static constexpr float CameraScrollSeconds = 1.0f;

    void Init() override;
    void Uninit() override;

    // Footer entries (no camera scroll).
    void ProcessStockClickLobby();
    void ProcessCraftClickLobby(const std::string& craftUnitId);
    void ProcessUpgradesClickLobby();
    void ProcessManagersClickLobby();
    void ProcessShopClickLobby();
    // The craft dialog's own tabs.
    void ProcessCraftClickCraftDialog(const std::string& craftUnitId);
    // The same as tapping that world object.
    void ProcessMiningPointClick(const std::string& miningPointId);
    void ProcessPassiveIncomeClick();
    // The same as a tap on the ground.
    void CloseAllDialogs();

    Ui::DialogBase* CurrentDialog() const { return _currentDialog; }

private:
    template <class C>
    bool CheckCurrentDialogType() const;
    void RemoveCurrentDialog();
    template <class C, class Show>
    void Replace(Show show, AppSystems::LobbyMenuButtonType changed, bool raise);
    void HandleEmptyClick();
    void HandleStockClicked(bool scroll);
    void HandleCraftClicked(const std::string& craftUnitId, bool scroll);
    void HandleMiningPointClicked(const std::string& miningPointId);
    void HandlePassiveIncomeBuildingClicked();
    void HandleCleaningBotsHubClicked();
    void HandleDialogClosed(Ui::DialogBase* dialog);
    void ScrollCameraTo(const platform::Transform* target);

    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscribeAggregator;
    AppSystems::ViewBuilderManager* _viewBuilder = nullptr;
    GameSceneInstaller* _gameSceneInstaller = nullptr;
    MiningPointsViewController* _miningPointsViewController = nullptr;
    FacilityBuildingsViewController* _facilityBuildingsViewController = nullptr;
    CleaningPointsViewController* _cleaningPointsViewController = nullptr;
    CameraController* _cameraController = nullptr;
    GameScreensController* _gameScreensController = nullptr;
    UpgradesLogicManager* _upgradesLogic = nullptr;
    RanksLogicManager* _ranksLogic = nullptr;
    AppSystems::GameContext* _gameContext = nullptr;
    Ui::DialogBase* _currentDialog = nullptr;
};

} // namespace Game
