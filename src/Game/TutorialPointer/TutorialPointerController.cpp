/*
 * Shows one hint pointer at a time and keeps it on a target that may move or be destroyed. Both
 * public show calls end in TryShow, which weighs the priority, closes the old widget and has the
 * view builder create a new one. The widget places itself once when built and again on each pass
 * of its coroutine. The raw target and widget pointers are each paired with an object reference,
 * which has to be tested for expiry before the pointer is used.
 */
#include "Game/TutorialPointer/TutorialPointerController.h"

#include "Game/GameLevel/OptionalServices.h"
#include <glm/gtc/quaternion.hpp>

#include "AppSystems/Ui/UiManager.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Game/GameCamera/CameraAreaSettings.h"
#include "Gui/RectTransform.h"
#include "Scene/SceneFile.h"

namespace Game {

void WidgetSoftTutorialPointer::BuildView(platform::Transform* target, bool targetIsRect) {
    _targetTransform = target;
    _targetObject = target ? target->gameObject().Ref() : platform::GameObjectRef{};
    _targetIsRect = targetIsRect;
    // Placed here as well, so the position does not wait for the coroutine's first run.
    Follow();
    _processAggregator->RegisterCoroutine(CustomUpdate(), 1000);
}

void WidgetSoftTutorialPointer::CustomUninit() {
    // Cleared before the base teardown: with a null target Follow returns early, so a late call
    // moves nothing.
    _targetTransform = nullptr;
    _targetObject.reset();
    WidgetGameBase::CustomUninit();
}

Core::Client::Routine WidgetSoftTutorialPointer::CustomUpdate() {
    while (true) {
        Follow();
        co_yield nullptr;
    }
}

void PlacePointerOnTarget(platform::Transform& pointer, const platform::Transform* target, const platform::GameObjectRef& targetObject,
                          bool targetIsRect, const CamerasHolder* camerasHolder) {
    // A raw pointer cannot show that its object was destroyed, so the reference is tested before
    // the target is read.
    if (!target || targetObject.expired()) return;
    if (targetIsRect) {
        if (auto* rect = platform::ui::RectTransform::Of(*target)) {
            glm::vec3 corners[4];
            rect->GetWorldCorners(corners);
            // Corners 0 and 2 are diagonal, so their mean is the centre: (0, 0) and (100, 40) give
            // (50, 20).
            pointer.SetPosition((corners[0] + corners[2]) * 0.5f);
        }
        return;
    }
    auto* own = platform::ui::RectTransform::Of(pointer);
    auto* parent = pointer.parent() ? platform::ui::RectTransform::Of(*pointer.parent()) : nullptr;
    if (!own || !parent || !camerasHolder || !camerasHolder->MainCamera()) return;
    own->SetAnchoredPosition(AppSystems::UiManager::WorldPointToCanvas(*camerasHolder->MainCamera(), target->position(), *parent));
}

void WidgetSoftTutorialPointer::Follow() { PlacePointerOnTarget(transform(), _targetTransform, _targetObject, _targetIsRect, _camerasHolder); }

TutorialPointerController::TutorialPointerController()
    : _viewBuilder(TryResolveInGame<AppSystems::ViewBuilderManager>().get()) {}

bool TutorialPointerController::TryShowTutorialPointer(TutorialPointerPriorityType priorityType, platform::ui::RectTransform* target,
                                                       platform::ui::RectTransform* parent, float rotationZ) {
    return TryShow(priorityType, target ? &target->transform() : nullptr, parent, true, rotationZ);
}

bool TutorialPointerController::TryShowTutorialPointerWorldSpaceTarget(TutorialPointerPriorityType priorityType,
                                                                       platform::Transform* target,
                                                                       platform::ui::RectTransform* parent, float rotationZ) {
    return TryShow(priorityType, target, parent, false, rotationZ);
}

bool TutorialPointerController::TryShow(TutorialPointerPriorityType priorityType, platform::Transform* target,
                                        platform::ui::RectTransform* parent, bool targetIsRect, float rotationZ) {
    const int priority = static_cast<int>(priorityType);
    // An equal priority passes: a soft hint (1) replaces another soft hint but is refused while
    // the quest assistant (2) holds the pointer.
    if (priority < _activePriority) return false;
    CloseActive();
    // The old pointer is closed by now, so a null target or parent at a sufficient priority leaves
    // no pointer and priority 0.
    if (!_viewBuilder || !target || !parent) {
        _activePriority = 0;
        return false;
    }
    _activeWidget = _viewBuilder->CreateWidget<WidgetSoftTutorialPointer>(nullptr, &parent->transform(), "WidgetSoftTutorialPointer",
                                                                          target, targetIsRect);
    _activeWidget->transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, rotationZ))));
    // Lets CloseActive notice that the widget was destroyed along with its parent.
    _activeObject = _activeWidget->gameObject().Ref();
    _activePriority = priority;
    return true;
}

void TutorialPointerController::HideTutorialPointer(TutorialPointerPriorityType priorityType) {
    if (static_cast<int>(priorityType) < _activePriority) return;
    CloseActive();
    _activePriority = 0;
}

void TutorialPointerController::CloseActive() {
    // A pointer whose parent went with its screen is already gone.
    if (_activeWidget && !_activeObject.expired() && _activeWidget->IsInited() && _viewBuilder) _viewBuilder->CloseWidget(_activeWidget);
    _activeWidget = nullptr;
    _activeObject.reset();
}

void RegisterTutorialPointerComponents() {
    // TryShow passes the same name to CreateWidget; change both together.
    platform::SceneComponents::Register<WidgetSoftTutorialPointer>("WidgetSoftTutorialPointer");
}

} // namespace Game
