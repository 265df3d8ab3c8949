/*
 * Keeps interface widgets over a point of the world as the camera or the target moves.
 * InitOnSceneBase stores the target, starts the follow coroutine and places the widget; the
 * coroutine then repeats PlaceAt each frame, which converts the world point to an anchored
 * position and adjusts the scale. The two derived bases differ in the target: a transform that may
 * move, or a fixed position.
 */
#include "Ui/OnScene/WidgetOnScene.h"

#include "AppSystems/Ui/UiManager.h"
#include "Gui/RectTransform.h"
#include "Scene/Camera.h"

namespace Ui {

void WidgetOnSceneBase::CustomUninit() {
    // Forgotten here so that StartFollowing in a later build doesn't try to unregister a coroutine
    // of this one.
    _follow = nullptr;
    WidgetGameBase::CustomUninit();
}

void WidgetOnSceneBase::StartFollowing() {
    // A repeated call replaces the running coroutine; otherwise two loops would place the same
    // widget.
    if (_follow) _processAggregator->UnregisterCoroutineProcessor(_follow);
    _follow = _processAggregator->RegisterCoroutine(FollowTarget(), Core::Client::CoroutineOrder::MoveUi);
}

void WidgetOnSceneBase::AdjustScale() {
    const platform::Camera* camera = _camerasHolder ? _camerasHolder->MainCamera() : nullptr;
    if (!camera || !camera->orthographic()) return;
    const float size = camera->orthographicSize();
    // At twice the reference size the world looks half as large, so s is 0.5 and the widget
    // shrinks with it. A constant scale gives 1, as does a size of zero or less, which avoids
    // dividing by zero.
    const float s = _constantScale || size <= 0.0f ? 1.0f : ReferenceOrthographicSize / size;
    const glm::vec3 scale(s * _scaleMultiplier);
    if (transform().localScale() != scale) transform().SetLocalScale(scale);
}

void WidgetOnSceneBase::PlaceAt(const glm::vec3& world) {
    const platform::Camera* camera = _camerasHolder ? _camerasHolder->MainCamera() : nullptr;
    auto* rect = platform::ui::RectTransform::Of(transform());
    const platform::Transform* parent = transform().parent();
    auto* parentRect = parent ? platform::ui::RectTransform::Of(*parent) : nullptr;
    if (!camera || !rect || !parentRect) return;
    // The projected point is relative to the parent's pivot; the anchored position to the
    // widget's anchor inside the parent.
    const glm::vec2 local = AppSystems::UiManager::WorldPointToCanvas(*camera, world, *parentRect);
    const platform::ui::Rect area = parentRect->rect();
    const glm::vec2 anchor = area.min() + area.size() * rect->anchorMin();
    // For a parent area from (-400, -300) sized 800 by 600 and anchorMin (0, 0), the anchor is
    // (-400, -300); a local point (100, 50) then gives (500, 350).
    const glm::vec2 anchored = local - anchor;
    if (rect->anchoredPosition() != anchored) rect->SetAnchoredPosition(anchored);
    AdjustScale();
}

// ---- WidgetOnSceneLockedOnTransformBase ----

void WidgetOnSceneLockedOnTransformBase::InitOnSceneBase(const platform::Transform* pivot) {
    _pivot = pivot;
    StartFollowing();
    // Places the widget right away, so it needn't wait at its template position for the
    // coroutine's first step.
    PlaceAt(WorldPoint());
}

void WidgetOnSceneLockedOnTransformBase::ChangePivot(const platform::Transform* pivot, const glm::vec3& offset) {
    // Only the target changes here; the follow coroutine moves the widget on its next step while
    // the object is active.
    _pivot = pivot;
    _offset = offset;
}

glm::vec3 WidgetOnSceneLockedOnTransformBase::WorldPoint() const { return (_pivot ? _pivot->position() : glm::vec3(0.0f)) + _offset; }

Core::Client::Routine WidgetOnSceneLockedOnTransformBase::FollowTarget() {
    while (true) {
        // A hidden widget skips the placing but the loop goes on, so following resumes by itself
        // once it is shown.
        if (gameObject().activeInHierarchy()) PlaceAt(WorldPoint());
        co_yield nullptr;
    }
}

// ---- WidgetOnSceneLockedOnPositionBase ----

void WidgetOnSceneLockedOnPositionBase::InitOnSceneBase(const glm::vec3& pivot) {
    // The position is held by value, so no scene object has to stay alive for it.
    _pivot = pivot;
    StartFollowing();
    PlaceAt(WorldPoint());
}

Core::Client::Routine WidgetOnSceneLockedOnPositionBase::FollowTarget() {
    while (true) {
        if (gameObject().activeInHierarchy()) PlaceAt(WorldPoint());
        co_yield nullptr;
    }
}

} // namespace Ui
