/*
 * Shows the views of a tutorial step and turns raw pointer events into the callbacks the step
 * waits for. A dialog finds its scene children in CustomCreate, then BuildView takes the step's
 * arguments, mutes the dialog and subscribes to the receiver, so CustomCreate has to run first.
 * The fade and the speech bubble are driven further through SetFade and SetNextSpeech, while the
 * press, highlight and click dialogs get their callbacks in BuildView. Dialogs that point at
 * something create a hand widget, which follows its target from a coroutine.
 */
#include "Game/HardTutorials/Views/HardTutorialDialogs.h"

#include <glm/gtc/quaternion.hpp>

#include "AppSystems/Ui/UiManager.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Base/Exceptions.h"
#include "Game/GameCamera/CameraAreaSettings.h"
#include "Game/HardTutorials/Views/HardTutorialViewBuilder.h"
#include "Game/TutorialPointer/TutorialPointerController.h"
#include "Gui/EventSystem.h"
#include "Gui/Graphic.h"
#include "Physics/Physics.h"
#include "Scene/Camera.h"
#include "Scene/SceneFile.h"
#include "Tween/Tween.h"
#include "Ui/Helpers/UiRaycastHelper.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/TabsWithScrollController.h"

namespace Game {

namespace {

using platform::ui::PointerEventData;
using Definitions::HardTutorials::TutorialPressEventType;
namespace Parts = ::Ui::ScreenParts;

// Every tutorial dialog takes the whole screen through its receiver.
::Ui::InputReceiver* Receiver(platform::Transform& root) { return Parts::Find<::Ui::InputReceiver>(root, "InputReceiver"); }

// H picks the handler interface, so one helper forwards down, up, click and exit events. The
// reference is locked first, so a target destroyed between press and release gets nothing.
template <class H>
void Send(const platform::GameObjectRef& target, PointerEventData& e) {
    if (auto go = target.lock()) platform::ui::ExecuteEvents::ExecuteHierarchy<H>(go.get(), e);
}

} // namespace

// ---- hand pointer ----

void WidgetHardTutorialPointer::BuildView(platform::Transform* target, bool isUiRect) {
    _targetTransform = target;
    // The raw transform and the object reference are set and cleared together, since Follow passes
    // both on. A null target leaves the reference empty.
    _targetObject = target ? target->gameObject().Ref() : platform::GameObjectRef{};
    _isUiRect = isUiRect;
    // Places the hand at once instead of leaving it where the template has it until the coroutine
    // first runs.
    Follow();
    _processAggregator->RegisterCoroutine(CustomUpdate(), 1000);
}

void WidgetHardTutorialPointer::CustomUninit() {
    _targetTransform = nullptr;
    _targetObject.reset();
    WidgetGameBase::CustomUninit();
}

Core::Client::Routine WidgetHardTutorialPointer::CustomUpdate() {
    // The loop has no exit of its own; it runs for as long as the aggregator keeps the coroutine.
    while (true) {
        Follow();
        co_yield nullptr;
    }
}

void WidgetHardTutorialPointer::Follow() { PlacePointerOnTarget(transform(), _targetTransform, _targetObject, _isUiRect, _camerasHolder); }

// ---- fade ----

void DialogHardTutorialFade::CustomCreate() {
    DialogBase::CustomCreate();
    _imageFadeBgr = Parts::Find<platform::ui::Image>(transform(), "ImageFadeBgr");
}

void DialogHardTutorialFade::BuildView() {
    Mute = true;
    // Starts fully transparent whatever alpha the template image was saved with.
    SetFade(false, true, nullptr);
}

void DialogHardTutorialFade::SetFade(bool active, bool immediate, std::function<void()> onComplete) {
    if (!_imageFadeBgr) return;
    const float end = active ? _fadeValue : 0.0f;
    // Stops tweens bound to the image as well as those with this dialog as id, so an earlier fade
    // can't go on writing alpha against the new one.
    platform::tween::Tweens::Kill(_imageFadeBgr);
    platform::tween::Tweens::Kill(this);
    // The immediate path calls onComplete before SetFade returns, so the caller must have its
    // state ready by then.
    if (immediate) {
        glm::vec4 color = _imageFadeBgr->color();
        color.a = end;
        _imageFadeBgr->SetColor(color);
        if (onComplete) onComplete();
        return;
    }
    // With the default values, showing moves alpha to 0.72 in 0.3 s and hiding moves it to 0 in
    // 0.25 s.
    auto tween = platform::tween::DOFade(*_imageFadeBgr, end, active ? _fadeInDuration : _fadeOutDuration);
    tween->SetEase(active ? platform::tween::Ease::OutQuad : platform::tween::Ease::InQuad)->SetId(this);
    if (onComplete) tween->OnComplete(std::move(onComplete));
}

float DialogHardTutorialFade::Alpha() const { return _imageFadeBgr ? _imageFadeBgr->color().a : 0.0f; }

void DialogHardTutorialFade::CustomUninit() {
    // Tweens go before the base teardown, so none keeps animating the image of a closed dialog.
    platform::tween::Tweens::Kill(this);
    if (_imageFadeBgr) platform::tween::Tweens::Kill(_imageFadeBgr);
    DialogBase::CustomUninit();
}

// ---- speech bubble ----

DialogHardTutorialSpeech::DialogHardTutorialSpeech() = default;
// Defined here and not in the header, because the unique_ptr needs the full SpeechTyper type to
// delete it and the header only declares that class.
DialogHardTutorialSpeech::~DialogHardTutorialSpeech() = default;

void DialogHardTutorialSpeech::CustomCreate() {
    DialogBase::CustomCreate();
    _inputReceiver = Receiver(transform());
    _containerMain = Parts::Find<platform::ui::RectTransform>(transform(), "ContainerMain");
    _labelSpeech = Parts::Find<platform::ui::Text>(transform(), "ContainerMain/LabelSpeech");
    if (auto* icon = transform().Find("ContainerMain/ImageIconNext")) _imageIconNext = &icon->gameObject();
}

void DialogHardTutorialSpeech::BuildView() {
    Mute = true;
    if (_inputReceiver)
        _subscribeAggregator->ListenGameEvent(_inputReceiver->OnPointerClickEvent(), [this](PointerEventData& e) { HandleClick(e); });
    // The typer exists only from here on: SetNextSpeech called before BuildView would place the
    // bubble but type no text.
    _speechTyper = std::make_unique<::Ui::SpeechTyper>(_labelSpeech, _symbolsPerSecond);
}

void DialogHardTutorialSpeech::SetNextSpeech(const std::string& labelKey,
                                             Definitions::HardTutorials::Steps::TutorialSpeechPosition position,
                                             std::function<void()> onClick, bool showIconNext) {
    using Definitions::HardTutorials::Steps::TutorialSpeechPosition;
    // Each speech replaces the callback of the one before; an empty one makes clicks do nothing
    // beyond finishing the text.
    _onClick = std::move(onClick);
    if (_imageIconNext) _imageIconNext->SetActive(showIconNext && _showIconNext);
    if (_containerMain) {
        // Begins with the current pivot, so a position outside the three cases leaves it as it is.
        glm::vec2 pivot = _containerMain->pivot();
        if (position == TutorialSpeechPosition::Top) pivot = {0.0f, 1.0f};
        else if (position == TutorialSpeechPosition::Middle) pivot = {0.0f, 0.5f};
        else if (position == TutorialSpeechPosition::Bottom) pivot = {0.0f, 0.0f};
        _containerMain->SetPivot(pivot);
        // Pivot and both anchors share one point and the offset is zero, so that point of the
        // bubble sits on the same point of its parent. For Top, (0, 1) puts the top left corner of
        // the bubble in the top left corner of the parent.
        _containerMain->SetAnchors(pivot, pivot);
        _containerMain->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (_speechTyper) _speechTyper->SetNextSpeech(labelKey);
}

void DialogHardTutorialSpeech::HandleClick(PointerEventData&) {
    // A click that stops the typer is used up here, so the player sees the full text before
    // another click can reach _onClick.
    if (TryStopSpeechOnEmptyClick()) return;
    if (_onClick) _onClick();
}

bool DialogHardTutorialSpeech::TryStopSpeechOnEmptyClick() { return _speechTyper && _speechTyper->TryStopAndFinalize(); }

void DialogHardTutorialSpeech::CustomUninit() {
    // The typer is shut down before it is destroyed, and the callback is dropped so that nothing
    // it captured outlives the dialog's use.
    if (_speechTyper) _speechTyper->Uninit();
    _speechTyper.reset();
    _onClick = nullptr;
    DialogBase::CustomUninit();
}

// ---- press on one element ----

void DialogHardTutorialPressTargetRect::CustomCreate() {
    DialogBase::CustomCreate();
    _inputReceiver = Receiver(transform());
}

void DialogHardTutorialPressTargetRect::BuildView(platform::ui::RectTransform* targetRoot, TutorialPressEventType eventType,
                                                  int targetClicksCount, std::function<void()> onPress,
                                                  std::function<void()> onEmptyClick, float pointerRotationZ) {
    Mute = true;
    _targetRoot = targetRoot;
    _pressEventType = eventType;
    _targetClicksCount = targetClicksCount;
    _onPress = std::move(onPress);
    _onEmptyClick = std::move(onEmptyClick);
    // Progress starts from zero on every build, so counts from an earlier step can't carry over.
    _completed = false;
    _clicksCount = 0;
    _clickIsAvailable = false;
    // Without a target there is no hand, but the handlers below are still subscribed; no press can
    // then hit, so a press and release without a drag ends in _onEmptyClick.
    if (targetRoot) CreateHardTutorialPointer(*_viewBuilder, this, &transform(), &targetRoot->transform(), true, pointerRotationZ);
    if (!_inputReceiver) return;
    _subscribeAggregator->ListenGameEvent(_inputReceiver->OnPointerDownEvent(), [this](PointerEventData& e) { HandlePointerDown(e); });
    _subscribeAggregator->ListenGameEvent(_inputReceiver->OnPointerUpEvent(), [this](PointerEventData& e) { HandlePointerUp(e); });
    _subscribeAggregator->ListenGameEvent(_inputReceiver->OnPointerDragEvent(), [this](PointerEventData& e) { HandlePointerDrag(e); });
}

void DialogHardTutorialPressTargetRect::Count() {
    _currentRaycastTarget.reset();
    ++_clicksCount;
    // Only an exact match completes the step. With a target of 3, presses 1 and 2 return here and
    // the third sets _completed and calls _onPress; a target of 0 is never met, as the first check
    // already sees 1.
    if (_clicksCount != _targetClicksCount) return;
    // Set before the callback, so events that arrive while _onPress runs are ignored by the
    // handlers.
    _completed = true;
    if (_onPress) _onPress();
}

void DialogHardTutorialPressTargetRect::HandlePointerDown(PointerEventData& e) {
    if (_completed) return;
    // Forgets the last press first, so a press outside the target can't be released onto an old
    // hit.
    _currentRaycastTarget.reset();
    platform::GameObject* hit = nullptr;
    if (_targetRoot && ::Ui::UiRaycastHelper::TryRaycastOnTarget(e, _targetRoot->transform(), hit) && hit) {
        _currentRaycastTarget = hit->Ref();
        Send<platform::ui::IPointerDownHandler>(_currentRaycastTarget, e);
        if (_pressEventType == TutorialPressEventType::PointerDown) Count();
    }
    _clickIsAvailable = true;
}

void DialogHardTutorialPressTargetRect::HandlePointerDrag(PointerEventData& e) {
    if (_completed) return;
    platform::GameObject* hit = nullptr;
    // Once the pointer slides off the target, the element gets an exit event and is forgotten, so
    // letting go there neither clicks it nor counts.
    if (!_currentRaycastTarget.expired() &&
        !(_targetRoot && ::Ui::UiRaycastHelper::TryRaycastOnTarget(e, _targetRoot->transform(), hit))) {
        Send<platform::ui::IPointerExitHandler>(_currentRaycastTarget, e);
        _currentRaycastTarget.reset();
    }
    // Any drag, even one that stays on the target, rules out an empty click on release.
    _clickIsAvailable = false;
}

void DialogHardTutorialPressTargetRect::HandlePointerUp(PointerEventData& e) {
    if (_completed) return;
    if (!_currentRaycastTarget.expired()) {
        // Works on a copy, because a handler run by the first send may clear the field before the
        // second one.
        const auto target = _currentRaycastTarget;
        Send<platform::ui::IPointerUpHandler>(target, e);
        Send<platform::ui::IPointerClickHandler>(target, e);
        if (_pressEventType == TutorialPressEventType::Click) Count();
    }
    if (_clickIsAvailable && _onEmptyClick) _onEmptyClick();
}

void DialogHardTutorialPressTargetRect::CustomUninit() {
    _currentRaycastTarget.reset();
    _targetRoot = nullptr;
    _onPress = nullptr;
    _onEmptyClick = nullptr;
    DialogBase::CustomUninit();
}

// ---- highlight, tap anywhere ----

void DialogHardTutorialHighlightElement::CustomCreate() {
    DialogBase::CustomCreate();
    _inputReceiver = Receiver(transform());
}

void DialogHardTutorialHighlightElement::BuildView(platform::ui::RectTransform* target, bool showHand, float pointerRotationZ,
                                                   std::function<void()> onClick) {
    Mute = true;
    _onClick = std::move(onClick);
    if (_inputReceiver)
        _subscribeAggregator->ListenGameEvent(_inputReceiver->OnPointerClickEvent(), [this](PointerEventData&) {
            if (_onClick) _onClick();
        });
    // The hand needs both the flag and a target, while the click callback above works without
    // either.
    if (showHand && target) CreateHardTutorialPointer(*_viewBuilder, this, &transform(), &target->transform(), true, pointerRotationZ);
}

void DialogHardTutorialClickReceiver::CustomCreate() {
    DialogBase::CustomCreate();
    _inputReceiver = Receiver(transform());
}

void DialogHardTutorialClickReceiver::BuildView(TutorialPressEventType eventType, std::function<void()> onClick) {
    Mute = true;
    // Checked before the receiver, so a wrong event type throws even when the template has no
    // receiver.
    if (eventType != TutorialPressEventType::Click && eventType != TutorialPressEventType::PointerDown)
        throw platform::ArgumentOutOfRangeException("eventType (Actual value was " + std::to_string(static_cast<int>(eventType)) + ".)");
    if (!_inputReceiver) return;
    auto& event = eventType == TutorialPressEventType::Click ? _inputReceiver->OnPointerClickEvent() : _inputReceiver->OnPointerDownEvent();
    // The lambda owns the callback, so it lives as long as the subscription and the dialog needs
    // no field for it.
    _subscribeAggregator->ListenGameEvent(event, [onClick = std::move(onClick)](PointerEventData&) {
        if (onClick) onClick();
    });
}

// ---- tap on one world object ----

void DialogHardTutorialClickWorldSpaceInteractive::CustomCreate() {
    DialogBase::CustomCreate();
    _inputReceiver = Receiver(transform());
}

void DialogHardTutorialClickWorldSpaceInteractive::BuildView(IWorldSpaceInteractive* target, platform::Transform* pointerTarget,
                                                             std::function<void()> onPress, float pointerRotationZ) {
    Mute = true;
    _target = target;
    _onPress = std::move(onPress);
    _completed = false;
    // The false marks the target as a world object, not a UI rect.
    if (pointerTarget) CreateHardTutorialPointer(*_viewBuilder, this, &transform(), pointerTarget, false, pointerRotationZ);
    if (_inputReceiver)
        _subscribeAggregator->ListenGameEvent(_inputReceiver->OnPointerClickEvent(), [this](PointerEventData& e) { HandlePointerClick(e); });
}

void DialogHardTutorialClickWorldSpaceInteractive::HandlePointerClick(PointerEventData& e) {
    IWorldSpaceInteractive* interactive = nullptr;
    glm::vec3 point(0.0f);
    // _completed is tested first, so no ray is cast once the step is done.
    if (_completed || !TryCheckRaycastOnBattlefield(e, interactive, point)) return;
    // Set before the object is told, so a click raised from inside NotifyClicked can't complete
    // the step twice. The object reacts first and the tutorial moves on after it.
    _completed = true;
    interactive->NotifyClicked(point);
    if (_onPress) _onPress();
}

bool DialogHardTutorialClickWorldSpaceInteractive::TryCheckRaycastOnBattlefield(const PointerEventData& e,
                                                                                IWorldSpaceInteractive*& interactive,
                                                                                glm::vec3& point) const {
    interactive = nullptr;
    if (!_target || !_camerasHolder || !_camerasHolder->MainCamera()) return false;
    const platform::Ray ray = _camerasHolder->MainCamera()->ScreenPointToRay(glm::vec3(e.position, 0.0f));
    // Goes through all hits within 1000 units and not just the nearest, so a collider in front of
    // the target doesn't block the click.
    for (const auto& hit : platform::Physics::RaycastAll(ray, 1000.0f, platform::LayerMask::Everything, true)) {
        if (!hit.gameObject) continue;
        auto* found = hit.gameObject->GetComponent<IWorldSpaceInteractive>();
        // An object without the component gives null, which can't equal _target because a null
        // target has already returned above.
        if (found != _target) continue;
        interactive = found;
        point = hit.point;
        return true;
    }
    return false;
}

void RegisterHardTutorialViewComponents() {
    using platform::SceneComponents;
    // The strings equal the template keys that the Show and Create functions pass to the builder,
    // so a class and its key have to be renamed together.
    SceneComponents::Register<WidgetHardTutorialPointer>("WidgetHardTutorialPointer");
    SceneComponents::Register<DialogHardTutorialFade>("DialogHardTutorialFade");
    SceneComponents::Register<DialogHardTutorialSpeech>("DialogHardTutorialSpeech");
    SceneComponents::Register<DialogHardTutorialPressTargetRect>("DialogHardTutorialPressTargetRect");
    SceneComponents::Register<DialogHardTutorialHighlightElement>("DialogHardTutorialHighlightElement");
    SceneComponents::Register<DialogHardTutorialClickReceiver>("DialogHardTutorialClickReceiver");
    SceneComponents::Register<DialogHardTutorialClickWorldSpaceInteractive>("DialogHardTutorialClickWorldSpaceInteractive");
    SceneComponents::Register<DialogHardTutorialInputBlocker>("DialogHardTutorialInputBlocker");
}

} // namespace Game
