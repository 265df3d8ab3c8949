/*
 * Runs tutorial steps that take taps, highlight elements, show speech, close dialogs or move the
 * camera, each as a coroutine made for one run. Most steps with a target first yield to
 * WaitForTarget, which polls the registry until the target passes its Ready check or asks the
 * controller to skip the line and leaves the target null. Steps that wait for a tap share a flag
 * with their dialog's callback, yield every frame until it is set, then undo the fade and the lift
 * before closing the dialog. The two fade-selection steps instead leave elements lifted from one
 * step to a later one, through the swapper the controller holds. Skip does nothing in any of these
 * steps.
 */
#include "Game/HardTutorials/TutorialViewStepProcessors.h"

#include "Game/GameLevel/OptionalServices.h"
#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "App/Time.h"
#include "Core/Client/Ui/UiLayers.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/GameCamera/CameraController.h"
#include "Game/GameCamera/CameraSoftFollowController.h"
#include "Game/GameCamera/WorldSpaceInteractive.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Game/GameView/MiningPoints/MiningPointView.h"
#include "Game/GameView/MiningPoints/MiningPointsViewController.h"
#include "Game/HardTutorials/Utilities/HardTutorialProxySwapperManager.h"
#include "Game/HardTutorials/Views/HardTutorialDialogs.h"
#include "Game/HardTutorials/Views/HardTutorialViewBuilder.h"
#include "Gui/RectTransform.h"
#include "Log/Log.h"
#include "Tween/Tween.h"
#include "Ui/Base/WidgetGameBase.h"

