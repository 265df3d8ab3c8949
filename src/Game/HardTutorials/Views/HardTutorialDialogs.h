/*
 * Declares the views that hold a tutorial step on screen until the player does what it asks.
 * CustomCreate finds the children, BuildView takes the arguments of the step, and results come
 * back through std::function callbacks. Targets are plain pointers that the dialogs don't own. The
 * press and world click dialogs also keep a completed flag, so that a finished step ignores
 * further input. The matching Show functions of the view builder pass their arguments in the order
 * of BuildView.
 */
#pragma once
// The dialogs a tutorial line puts on the "Tutorial" layer: the fade, the speech bubble, the
// dialogs that decide which input gets through while a step waits, the input blocker, and
// the hand pointer inside them. All are muted.
#include <functional>
#include <memory>
#include <string>

#include "Definitions/HardTutorials/HardTutorialsDef.h"
#include "Game/GameCamera/CameraAreaSettings.h"
#include "Game/GameCamera/IWorldSpaceInteractive.h"
#include "Ui/Base/WidgetGameBase.h"
#include "Ui/Components/UiComponents.h"

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

namespace Ui {
class SpeechTyper;
}

namespace Game {

// Places itself on the target once in BuildView and then again on each step of its coroutine, so
// it keeps up with targets that move.
class WidgetHardTutorialPointer : public ::Ui::WidgetGameBase {
public:
    void BuildView(platform::Transform* target, bool isUiRect);
    void CustomUninit() override;

private:
    Core::Client::Routine CustomUpdate();
    void Follow();

    platform::GameObjectRef _targetObject;
    platform::Transform* _targetTransform = nullptr;
    // Tells the placement code whether the target is a UI rect or a world object.
    bool _isUiRect = false;
    CamerasHolder* _camerasHolder = nullptr;
    DRAVOLT_VIEW_INJECT(::Ui::WidgetGameBase, _camerasHolder)
};

// SetFade can be called again at any time: it stops the running tween and heads for the new end
// value.
class DialogHardTutorialFade : public ::Ui::DialogBase {
public:
    void CustomCreate() override;
    void BuildView();
    void SetFade(bool active, bool immediate, std::function<void()> onComplete);
    void CustomUninit() override;
    float Alpha() const;

private:
    platform::ui::Image* _imageFadeBgr = nullptr;
    // Alpha of the full fade; fading out ends at 0.
    float _fadeValue = 0.72f;
    float _fadeInDuration = 0.3f;
    float _fadeOutDuration = 0.25f;
};

// One bubble serves many speeches: BuildView runs once, then each SetNextSpeech swaps the text,
// position and click callback.
class DialogHardTutorialSpeech : public ::Ui::DialogBase {
public:
    DialogHardTutorialSpeech();
    ~DialogHardTutorialSpeech() override;
    void CustomCreate() override;
    void BuildView();
    void SetNextSpeech(const std::string& labelKey, Definitions::HardTutorials::Steps::TutorialSpeechPosition position,
                       std::function<void()> onClick, bool showIconNext);
    // Returns true when the typer was stopped by this call, which tells the caller that the click
    // is spent. It is public, so a click caught elsewhere can finish the text too.
    bool TryStopSpeechOnEmptyClick();
    void CustomUninit() override;
    platform::ui::RectTransform* ContainerMain() const { return _containerMain; }
    platform::ui::Text* LabelSpeech() const { return _labelSpeech; }

private:
    void HandleClick(platform::ui::PointerEventData& e);

