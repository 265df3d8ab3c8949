/*
 * Keeps one lobby dialog open at a time and tells listeners which lobby button it belongs to. Taps
 * in the world and presses in the interface end in the same handlers, which either update the
 * dialog already open or go through Replace. _currentDialog is the shared state: it decides
 * between toggling, switching and replacing, and it must be cleared as soon as its dialog closes,
 * because the type check dereferences it. World taps usually also scroll the camera to the tapped
 * object.
 */
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"

#include <typeinfo>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameCamera/CameraController.h"
#include "Game/GameCamera/WorldSpaceInteractive.h"
#include "Game/GameLevel/GameSceneInstaller.h"
#include "Game/GameView/Cleaning/CleaningPointsViewController.h"
#include "Game/GameView/Cleaning/CleaningViews.h"
#include "Game/GameView/Facilities/FacilityBuildingViews.h"
#include "Game/GameView/Facilities/FacilityBuildingsViewController.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Game/GameView/MiningPoints/MiningPointView.h"
#include "Game/GameView/MiningPoints/MiningPointsViewController.h"
#include "Ui/Cleaning/CleaningDialogs.h"
#include "Ui/Lobby/LobbyFeatureDialogs.h"
#include "Ui/Managers/ManagersDialogs.h"
#include "Ui/UpgradesTree/UpgradesTree.h"
#include "Ui/Shop/DialogShop.h"
#include "Ui/Lobby/LobbyViewBuilder.h"

