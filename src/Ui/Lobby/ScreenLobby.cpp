/*
 * Fills the lobby with widgets placed over world objects, offers the offline income dialog and
 * watches for a moment to start the tutorial. CustomCreate finds the rects in the template and
 * InjectViewFields the controllers, and BuildView relies on both. Any of these may be absent, so
 * each step checks what it needs and otherwise does nothing. After the build, an event can still
 * add the passive income bar, and a coroutine keeps looking for room for the tutorial groups.
 */
#include "Ui/Lobby/ScreenLobby.h"

#include "AppSystems/Services/TutorialServices.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/OfflineIncome/OfflineIncomeViewController.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/GameView/Cleaning/CleaningPointsViewController.h"
#include "Game/GameView/Facilities/FacilityBuildingViews.h"
#include "Game/GameView/MiningPoints/MiningPointsViewController.h"
#include "Ui/OnScene/OnSceneViewBuilder.h"

namespace Ui {

namespace {
// A path that is not in the template gives null instead of failing, so the users of these rects
// must check them.
platform::ui::RectTransform* RectAt(const platform::Transform& root, const char* path) {
    platform::Transform* child = root.Find(path);
    return child ? platform::ui::RectTransform::Of(*child) : nullptr;
}
} // namespace

void ScreenLobby::CustomCreate() {
    _containerOnSceneWidgets = RectAt(transform(), "ContainerOnSceneWidgets");
    _pivotTutorialPointer = RectAt(transform(), "PivotTutorialPointer");
    _pivotCameraTargetFocus = RectAt(transform(), "PivotCameraTargetFocus");
}

void ScreenLobby::InjectViewFields(const AppSystems::LifetimeScope& scope) {
    ScreenBase::InjectViewFields(scope);
    // The world's controllers exist only with a level in the scene.
    _offlineIncomeViewController = scope.TryResolve<Game::OfflineIncomeViewController>().get();
    _miningPointsViewController = scope.TryResolve<Game::MiningPointsViewController>().get();
    _miningPointsLogicManager = scope.TryResolve<Game::MiningPointsLogicManager>().get();
    _passiveIncomeLogicManager = scope.TryResolve<Game::PassiveIncomeLogicManager>().get();
    _cleaningPointsViewController = scope.TryResolve<Game::CleaningPointsViewController>().get();
    // Held as a shared pointer, unlike the ones above, so the service stays alive for the tutorial
    // coroutine, which uses it across many frames.
    _hardTutorialController = scope.TryResolve<AppSystems::IHardTutorialService>();
}

void ScreenLobby::BuildView() {
    CreateOnSceneWidgets();
    // The offline income waits in the profile for its dialog: paid silently here, the time
    // away would vanish unseen.
    if (_offlineIncomeViewController && _offlineIncomeViewController->CanShowDialog())
        _offlineIncomeViewController->CheckOfflineIncomeAndTryShowDialog();
    // The bar has two ways in: CreateOnSceneWidgets makes it when the income is already unlocked,
    // and this event makes it when that happens later.
    if (_passiveIncomeLogicManager)
        _subscribeAggregator->ListenGameEvent(_passiveIncomeLogicManager->OnPassiveIncomeUnlocked, this, &ScreenLobby::CreatePassiveIncomeOnScene);
    // Started last, after the offline income dialog has had its turn, because the routine looks at
    // the open views before it starts a tutorial.
    _processAggregator->RegisterCoroutine(TryStartTutorialProcess(), 0);
}

void ScreenLobby::CreateOnSceneWidgets() {
    if (!_containerOnSceneWidgets) return;
    platform::Transform* container = &_containerOnSceneWidgets->transform();
    // Both are needed: one knows where a point stands, the other whether it is unlocked. The
    // widget map therefore holds only points that were still locked at this time.
    if (_miningPointsViewController && _miningPointsLogicManager) {
        for (const auto& [id, view] : _miningPointsViewController->MiningPointViews()) {
            if (_miningPointsLogicManager->CheckIsMiningPointUnlocked(id)) continue;
            WidgetsMiningPoints[id] = Ui::CreateMiningPointOnScene(*_viewBuilder, this, container, &view->transform(), id);
        }
    }
    if (_cleaningPointsViewController) {
        // A click on the marker is passed on to the world object's view. The lambda copies the
        // view pointer, since the loop variable is gone by then. The index is the map key, so two
        // views must not share one.
        for (Game::CleaningPointView* view : _cleaningPointsViewController->CleaningPointViews())
            WidgetsDirtyPoints[view->Index()] =
                Ui::CreateCleaningPointOnScene(*_viewBuilder, this, container, &view->transform(), [view] { view->OnClick(); }, view->Index());
    }
    if (_passiveIncomeLogicManager && _passiveIncomeLogicManager->CheckPassiveIncomeUnlocked()) CreatePassiveIncomeOnScene();
}

void ScreenLobby::CreatePassiveIncomeOnScene() {
    // The unlock event calls this directly, without the checks of CreateOnSceneWidgets, so they
    // are made again here.
    if (!_containerOnSceneWidgets || !_passiveIncomeLogicManager) return;
    const auto* building = _passiveIncomeLogicManager->PassiveIncomeBuildingView();
    if (!building) return;
    Ui::CreatePassiveIncomeOnScene(*_viewBuilder, this, &_containerOnSceneWidgets->transform(), &building->transform());
}

Core::Client::Routine ScreenLobby::TryStartTutorialProcess() {
    AppSystems::IHardTutorialService* tutorial = _hardTutorialController.get();
    if (!tutorial) co_return;
    // The routine ends here only when both groups are done. With one of them left it enters the
    // loop, which has no exit of its own and runs until the routine is stopped from outside.
    if (tutorial->IsTutorialLinesCompleted(TutorialGroupMain) && tutorial->IsTutorialLinesCompleted(TutorialGroupMainOnOverlay)) co_return;
    const std::string dialogLayer(Core::Client::Ui::UiLayers::Dialog);
    const std::string overScreenLayer(Core::Client::Ui::UiLayers::DialogOverScreen2);
    while (true) {
        // While a tutorial runs, the routine gives up its turn and looks again on the next one,
        // without the longer wait below.
        if (tutorial->InProgress()) {
            co_yield nullptr;
            continue;
        }
        // A view on the dialog layer holds back both groups. One on DialogOverScreen2 holds back
        // only the main group, so the overlay group can start while a feature dialog is open.
        if (!_viewBuilder->GetTopView(dialogLayer)) {
            tutorial->TryStartTutorial(TutorialGroupMainOnOverlay);
            // The layer is read after the overlay group has been tried, so a view opened by that
            // call counts as well.
            if (!_viewBuilder->GetTopView(overScreenLayer)) tutorial->TryStartTutorial(TutorialGroupMain);
        }
        co_yield Core::Client::CoroutineSystemWaitForSeconds(TutorialStartIntervalSeconds);
    }
}

void ScreenLobby::CustomUninit() {
    // The maps only point at the widgets: clearing them removes no widget, it just leaves no old
    // pointers behind.
    WidgetsMiningPoints.clear();
    WidgetsDirtyPoints.clear();
    ScreenBase::CustomUninit();
}

} // namespace Ui