namespace Game {

namespace {

using AppSystems::DependencyScope;
using Core::Client::Routine;
using HardTutorials::Utilities::HardTutorialUiRectProxySwapper;
using platform::ui::RectTransform;

platform::Logger& Logger() {
    static platform::Logger logger = platform::Log::ForContext("HardTutorialSteps");
    return logger;
}

// An empty routine for steps with nothing to wait for. A Process that returns it is a plain
// function, so its work happens at the call itself and not when the routine is first resumed.
Routine Done() { co_return; }

// Looked up anew on each call, so a caller has to test the result for null every time.
std::shared_ptr<AppSystems::HardTutorialAggregator> Aggregator() {
    return TryResolveInGame<AppSystems::HardTutorialAggregator>();
}

// The controller's own builder comes first and the one in the game scope is the fallback. The
// returned pointer owns nothing: the manager has to be kept alive by its scope while a step uses
// it. Null when neither gives one.
AppSystems::ViewBuilderManager* Builder(HardTutorialDialogController* dc) {
    if (dc && dc->ViewBuilder()) return dc->ViewBuilder();
    return TryResolveInGame<AppSystems::ViewBuilderManager>().get();
}

// The rectangle the element lies in reaches into the screen (its root canvas).
bool OnScreen(const RectTransform& rect) {
    // The walk goes to the very top and keeps the last rectangle it meets, so nested rectangles on
    // the way do not count as the screen. An element with no rectangle above it is compared with
    // itself.
    const RectTransform* root = &rect;
    for (platform::Transform* t = rect.transform().parent(); t; t = t->parent())
        if (auto* r = RectTransform::Of(*t)) root = r;
    // Corner 0 serves as the lower end on both axes and corner 2 as the upper end.
    glm::vec3 a[4], b[4];
    rect.GetWorldCorners(a);
    root->GetWorldCorners(b);
    // A dialog waiting for its turn to grow sits at scale 0.
    if (a[2].x <= a[0].x || a[2].y <= a[0].y) return false;
    // Any overlap is enough, touching edges are not. With a root from x 0 to 100, an element from
    // 90 to 190 passes, while one from 100 to 200 fails because 100 < 100 is false.
    return a[2].x > b[0].x && a[0].x < b[2].x && a[2].y > b[0].y && a[0].y < b[2].y;
}

// Its dialogs have finished growing or sliding in (their tweens are over), so a lift takes
// the element's resting place and scale.
bool OwnersShown(const platform::Transform& t) {
    // The walk starts at the element itself and does not stop at the first dialog, so a dialog
    // nested in another waits for both.
    for (const platform::Transform* p = &t; p; p = p->parent()) {
        if (!p->gameObject().GetComponent<::Ui::DialogBase>()) continue;
        // A tween is looked up by the object it was started on, which can be the transform or its
        // rectangle, so both are asked.
        if (platform::tween::Tweens::IsTweening(p)) return false;
        if (auto* rect = RectTransform::Of(*p); rect && platform::tween::Tweens::IsTweening(rect)) return false;
    }
    // An element outside any dialog has nothing to wait for and passes.
    return true;
}

// The cheap tests run first and guard the rest: the null test has to precede each use of the
// pointer. An inactive element is not ready even when its rectangle lies on screen.
bool Ready(RectTransform* rect) {
    return rect && rect->gameObject().activeInHierarchy() && OnScreen(*rect) && OwnersShown(rect->transform());
}
// A camera move needs only a place: a mine not built yet has its view hidden where it will stand.
bool Ready(platform::Transform* t) { return t != nullptr; }
// For a target in the world being active is enough. Its place on screen is not tested.
bool Ready(IWorldSpaceInteractive* target) { return target && target->Transform().gameObject().activeInHierarchy(); }

// Asks the registry every frame until the target is ready. Past the time limit the step is
// logged and the line asked to skip the rest; `out` stays null then.
template <class T>
Routine WaitForTarget(HardTutorialDialogController* dc, std::string stepName, std::string id, T& out) {
    // The result goes into a variable of the calling coroutine, which must stay alive while this
    // one runs. The name and id are taken by value because a caller's temporaries may be gone
    // after the first yield.
    out = nullptr;
    double waited = 0.0;
    while (true) {
        if (auto aggregator = Aggregator()) {
            // The lookup is repeated each frame, so a view bound after the step began is still
            // found, and one that is bound but not ready gets tested again.
            T found = aggregator->TryResolveId<T>(id);
            if (Ready(found)) {
                out = found;
                co_return;
            }
        }
        // Tested after the lookup, so the target gets one last chance at the limit. With frames of
        // 0.5 s the lookups happen at 0, 0.5 and so on up to 10.0, which makes 21 before the step
        // gives up.
        if (waited >= TutorialTargets::TargetTimeoutSeconds) {
            Logger().Warning("Tutorial step {step}: target {id} not ready after {seconds} s; the rest of the line is skipped",
                             stepName, id, TutorialTargets::TargetTimeoutSeconds);
            // The routine still ends normally after this request, so the caller has to check the
            // target for null before going on.
            if (dc) dc->RequestLineSkip();
            co_return;
        }
        co_yield nullptr;
        // Unscaled time keeps the limit in real seconds even when the game is paused or slowed
        // down.
        waited += platform::Time::unscaledDeltaTime();
    }
}

// Picks one of four camera calls. A nonzero zoomTime scrolls over that time and zero jumps at
// once; useDistance decides whether the distance is applied or the zoom is left alone. For example
// zoomTime 0 with useDistance true gives ScrollToImmediate. It does not wait for the scroll to
// end, and without a camera it does nothing.
void MoveCamera(const glm::vec3& target, float zoomTime, bool useDistance, float distance) {
    auto camera = TryResolveInGame<CameraController>();
    if (!camera) return;
    if (zoomTime != 0.0f) {
        if (useDistance) camera->ScrollTo(target, distance, zoomTime);
        else camera->ScrollToNoZoom(target, zoomTime);
    } else if (useDistance) {
        camera->ScrollToImmediate(target, distance);
    } else {
        camera->ScrollToNoZoomImmediate(target);
    }
}

using Flag = std::shared_ptr<bool>;

} // namespace

// True when a line asking for this id has to hold back. The match is exact and case-sensitive.
bool TutorialTargets::IsToCome(std::string_view id) {
    for (const auto& [pending, view] : ToCome)
        if (pending == id) return true;
    return false;
}

// Has to agree with the ids the Process routines pass to WaitForTarget: a new step with a target
// needs its own branch here, or its id goes unreported. The step for the last opened mining point
// returns nothing, since its point is known only at run time.
std::vector<std::string> TutorialTargets::StepTargets(const Definitions::HardTutorials::Steps::TutorialStepBaseDef& step) {
    using namespace Definitions::HardTutorials::Steps;
    if (auto* s = dynamic_cast<const ClickButtonTutorialStepDef*>(&step)) return {s->ButtonId};
    if (auto* s = dynamic_cast<const HighlightElementTutorialStepDef*>(&step)) return {s->ElementId};
    if (auto* s = dynamic_cast<const ShowFadeHighlightSelectedTutorialStepDef*>(&step)) return s->Selected;
    if (auto* s = dynamic_cast<const WorldSpaceInteractiveClickTutorialStepDef*>(&step)) return {s->InteractiveId};
    if (auto* s = dynamic_cast<const CameraZoomToTransformTutorialStepDef*>(&step)) return {s->TargetTransformId};
    // A follow step aimed at a fixed position has no target, so it falls through to the empty
    // list.
    if (auto* s = dynamic_cast<const CameraZoomAndFollowTutorialStepDef*>(&step))
        if (!s->ZoomAndFollow.UsePosition) return {s->ZoomAndFollow.TargetId};
    return {};
}

// ---- press, highlight, tap ----

std::string ClickButtonTutorialStepProcessor::AnalyticsName() const { return "ClickButton_" + _stepDef.ButtonId; }
Routine ClickButtonTutorialStepProcessor::Skip() { return Done(); }
Routine ClickButtonTutorialStepProcessor::Process() {
    auto* dc = _dialogController;
    const auto& def = _stepDef;
    RectTransform* target = nullptr;
    // Nothing is shown before this returns. After a timeout the target is null and the step ends
    // below without opening a dialog.
    co_yield WaitForTarget(dc, AnalyticsName(), def.ButtonId, target);
    auto* builder = Builder(dc);
    if (!target || !builder) co_return;
    // The flag lives on the heap and the dialog's callback holds its own share. A tap that comes
    // after this coroutine is destroyed still writes to valid memory.
    Flag clicked = std::make_shared<bool>(false);
    ::Ui::DialogBase* dialog = ShowHardTutorialPressTargetRect(
        *builder, target, def.EventType, def.ClickCount, [clicked] { *clicked = true; },
        [dc] {
            if (dc) dc->TryStopSpeechOnEmptyClick();
        },
        def.PointerRotationZ);
    // Paired with CloseHeldDialog at the end. Without a controller the dialog is closed through
    // the builder instead.
    if (dc) dc->HoldDialog(dialog);
    // Lives in the coroutine's frame, so if the step is destroyed during the wait, the swapper's
    // destructor puts the element back.
    std::unique_ptr<HardTutorialUiRectProxySwapper> swapper;
    if (def.ShowFade && dc) {
        if (auto* fade = dc->ShowFade(false)) {
            // The button becomes a child of the fade, which draws it above the dimmed screen. With
            // no fade there is no lift and the button stays in place.
            swapper = std::make_unique<HardTutorialUiRectProxySwapper>(target, &fade->transform());
            swapper->SwapToNewParent();
        }
    }
    while (!*clicked) co_yield nullptr;
    // The button stays lifted until the fade has finished hiding, and only then returns to its
    // slot.
    if (def.ShowFade && dc) co_yield dc->HideFadeAndWaitForCompletion(def.FadeOutImmediate);
    if (swapper) swapper->SwapBack();
    if (dc) dc->CloseHeldDialog(dialog);
    else builder->CloseDialog(dialog);
}

std::string HighlightElementTutorialStepProcessor::AnalyticsName() const { return "Highlight_Ui_Element_" + _stepDef.ElementId; }
Routine HighlightElementTutorialStepProcessor::Skip() { return Done(); }
Routine HighlightElementTutorialStepProcessor::Process() {
    auto* dc = _dialogController;
    const auto& def = _stepDef;
    RectTransform* target = nullptr;
    co_yield WaitForTarget(dc, AnalyticsName(), def.ElementId, target);
    auto* builder = Builder(dc);
    if (!target || !builder) co_return;
    Flag clicked = std::make_shared<bool>(false);
    ::Ui::DialogBase* dialog = nullptr;
    // A tap is offered to the running speech first. When it stops the speech it is used up, and
    // the player has to tap again to end the step.
    auto* highlight = ShowHardTutorialHighlightElement(*builder, target, def.ShowPointer, def.PointerRotationZ, [dc, clicked] {
        if (dc && dc->TryStopSpeechOnEmptyClick()) return;
        *clicked = true;
    });
    dialog = highlight;
    if (dc) dc->HoldDialog(dialog);
    std::unique_ptr<HardTutorialUiRectProxySwapper> swapper;
    if (def.ShowFade && dc) {
        // The fade's pointer is not needed here, because the element is lifted into the highlight
        // dialog and not into the fade.
        dc->ShowFade(false);
        swapper = std::make_unique<HardTutorialUiRectProxySwapper>(target, &dialog->transform());
        swapper->SwapToNewParent();
    }
    // The least time the highlight stays up. Taps reported meanwhile are remembered: with a
    // duration of 2 s and a tap after 1 s, the step goes on at 2 s without asking for another.
    // When no tap is needed, the step ends after this time alone.
    co_yield Core::Client::CoroutineSystemWaitForSeconds(def.NoSkipDurationSec);
    while (def.NeedForTapToSkip && !*clicked) co_yield nullptr;
    if (def.ShowFade && dc) co_yield dc->HideFadeAndWaitForCompletion(false);
    // Must come before the dialog is closed: the element is still a child of the dialog and would
    // go away with it.
    if (swapper) swapper->SwapBack();
    if (dc) dc->CloseHeldDialog(dialog);
    else builder->CloseDialog(dialog);
}

std::string ShowFadeHighlightSelectedTutorialStepProcessor::AnalyticsName() const { return "ShowFadeHighlightSelected"; }
Routine ShowFadeHighlightSelectedTutorialStepProcessor::Skip() { return Done(); }
Routine ShowFadeHighlightSelectedTutorialStepProcessor::Process() {
    auto* dc = _dialogController;
    const auto& def = _stepDef;
    // All targets are gathered before the first is lifted, so a missing one ends the step with no
    // fade shown and nothing moved.
    std::vector<RectTransform*> targets;
    for (const auto& id : def.Selected) {
        RectTransform* target = nullptr;
        // The waits follow one another and each has its own limit, so three slow targets can take
        // close to 30 s in total.
        co_yield WaitForTarget(dc, AnalyticsName(), id, target);
        if (!target) co_return;
        targets.push_back(target);
    }
    if (!dc || targets.empty()) co_return;
    auto* fade = dc->ShowFade(def.FadeInImmediate);
    auto* swapper = dc->Swapper();
    if (!fade || !swapper) co_return;
    // The elements stay under the fade after this step ends, until the hiding step puts them back.
    // Their ids serve as keys and must not repeat in the list, since Swap throws on a key that is
    // already lifted.
    for (size_t i = 0; i < targets.size(); ++i) swapper->Swap(def.Selected[i], targets[i], &fade->transform());
}

std::string HideFadeHighlightSelectedTutorialStepProcessor::AnalyticsName() const { return "HideFadeHighlightSelected"; }
Routine HideFadeHighlightSelectedTutorialStepProcessor::Skip() { return Done(); }
Routine HideFadeHighlightSelectedTutorialStepProcessor::Process() {
    auto* dc = _dialogController;
    if (!dc) co_return;
    // The elements leave the fade before it starts to hide, because they are its children until
    // then. With nothing lifted this call does nothing.
    if (auto* swapper = dc->Swapper()) swapper->SwapBackAll();
    co_yield dc->HideFadeAndWaitForCompletion(_stepDef.FadeOutImmediate);
}

namespace {

// The tap wait shared by both world steps. A null target ends it at once, so a caller whose
// WaitForTarget timed out can pass the result on unchecked.
Routine ClickWorld(HardTutorialDialogController* dc, IWorldSpaceInteractive* target, float rotation) {
    auto* builder = Builder(dc);
    if (!target || !builder) co_return;
    Flag clicked = std::make_shared<bool>(false);
    ::Ui::DialogBase* dialog =
        ShowHardTutorialClickWorldSpaceInteractive(*builder, target, &target->Transform(), [clicked] { *clicked = true; }, rotation);
    if (dc) dc->HoldDialog(dialog);
    while (!*clicked) co_yield nullptr;
    if (dc) dc->CloseHeldDialog(dialog);
    else builder->CloseDialog(dialog);
}

} // namespace

std::string WorldSpaceInteractiveClickTutorialStepProcessor::AnalyticsName() const {
    return "ClickOnWorldSpaceInteractive_" + _stepDef.InteractiveId;
}
Routine WorldSpaceInteractiveClickTutorialStepProcessor::Skip() { return Done(); }
Routine WorldSpaceInteractiveClickTutorialStepProcessor::Process() {
    auto* dc = _dialogController;
    IWorldSpaceInteractive* target = nullptr;
    co_yield WaitForTarget(dc, AnalyticsName(), _stepDef.InteractiveId, target);
    co_yield ClickWorld(dc, target, _stepDef.PointerRotationZ);
}

std::string ClickOnLastOpenedMiningPointTutorialStepProcessor::AnalyticsName() const { return "ClickOnLastOpenedMiningPoint"; }
Routine ClickOnLastOpenedMiningPointTutorialStepProcessor::Skip() { return Done(); }
// Takes its target from the mining point views directly, without WaitForTarget: the view has to
// exist when the step runs.
Routine ClickOnLastOpenedMiningPointTutorialStepProcessor::Process() {
    auto* dc = _dialogController;
    const auto& def = _stepDef;
    auto logic = DependencyScope::Resolve<MiningPointsLogicManager>();
    auto views = DependencyScope::Resolve<MiningPointsViewController>();
    const std::string id = logic->GetLastOpenedMiningPointId();
    MiningPointView* view = nullptr;
    for (const auto& [pointId, pointView] : views->MiningPointViews())
        if (pointId == id) view = pointView;
    // A point without a view raises an exception here, where a step using WaitForTarget would have
    // asked for the line to be skipped.
    if (!view) throw platform::KeyNotFoundException("The given key '" + id + "' was not present in the dictionary.");
    // Calls the camera directly and not through MoveCamera, so a ZoomTime of 0 still goes to the
    // timed scroll calls and not to the immediate ones.
    if (auto camera = TryResolveInGame<CameraController>()) {
        if (def.UseDistanceToPoint) camera->ScrollTo(view->transform().position(), def.DistanceToPoint, def.ZoomTime);
        else camera->ScrollToNoZoom(view->transform().position(), def.ZoomTime);
    }
    // Lasts as long as the scroll, so the pointer appears once the camera should have arrived. The
    // wait is the same when there is no camera.
    co_yield Core::Client::CoroutineSystemWaitForSeconds(def.ZoomTime);
    co_yield ClickWorld(dc, view->WorldSpaceInteractive(), def.PointerRotationZ);
}

std::string WaitForEmptyClickTutorialStepProcessor::AnalyticsName() const { return "WaitForEmptyClick"; }
Routine WaitForEmptyClickTutorialStepProcessor::Skip() { return Done(); }
Routine WaitForEmptyClickTutorialStepProcessor::Process() {
    auto* dc = _dialogController;
    auto* builder = Builder(dc);
    if (!builder) co_return;
    // As in the highlight step, a tap that stops the speech does not set this flag, and the next
    // one does.
    Flag clicked = std::make_shared<bool>(false);
    ::Ui::DialogBase* dialog = ShowHardTutorialClickReceiver(*builder, _stepDef.EventType, [dc, clicked] {
        if (dc && dc->TryStopSpeechOnEmptyClick()) return;
        *clicked = true;
    });
    if (dc) dc->HoldDialog(dialog);
    while (!*clicked) co_yield nullptr;
    if (dc) dc->CloseHeldDialog(dialog);
    else builder->CloseDialog(dialog);
}

// ---- speech ----

std::string ShowTutorialSpeechStepProcessor::AnalyticsName() const { return "ShowTutorialSpeech_" + _stepDef.SpeechLabelKey; }
Routine ShowTutorialSpeechStepProcessor::Skip() { return Done(); }
Routine ShowTutorialSpeechStepProcessor::Process() {
    auto* dc = _dialogController;
    const auto& def = _stepDef;
    if (!dc) co_return;
    Flag clicked = std::make_shared<bool>(false);
    // The speech stays on screen when this step ends; the hiding step closes it.
    dc->ShowDialogSpeech([clicked] { *clicked = true; }, def.TutorialSpeechPosition, def.SpeechLabelKey, def.NeedToWaitForClick);
    // With no speech on screen nothing could set the flag, so the step ends here and does not wait
    // forever.
    if (!def.NeedToWaitForClick || !dc->Speech()) co_return;
    while (!*clicked) co_yield nullptr;
}

std::string HideTutorialSpeechStepProcessor::AnalyticsName() const { return "HideTutorialSpeech"; }
Routine HideTutorialSpeechStepProcessor::Skip() { return Done(); }
Routine HideTutorialSpeechStepProcessor::Process() {
    if (_dialogController) _dialogController->CloseDialogSpeech();
    return Done();
}

// The selection dialog of the booster is not there to hand taps to, so no blocker is shown:
// the player activates the booster through the game's own dialogs, and the watchdog ends
// the line when that does not happen.
std::string WaitForMiningPointStatsBoosterActivatedTutorialStepProcessor::AnalyticsName() const {
    return "WaitForMiningPointStatsBoosterActivated";
}
Routine WaitForMiningPointStatsBoosterActivatedTutorialStepProcessor::Skip() { return Done(); }
Routine WaitForMiningPointStatsBoosterActivatedTutorialStepProcessor::Process() {
    auto* dc = _dialogController;
    auto boosters = DependencyScope::Resolve<BoostersLogicManager>();
    // Read once at the start: opening another mining point during the wait does not change which
    // booster is watched.
    const std::string id = DependencyScope::Resolve<MiningPointsLogicManager>()->GetLastOpenedMiningPointId();
    double waited = 0.0;
    // A booster that is already active ends the step without a single yield. Otherwise it is asked
    // each frame under the same time limit as a missing target.
    while (!boosters->IsMiningPointStatsBoosterActive(id)) {
        if (waited >= TutorialTargets::TargetTimeoutSeconds) {
            Logger().Warning("Tutorial step {step}: the booster was not activated; the rest of the line is skipped", AnalyticsName());
            if (dc) dc->RequestLineSkip();
            co_return;
        }
        co_yield nullptr;
        waited += platform::Time::unscaledDeltaTime();
    }
}

// ---- dialogs ----

std::string CloseAllDialogsTutorialStepProcessor::AnalyticsName() const { return "CloseAllDialogs"; }
Routine CloseAllDialogsTutorialStepProcessor::Skip() { return Done(); }
Routine CloseAllDialogsTutorialStepProcessor::Process() {
    if (auto* builder = Builder(_dialogController)) builder->CloseAllDialogs();
    return Done();
}

std::string CloseTopDialogTutorialStepProcessor::AnalyticsName() const { return "CloseTopDialog"; }
Routine CloseTopDialogTutorialStepProcessor::Skip() { return Done(); }
Routine CloseTopDialogTutorialStepProcessor::Process() {
    auto* builder = Builder(_dialogController);
    if (!builder) return Done();
    ::Ui::WidgetGameBase* top = builder->GetTopView(std::string(Core::Client::Ui::UiLayers::Dialog));
    // The second layer is asked only when the first has no view. With a dialog in both, the one in
    // the Dialog layer closes and the other stays. A top view that is not a dialog is left alone.
    if (!top) top = builder->GetTopView(std::string(Core::Client::Ui::UiLayers::DialogOverScreen1));
    // Both layers empty: there is nothing to close.
    if (auto* dialog = dynamic_cast<::Ui::DialogBase*>(top)) builder->CloseDialog(dialog);
    return Done();
}

// Lobby navigation is a level view: taken when the step runs.
std::string CloseAllMainMenuDialogsTutorialStepProcessor::AnalyticsName() const { return "CloseAllMainMenuDialogs"; }
Routine CloseAllMainMenuDialogsTutorialStepProcessor::Skip() { return Done(); }
Routine CloseAllMainMenuDialogsTutorialStepProcessor::Process() {
    DependencyScope::Resolve<LobbyDialogsController>()->CloseAllDialogs();
    return Done();
}

std::string ShowMiningPointDialogTutorialStepProcessor::AnalyticsName() const {
    return "ShowMiningPointDialog_" + _stepDef.MiningPointId;
}
Routine ShowMiningPointDialogTutorialStepProcessor::Skip() { return Done(); }
Routine ShowMiningPointDialogTutorialStepProcessor::Process() {
    // Returns without waiting for the dialog to appear; a following step that needs something
    // inside it does that waiting through WaitForTarget.
    DependencyScope::Resolve<LobbyDialogsController>()->ProcessMiningPointClick(_stepDef.MiningPointId);
    return Done();
}

// ---- camera ----

std::string CameraZoomToTransformTutorialStepProcessor::AnalyticsName() const { return "ZoomToTransform"; }
Routine CameraZoomToTransformTutorialStepProcessor::Skip() { return Done(); }
Routine CameraZoomToTransformTutorialStepProcessor::Process() {
    const auto& def = _stepDef;
    platform::Transform* target = nullptr;
    co_yield WaitForTarget(_dialogController, AnalyticsName(), def.TargetTransformId, target);
    // The position is read once, so a target that moves later is not followed. The step ends while
    // a timed scroll is still running.
    if (target) MoveCamera(target->position(), def.ZoomTime, def.UseDistanceToPoint, def.DistanceToPoint);
}

std::string CameraZoomToWorldPositionTutorialStepProcessor::AnalyticsName() const { return "ZoomToWorldPosition"; }
Routine CameraZoomToWorldPositionTutorialStepProcessor::Skip() { return Done(); }
Routine CameraZoomToWorldPositionTutorialStepProcessor::Process() {
    const auto& p = _stepDef.WorldPosition;
    MoveCamera(glm::vec3(p.X, p.Y, p.Z), _stepDef.ZoomTime, _stepDef.UseDistanceToPoint, _stepDef.DistanceToPoint);
    return Done();
}

std::string CameraZoomAndFollowTutorialStepProcessor::AnalyticsName() const {
    return "StartZoomAndFollow_" + _stepDef.ZoomAndFollow.TargetId;
}
Routine CameraZoomAndFollowTutorialStepProcessor::Skip() { return Done(); }
Routine CameraZoomAndFollowTutorialStepProcessor::Process() {
    const auto& def = _stepDef;
    // The target id is handed over inside the definition without a wait for it, unlike the zoom
    // step above.
    if (auto follow = TryResolveInGame<CameraSoftFollowController>()) follow->StartFollow(def.ZoomAndFollow);
    // Waits by the clock and not on the controller, so the time passes even when nothing follows.
    // Without WaitForCompletion the line goes on while the camera is still following.
    if (def.WaitForCompletion) co_yield Core::Client::CoroutineSystemWaitForSeconds(def.ZoomAndFollow.FollowTime);
}

} // namespace Game