namespace Game {

using AppSystems::LobbyMenuButtonType;

namespace {
// Turns a service the scope doesn't have into a null pointer. The result is a plain pointer that
// doesn't keep the service alive.
template <class T>
T* Find(const AppSystems::LifetimeScope& scope) {
    return scope.TryResolve<T>().get();
}
} // namespace

void LobbyDialogsController::Init() {
    const auto& scope = *AppSystems::DependencyScope::Game();
    // The aggregator is required, unlike the services below, and is used without a null test.
    _subscribeAggregator = scope.Resolve<AppSystems::GameSubscribeAggregator>();
    // Logic-only sessions have neither interface nor world: the entries then do nothing.
    _viewBuilder = Find<AppSystems::ViewBuilderManager>(scope);
    _gameSceneInstaller = Find<GameSceneInstaller>(scope);
    _miningPointsViewController = Find<MiningPointsViewController>(scope);
    _facilityBuildingsViewController = Find<FacilityBuildingsViewController>(scope);
    _cleaningPointsViewController = Find<CleaningPointsViewController>(scope);
    _cameraController = Find<CameraController>(scope);
    _gameScreensController = Find<GameScreensController>(scope);
    _upgradesLogic = Find<UpgradesLogicManager>(scope);
    _ranksLogic = Find<RanksLogicManager>(scope);
    _gameContext = Find<AppSystems::GameContext>(scope);

    if (_facilityBuildingsViewController) {
        // A tap on the building itself asks for a camera scroll (true); the lobby's craft button
        // goes through the same handler with false.
        _subscribeAggregator->ListenGameEvent(_facilityBuildingsViewController->OnCraftBuildingClicked,
                                              [this](std::string id) { HandleCraftClicked(id, true); });
        _subscribeAggregator->ListenGameEvent(_facilityBuildingsViewController->OnStockBuildingClicked,
                                              [this] { HandleStockClicked(true); });
        _subscribeAggregator->ListenGameEvent(_facilityBuildingsViewController->OnPassiveIncomeBuildingClicked, this,
                                              &LobbyDialogsController::HandlePassiveIncomeBuildingClicked);
    }
    if (_miningPointsViewController)
        _subscribeAggregator->ListenGameEvent(_miningPointsViewController->OnMiningPointClicked,
                                              [this](std::string id) { HandleMiningPointClicked(id); });
    if (_cleaningPointsViewController)
        _subscribeAggregator->ListenGameEvent(_cleaningPointsViewController->OnCleaningFactoryClicked, this,
                                              &LobbyDialogsController::HandleCleaningBotsHubClicked);
    // Dragging the view counts as a tap on empty ground, so it closes the open dialog.
    if (_cameraController)
        _subscribeAggregator->ListenGameEvent(_cameraController->InputListener().Drag(),
                                              [this](platform::ui::PointerEventData*) { HandleEmptyClick(); });
    if (_gameSceneInstaller && _gameSceneInstaller->MainPlaneInteractive())
        _gameSceneInstaller->MainPlaneInteractive()->Init([this] { HandleEmptyClick(); });
    if (_viewBuilder) {
        _subscribeAggregator->ListenGameEvent(_viewBuilder->OnDialogClosed, this, &LobbyDialogsController::HandleDialogClosed);
        // A layer close announces no dialog; the history hears it.
        Core::Client::Ui::LayersHistory* history = &_viewBuilder->Factory().History();
        // If the tracked dialog has gone from the history, it is handled like an ordinary close.
        // Should the close be announced as well, the second call finds _currentDialog already null
        // and returns, so listeners get None once.
        _subscribeAggregator->ListenGameEvent(history->OnRemoveHistory, [this, history] {
            if (_currentDialog && !history->GetHistoryElement(_currentDialog)) HandleDialogClosed(_currentDialog);
        });
    }
}

void LobbyDialogsController::Uninit() {
    // The dialog is forgotten, not closed, and no change is announced.
    _currentDialog = nullptr;
    if (_subscribeAggregator) _subscribeAggregator->ClearSubscriptions();
    // The plane's callback is not an aggregator subscription, so ClearSubscriptions doesn't remove
    // it. It captures this controller and has to be replaced with an empty function here.
    if (_gameSceneInstaller && _gameSceneInstaller->MainPlaneInteractive())
        _gameSceneInstaller->MainPlaneInteractive()->Init(std::function<void()>());
}

// True for an exact match of the dialog's run-time type; a class derived from C doesn't count. The
// static_casts in the click handlers depend on this check.
template <class C>
bool LobbyDialogsController::CheckCurrentDialogType() const {
    if (!_currentDialog) return false;
    const Ui::DialogBase& current = *_currentDialog;
    return typeid(current) == typeid(C);
}

void LobbyDialogsController::RemoveCurrentDialog() {
    if (!_currentDialog) return;
    // Cleared first: the close announces itself, and this is no other path's close.
    Ui::DialogBase* dialog = _currentDialog;
    _currentDialog = nullptr;
    _viewBuilder->CloseDialog(dialog);
}

// Swaps the tracked dialog. The old one closes silently, so going from stock to upgrades raises
// one event, Upgrades, with no None in between. The show function runs before this returns, which
// is why callers may capture their arguments by reference. With raise false the swap isn't
// announced at all.
template <class C, class Show>
void LobbyDialogsController::Replace(Show show, LobbyMenuButtonType changed, bool raise) {
    RemoveCurrentDialog();
    _currentDialog = show();
    if (raise) OnLobbyDialogChanged.Invoke(changed);
}

void LobbyDialogsController::HandleDialogClosed(Ui::DialogBase* dialog) {
    // Closes of dialogs this controller doesn't track are ignored. So are its own closes from
    // RemoveCurrentDialog, which has already cleared the pointer.
    if (!dialog || dialog != _currentDialog) return;
    _currentDialog = nullptr;
    OnLobbyDialogChanged.Invoke(LobbyMenuButtonType::None);
}

// None is raised even when nothing was open, so listeners must cope with receiving it repeatedly.
void LobbyDialogsController::HandleEmptyClick() {
    RemoveCurrentDialog();
    OnLobbyDialogChanged.Invoke(LobbyMenuButtonType::None);
}

void LobbyDialogsController::CloseAllDialogs() { HandleEmptyClick(); }

// Lobby buttons toggle: a second press closes the dialog. A tap on the building, through
// HandleStockClicked, leaves an open stock dialog as it is.
void LobbyDialogsController::ProcessStockClickLobby() {
    if (!_viewBuilder) return;
    if (CheckCurrentDialogType<Ui::DialogStock>()) return HandleEmptyClick();
    Replace<Ui::DialogStock>([this] { return Ui::ShowStock(*_viewBuilder); }, LobbyMenuButtonType::Stock, true);
}

void LobbyDialogsController::ProcessCraftClickLobby(const std::string& craftUnitId) {
    if (!_viewBuilder) return;
    // The unit isn't compared, so with materials open a call for products closes the dialog.
    // ProcessCraftClickCraftDialog is the entry that switches units instead.
    if (CheckCurrentDialogType<Ui::DialogCraft>()) return HandleEmptyClick();
    HandleCraftClicked(craftUnitId, false);
}

void LobbyDialogsController::ProcessUpgradesClickLobby() {
    if (!_viewBuilder) return;
    if (CheckCurrentDialogType<Ui::DialogUpgradesTree>()) return HandleEmptyClick();
    Replace<Ui::DialogUpgradesTree>([this] { return Ui::ShowUpgradesTree(*_viewBuilder); }, LobbyMenuButtonType::Upgrades, true);
}

void LobbyDialogsController::ProcessManagersClickLobby() {
    if (!_viewBuilder) return;
    if (CheckCurrentDialogType<Ui::DialogManagers>()) return HandleEmptyClick();
    Replace<Ui::DialogManagers>([this] { return Ui::ShowManagers(*_viewBuilder); }, LobbyMenuButtonType::Managers, true);
}

void LobbyDialogsController::ProcessShopClickLobby() {
    if (!_viewBuilder || !_ranksLogic || !_gameContext || !_gameContext->Defs) return;
    // Reaching the unlock rank is enough: with an unlock rank of 5, rank 4 returns here and rank 5
    // goes on.
    if (_ranksLogic->Data().Rank < _gameContext->Defs->Common->LobbyFeaturesUnlock.ShopUnlockRank) return;
    if (CheckCurrentDialogType<Ui::DialogShop>()) return HandleEmptyClick();
    const std::string layer(Core::Client::Ui::UiLayers::Dialog);
    // The top view of the dialog layer may be one this controller doesn't track, which Replace
    // would leave open beneath the shop. The cast gives null for an empty layer or another kind of
    // view, and nothing is closed then.
    if (auto* top = dynamic_cast<Ui::DialogBase*>(_viewBuilder->GetTopView(layer))) _viewBuilder->CloseDialog(top);
    Replace<Ui::DialogShop>([this] { return Ui::ShowShop(*_viewBuilder); }, LobbyMenuButtonType::Shop, true);
}

// Meant for a unit change without a camera move: an open craft dialog switches to the given unit,
// where the lobby entry would close it.
void LobbyDialogsController::ProcessCraftClickCraftDialog(const std::string& craftUnitId) { HandleCraftClicked(craftUnitId, false); }

void LobbyDialogsController::ProcessMiningPointClick(const std::string& miningPointId) { HandleMiningPointClicked(miningPointId); }

void LobbyDialogsController::ProcessPassiveIncomeClick() { HandlePassiveIncomeBuildingClicked(); }

void LobbyDialogsController::HandleStockClicked(bool scroll) {
    if (!_viewBuilder) return;
    if (!CheckCurrentDialogType<Ui::DialogStock>())
        Replace<Ui::DialogStock>([this] { return Ui::ShowStock(*_viewBuilder); }, LobbyMenuButtonType::Stock, true);
    // The scroll happens whether or not the dialog was already open, so tapping the building again
    // brings it back into focus.
    if (scroll && _facilityBuildingsViewController && _facilityBuildingsViewController->StockBuildingView())
        ScrollCameraTo(&_facilityBuildingsViewController->StockBuildingView()->transform());
}

void LobbyDialogsController::HandleCraftClicked(const std::string& craftUnitId, bool scroll) {
    // A locked unit changes nothing: the current dialog stays and the camera doesn't move.
    if (!_viewBuilder || !_upgradesLogic || !_upgradesLogic->CheckCraftUnitIsUnlocked(craftUnitId)) return;
    if (CheckCurrentDialogType<Ui::DialogCraft>())
        static_cast<Ui::DialogCraft*>(_currentDialog)->SwitchCraftUnit(craftUnitId);
    else
        Replace<Ui::DialogCraft>([this, &craftUnitId] { return Ui::ShowCraft(*_viewBuilder, craftUnitId); },
                                 LobbyMenuButtonType::Craft, true);
    if (!scroll || !_facilityBuildingsViewController) return;
    // An id that matches neither building leaves this null, and the camera stays where it is.
    const FacilityBuildingView* building = nullptr;
    if (craftUnitId == "CraftUnitMaterials") building = _facilityBuildingsViewController->CraftMaterialsBuildingView();
    else if (craftUnitId == "CraftUnitProducts") building = _facilityBuildingsViewController->CraftProductsBuildingView();
    if (building) ScrollCameraTo(&building->transform());
}

void LobbyDialogsController::HandleMiningPointClicked(const std::string& miningPointId) {
    if (!_viewBuilder) return;
    // An open upgrade dialog is given the new point in place, so moving from point to point
    // neither reopens it nor raises an event.
    if (CheckCurrentDialogType<Ui::DialogUpgradeMiningPoint>())
        static_cast<Ui::DialogUpgradeMiningPoint*>(_currentDialog)->SetData(miningPointId);
    else
        Replace<Ui::DialogUpgradeMiningPoint>(
            [this, &miningPointId] {
                // The dialog can call this back later with another point's id, which leads into
                // the branch above. It captures just the controller, because the local id
                // reference isn't valid after this call.
                return Ui::ShowUpgradeMiningPoint(*_viewBuilder, miningPointId,
                                                  [this](const std::string& id) { HandleMiningPointClicked(id); });
            },
            LobbyMenuButtonType::None, true);
    if (!_miningPointsViewController) return;
    // The first view with a matching id ends the search. An unknown id or a missing view leaves
    // the camera still, though the dialog has already been shown.
    for (const auto& [id, view] : _miningPointsViewController->MiningPointViews())
        if (id == miningPointId && view) return ScrollCameraTo(&view->transform());
}

void LobbyDialogsController::HandlePassiveIncomeBuildingClicked() {
    if (!_viewBuilder || !_upgradesLogic || !_upgradesLogic->CheckPassiveIncomeUnlocked()) return;
    // This dialog has no lobby button of its own, and opening it raises no change event.
    if (!CheckCurrentDialogType<Ui::DialogPassiveIncome>())
        Replace<Ui::DialogPassiveIncome>([this] { return Ui::ShowPassiveIncome(*_viewBuilder); }, LobbyMenuButtonType::None, false);
    if (_facilityBuildingsViewController && _facilityBuildingsViewController->PassiveIncomeBuildingView())
        ScrollCameraTo(&_facilityBuildingsViewController->PassiveIncomeBuildingView()->transform());
}

void LobbyDialogsController::HandleCleaningBotsHubClicked() {
    // The unlock test comes before anything is replaced, so a tap on a locked factory leaves the
    // current dialog open.
    if (!_viewBuilder || !_upgradesLogic || !_upgradesLogic->CheckCleaningFactoryUnlocked()) return;
    if (!CheckCurrentDialogType<Ui::DialogCleaningFactory>())
        Replace<Ui::DialogCleaningFactory>([this] { return Ui::ShowCleaningFactory(*_viewBuilder); }, LobbyMenuButtonType::None,
                                           false);
    if (_gameSceneInstaller && _gameSceneInstaller->CleaningFactoryView())
        ScrollCameraTo(&_gameSceneInstaller->CleaningFactoryView()->transform());
}

// Brings the target's world position to the screen point chosen by the screens controller, so the
// object isn't simply centred. The position is read once, at the call. If the camera, the screens
// controller or the target is missing, the dialog still opens and just the movement is left out.
void LobbyDialogsController::ScrollCameraTo(const platform::Transform* target) {
    if (!_cameraController || !_gameScreensController || !target) return;
    _cameraController->ScrollToNoZoomScreenPosition(target->position(), _gameScreensController->GetCameraTargetFocusScreenPosition(),
                                                    CameraScrollSeconds, nullptr, true);
}

} // namespace Game
