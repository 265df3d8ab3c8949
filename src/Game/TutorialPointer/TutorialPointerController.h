#pragma once
// The one pointer the soft tutorial and the quest assistant share. At most one is alive; a
// show of an equal or higher priority replaces it, a hide works only at a priority at least
// as high as the shown one.
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Game/GameCamera/CameraAreaSettings.h"
#include "Ui/Base/WidgetGameBase.h"

namespace AppSystems {
class ViewBuilderManager;
}

namespace Game {

enum class TutorialPointerPriorityType { SoftTutorial = 1, QuestAssistant = 2 };

// Puts a pointer on its target: a UI rect's centre, or a world point seen through the main
// camera in the pointer's parent. A target gone leaves the pointer where it was.
void PlacePointerOnTarget(platform::Transform& pointer, const platform::Transform* target, const platform::GameObjectRef& targetObject,
                          bool targetIsRect, const CamerasHolder* camerasHolder);

// Follows a UI rect's centre, or a world object through the main camera, every frame after
// the camera has moved.
class WidgetSoftTutorialPointer : public ::Ui::WidgetGameBase {
public:
    void BuildView(platform::Transform* target, bool targetIsRect);
    void CustomUninit() override;
    void Follow();

private:
    Core::Client::Routine CustomUpdate();

    platform::Transform* _targetTransform = nullptr;
    platform::GameObjectRef _targetObject;
    bool _targetIsRect = false;
    CamerasHolder* _camerasHolder = nullptr;
    DRAVOLT_VIEW_INJECT(::Ui::WidgetGameBase, _camerasHolder)
};

class TutorialPointerController {
public:
    // Takes the view builder of the current scope, when there is one.
    TutorialPointerController();

    bool TryShowTutorialPointer(TutorialPointerPriorityType priorityType, platform::ui::RectTransform* target,
                                platform::ui::RectTransform* parent, float rotationZ);
    bool TryShowTutorialPointerWorldSpaceTarget(TutorialPointerPriorityType priorityType, platform::Transform* target,
                                                platform::ui::RectTransform* parent, float rotationZ);
    void HideTutorialPointer(TutorialPointerPriorityType priorityType);

    // 0 when no pointer is shown.
    int ActivePriority() const { return _activePriority; }
    WidgetSoftTutorialPointer* ActiveWidget() const { return _activeWidget; }

private:
    bool TryShow(TutorialPointerPriorityType priorityType, platform::Transform* target, platform::ui::RectTransform* parent,
                 bool targetIsRect, float rotationZ);
    void CloseActive();

    AppSystems::ViewBuilderManager* _viewBuilder = nullptr;
    WidgetSoftTutorialPointer* _activeWidget = nullptr;
    platform::GameObjectRef _activeObject;
    int _activePriority = 0;
};

void RegisterTutorialPointerComponents();

} // namespace Game