    ::Ui::InputReceiver* _inputReceiver = nullptr;
    platform::ui::RectTransform* _containerMain = nullptr;
    platform::ui::Text* _labelSpeech = nullptr;
    platform::GameObject* _imageIconNext = nullptr;
    float _symbolsPerSecond = 45.0f;
    // Combined with the argument of SetNextSpeech: the icon shows only if both are true.
    bool _showIconNext = true;
    std::function<void()> _onClick;
    std::unique_ptr<::Ui::SpeechTyper> _speechTyper;
};

// Counts presses on one element and forwards them to it; every other input stops here.
class DialogHardTutorialPressTargetRect : public ::Ui::DialogBase {
public:
    void CustomCreate() override;
    void BuildView(platform::ui::RectTransform* targetRoot, Definitions::HardTutorials::TutorialPressEventType eventType,
                   int targetClicksCount, std::function<void()> onPress, std::function<void()> onEmptyClick,
                   float pointerRotationZ);
    void CustomUninit() override;

private:
    void HandlePointerDown(platform::ui::PointerEventData& e);
    void HandlePointerUp(platform::ui::PointerEventData& e);
    void HandlePointerDrag(platform::ui::PointerEventData& e);
    void Count();

    ::Ui::InputReceiver* _inputReceiver = nullptr;
    platform::ui::RectTransform* _targetRoot = nullptr;
    Definitions::HardTutorials::TutorialPressEventType _pressEventType{};
    // Both are released in CustomUninit together with the target.
    std::function<void()> _onPress, _onEmptyClick;
    // The element hit by the current press. It is empty when the press missed, left the target or
    // has been counted.
    platform::GameObjectRef _currentRaycastTarget;
    // Set by a press and cleared by a drag; a release calls _onEmptyClick only while it is set.
    bool _clickIsAvailable = false;
    bool _completed = false;
    int _clicksCount = 0;
    // Has to be at least 1, as it is compared after the counter goes up.
    int _targetClicksCount = 1;
};

// A click anywhere counts, on the target or off it; the target only tells the hand where to point.
class DialogHardTutorialHighlightElement : public ::Ui::DialogBase {
public:
    void CustomCreate() override;
    void BuildView(platform::ui::RectTransform* target, bool showHand, float pointerRotationZ, std::function<void()> onClick);

private:
    ::Ui::InputReceiver* _inputReceiver = nullptr;
    std::function<void()> _onClick;
};

// Has no target or hand. BuildView accepts just Click and PointerDown and throws for other event
// types.
class DialogHardTutorialClickReceiver : public ::Ui::DialogBase {
public:
    void CustomCreate() override;
    void BuildView(Definitions::HardTutorials::TutorialPressEventType eventType, std::function<void()> onClick);

private:
    ::Ui::InputReceiver* _inputReceiver = nullptr;
};

// Completes on a click whose ray passes through the collider of one given object, and passes the
// hit point on to that object.
class DialogHardTutorialClickWorldSpaceInteractive : public ::Ui::DialogBase {
public:
    void CustomCreate() override;
    void BuildView(IWorldSpaceInteractive* target, platform::Transform* pointerTarget, std::function<void()> onPress,
                   float pointerRotationZ);
    // Changes nothing in the dialog. On false, interactive is null and point keeps the value the
    // caller gave it.
    bool TryCheckRaycastOnBattlefield(const platform::ui::PointerEventData& e, IWorldSpaceInteractive*& interactive,
                                      glm::vec3& point) const;
    // Lets the same dialog accept one more click after it has completed.
    void ResetCompleted() { _completed = false; }

private:
    void HandlePointerClick(platform::ui::PointerEventData& e);

    ::Ui::InputReceiver* _inputReceiver = nullptr;
    IWorldSpaceInteractive* _target = nullptr;
    std::function<void()> _onPress;
    bool _completed = false;
    CamerasHolder* _camerasHolder = nullptr;
    DRAVOLT_VIEW_INJECT(::Ui::DialogBase, _camerasHolder)
};

// Only swallows input.
class DialogHardTutorialInputBlocker : public ::Ui::DialogBase {
public:
    // Subscribes to nothing, so no callback ever leaves this dialog and whoever showed it has to
    // close it.
    void BuildView() { Mute = true; }
};

void RegisterHardTutorialViewComponents();

} // namespace Game
