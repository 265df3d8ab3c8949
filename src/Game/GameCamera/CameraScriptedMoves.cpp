// The controller's scripted moves: scrolls, follows, immediate jumps and the positions
// remembered per camera area.
#include <algorithm>

#include "App/Time.h"
#include "Game/GameCamera/CameraController.h"
#include "Tween/Tween.h"

namespace Game {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
} // namespace

// Runs as a follow whose target never moves: the point is captured by value and the follow time is
// 0, so only the timed part of ProcessFollow takes place. The move cannot be interrupted by touch.
void CameraController::ScrollTo(const glm::vec3& targetInWorldSpace, float zoomValue, float duration,
                                Callback onComplete) {
    if (IsFixedOrMissing()) {
        // The camera may not move here; whoever waits for the move still goes on.
        if (onComplete) onComplete();
        return;
    }
    StopFollow();
    ResetInertia();
    BeginFollow({false, [targetInWorldSpace] { return targetInWorldSpace; }, zoomValue, duration, 0.0f,
                 std::move(onComplete)});
}

void CameraController::ScrollToNoZoom(const glm::vec3& targetInWorldSpace, float duration, Callback onComplete) {
    ScrollTo(targetInWorldSpace, GetZoomValue(), duration, std::move(onComplete));
}

void CameraController::ScrollToNoZoomScreenPosition(const glm::vec3& targetInWorldSpace, const glm::vec2& screenPosition,
                                                    float duration, Callback onComplete, bool softFollow) {
    if (IsFixedOrMissing()) {
        if (onComplete) onComplete();
        return;
    }
    StopFollow();
    ResetInertia();
    // Shifts the target so that it ends up under screenPosition instead of the default raycast
    // point. If the default point sees (0, 0, 0) and screenPosition sees (3, 0, 0), a target at
    // (10, 0, 0) becomes (7, 0, 0): with 7 under the default point, 10 lies under screenPosition.
    // The offset is measured once, before the move, which works because the zoom is kept.
    const glm::vec3 shifted = targetInWorldSpace + (GetRaycastPointPosition() - GetRaycastPointPosition(screenPosition));
    BeginFollow({softFollow, [shifted] { return shifted; }, GetZoomValue(), duration, 0.0f, std::move(onComplete)});
}

// The target function is called again on every step, first for zoomTime and then for followTime,
// so whatever it captures must stay valid until the move ends or is stopped.
void CameraController::StartFollow(TargetFunction getTargetPosition, float zoomValue, float zoomTime, float followTime,
                                   Callback onComplete) {
    BeginFollow({false, std::move(getTargetPosition), zoomValue, zoomTime, followTime, std::move(onComplete)});
}

// Differs from StartFollow only in letting a touch end the move; in that case onComplete is not
// called.
void CameraController::StartSoftFollow(TargetFunction getTargetPosition, float zoomValue, float zoomTime,
                                       float followTime, Callback onComplete) {
    BeginFollow({true, std::move(getTargetPosition), zoomValue, zoomTime, followTime, std::move(onComplete)});
}

// Common entry of all the coroutine moves. Without an aggregator or settings nothing can run, so
// the completion is called at once to keep waiting callers going.
void CameraController::BeginFollow(FollowArgs args) {
    if (!_processAggregator || !_currentSettings) {
        if (args.onComplete) args.onComplete();
        return;
    }
    // The previous move is replaced: it stops without its completion and without unlocking.
    if (auto running = std::exchange(_coroutineProcessorFollow, nullptr)) _processAggregator->UnregisterCoroutineProcessor(running);
    ResetInertia();
    // The arguments are moved into the coroutine, which takes them by value and so owns the target
    // function and the completion for as long as it runs.
    _coroutineProcessorFollow = _processAggregator->RegisterCoroutine(ProcessFollow(std::move(args)),
                                                                      Core::Client::CoroutineOrder::Default);
}

// Called by the coroutine itself as it ends, so it only drops the handle; unregistering is for
// StopFollow, which ends the move from outside.
void CameraController::FinishFollow() {
    _coroutineProcessorFollow.reset();
    IsInScrollToTransition = false;
    IsLocked = false;
}

// Moves in two parts: a blend from the starting placement along the scroll curve for zoomTime,
// then a chase of the target for followTime. The camera stays locked throughout, and an
// interrupted move unlocks it without calling onComplete.
Core::Client::Routine CameraController::ProcessFollow(FollowArgs args) {
    IsInScrollToTransition = IsLocked = true;
    bool canInterrupt = TouchCount() == 0;
    const bool orthographic = _currentSettings->IsOrthographic;
    const glm::vec3 startPosition = CurrentCameraPosition();
    const float startSize = _camera->orthographicSize();
    // The limits are sorted first because std::clamp needs its lower bound not to exceed the upper
    // one. With limits given as 12 and 5, a zoom of 20 still becomes 12.
    const float targetSize = std::clamp(args.zoomValue, std::min(_currentSettings->MinOrthographicSize, _currentSettings->MaxOrthographicSize),
                                        std::max(_currentSettings->MinOrthographicSize, _currentSettings->MaxOrthographicSize));
    // A touch already down when the move began interrupts only once it has been lifted.
    auto interrupted = [&] {
        if (!args.canBeInterrupted) return false;
        if (!canInterrupt) {
            if (TouchCount() == 0) canInterrupt = true;
            return false;
        }
        return TouchCount() > 0;
    };
    float t = 0.0f;
    // A zoomTime of 0 skips the loop, so the division below only happens with a positive duration.
    while (t < args.zoomTime) {
        if (interrupted()) {
            FinishFollow();
            co_return;
        }
        // With a zoomTime of 2 and t at 0.5 the curve is read at 0.25. Its result is clamped, so a
        // curve that overshoots cannot push the camera past the start or the goal.
        const float e = Clamp01(_scrollCurve.Evaluate(t / args.zoomTime));
        // The goal is worked out anew each step while the start stays fixed, so the blend bends
        // towards a target that moves.
        const glm::vec3 goal = PlacementFor(args.getTargetPosition(), args.zoomValue);
        const glm::vec3 position = glm::mix(startPosition, goal, e);
        SetCameraPosition(position);
        // The target position is kept equal to the real one, so no old difference remains when the
        // lock is released, and a position saved during the move is the one reached.
        _cameraTargetPos = position;
        if (orthographic) {
            const float size = startSize + (targetSize - startSize) * e;
            _camera->SetOrthographicSize(size);
            SetCameraTargetOrthographicSize(size);
        }
        t += platform::Time::deltaTime();
        co_yield nullptr;
    }
    float followTime = args.followTime;
    while (followTime > 0.0f) {
        if (interrupted()) {
            FinishFollow();
            co_return;
        }
        const glm::vec3 goal = PlacementFor(args.getTargetPosition(), args.zoomValue);
        // Covers a share of the remaining distance each frame: with a speed of 10 and a frame of
        // 0.02 seconds that is 0.2 of it. From 0.1 seconds on the share is clamped to 1, so a long
        // frame lands on the goal rather than beyond it.
        const glm::vec3 position =
            glm::mix(CurrentCameraPosition(), goal, Clamp01(_movementLerpSpeed * platform::Time::deltaTime()));
        SetCameraPosition(position);
        _cameraTargetPos = position;
        followTime -= platform::Time::deltaTime();
        co_yield nullptr;
    }
    // The handle and the lock are released before the completion runs, so a completion that starts
    // another move is not undone by this one ending.
    FinishFollow();
    if (args.onComplete) args.onComplete();
}

// Ends a running follow from outside: its onComplete is dropped, and the camera is unlocked even
// when no follow was running.
void CameraController::StopFollow() {
    if (auto running = std::exchange(_coroutineProcessorFollow, nullptr))
        if (_processAggregator) _processAggregator->UnregisterCoroutineProcessor(running);
    IsInScrollToTransition = false;
    IsLocked = false;
}

// Kills the tweens that ProcessTransitionToCurrent tags with this controller as their id; a tween
// added there without that id would not be stopped here.
void CameraController::StopScrollToMovement() {
    platform::tween::Tweens::Kill(this);
    IsInScrollToTransition = false;
    IsLocked = false;
}

void CameraController::ScrollToImmediate(const glm::vec3& targetInWorldSpace, float zoomValue) {
    StopFollow();
    ResetInertia();
    if (!_currentSettings) return;
    // Backs away from the target along the view: looking straight down at (0, 0, 0) with a zoom of
    // 10 gives (0, 10, 0) before the limits. For an orthographic camera the zoom is a size and not
    // a distance, so the result is replaced below.
    glm::vec3 target = ApplyLimits(targetInWorldSpace - ViewDirection() * zoomValue);
    if (_currentSettings->IsOrthographic) {
        const float size = std::clamp(zoomValue, std::min(_currentSettings->MinOrthographicSize, _currentSettings->MaxOrthographicSize),
                                      std::max(_currentSettings->MinOrthographicSize, _currentSettings->MaxOrthographicSize));
        SetCameraTargetOrthographicSize(size);
        _camera->SetOrthographicSize(size);
        target = PlacementFor(targetInWorldSpace, size);
    }
    _cameraTargetPos = target;
    SetCameraPosition(target);
}

void CameraController::ScrollToNoZoomImmediate(const glm::vec3& targetInWorldSpace) {
    // A follow still running would pull the camera away again on its next step.
    StopFollow();
    ResetInertia();
    const platform::Ray axis{CurrentCameraPosition(), ViewDirection()};
    // Solves for the distance d along the view at which the ray meets MovementPlane. From (0, 10,
    // 0) looking straight down on a plane with normal (0, 1, 0) and distance 0, that is -10 / -1 =
    // 10, and the camera is put 10 units back from the new target, keeping its distance. A view
    // parallel to the plane never meets it, so d is 0 instead of a division by zero.
    const float denom = glm::dot(axis.direction, MovementPlane.normal);
    const float d = denom != 0.0f ? (-glm::dot(axis.origin, MovementPlane.normal) - MovementPlane.distance) / denom : 0.0f;
    _cameraTargetPos = ApplyLimits(targetInWorldSpace - ViewDirection() * d);
    SetCameraPosition(_cameraTargetPos);
}

// With setPositionDirectly false only the target position and size are set, while rotation,
// projection, field of view and culling mask still change at once.
void CameraController::SetToCurrentSettingsImmediate(bool setPositionDirectly) {
    StopScrollToMovement();
    if (!_currentSettings) return;
    const CameraPositionData data = GetLastOrStartPosition();
    _cameraTargetPos = data.Position();
    SetCameraTargetOrthographicSize(data.OrthographicSize());
    if (setPositionDirectly) {
        SetCameraPosition(_cameraTargetPos);
        _camera->SetOrthographicSize(_cameraTargetOrthographicSize);
    }
    _camera->transform().SetRotation(_currentSettings->StartRotation);
    _camera->SetOrthographic(_currentSettings->IsOrthographic);
    // A field of view of 0 or less leaves the camera's present one in place.
    if (_currentSettings->FieldOfView > 0.0f) _camera->SetFieldOfView(_currentSettings->FieldOfView);
    _camera->SetCullingMask(GetTargetCullingLayerMask());
    IsLocked = false;
}

// Providers are matched by address, which a new object may reuse, so the entry counts only while
// its owner is alive. The returned pointer leads into _lastPositions and is invalid once that list
// changes.
const CameraController::LastPosition* CameraController::FindLastPosition(const CameraSettingsProvider* provider) const {
    for (const auto& entry : _lastPositions)
        if (entry.provider == provider) {
            auto owner = entry.owner.lock();
            if (owner && !owner->IsDestroyed()) return &entry;
        }
    return nullptr;
}

// Prefers the position remembered for the current provider, then the start values of the settings,
// and without settings the place where the camera is now.
CameraPositionData CameraController::GetLastOrStartPosition() const {
    if (const LastPosition* entry = FindLastPosition(_settingsProvider)) return entry->data;
    if (!_currentSettings) return CameraPositionData(CurrentCameraPosition(), _cameraTargetOrthographicSize);
    return CameraPositionData(_currentSettings->StartPosition, _currentSettings->StartOrthographicSize);
}

void CameraController::SaveCurrentLastPositionToCurrentProvider() {
    SaveLastPosition(_settingsProvider, _cameraTargetPos, _camera->orthographicSize());
}

void CameraController::SaveLastPosition(CameraSettingsProvider* cameraSettingsProvider, const glm::vec3& position,
                                        std::optional<float> orthographicSize) {
    if (!cameraSettingsProvider) return;
    // Dropping the old entry first keeps at most one per provider, so the lookup cannot find an
    // outdated position.
    ResetLastPositionToDefault(cameraSettingsProvider);
    // Entries of providers destroyed since go; their addresses may be reused.
    std::erase_if(_lastPositions, [](const LastPosition& e) {
        auto owner = e.owner.lock();
        return !owner || owner->IsDestroyed();
    });
    _lastPositions.push_back({cameraSettingsProvider, cameraSettingsProvider->gameObjectRef(),
                              CameraPositionData(position, orthographicSize.value_or(_cameraTargetOrthographicSize))});
}

// With the entry gone, GetLastOrStartPosition falls back to the start values. The pointer is only
// compared, never followed.
void CameraController::ResetLastPositionToDefault(CameraSettingsProvider* cameraSettingsProvider) {
    std::erase_if(_lastPositions, [cameraSettingsProvider](const LastPosition& e) { return e.provider == cameraSettingsProvider; });
}

void CameraController::ScrollToStartPosition() {
    if (_currentSettings) _cameraTargetPos = _currentSettings->StartPosition;
}

// Sets only the targets; the camera itself is not moved here, unlike in
// SetToCurrentSettingsImmediate.
void CameraController::ScrollToLastPosition() {
    const CameraPositionData data = GetLastOrStartPosition();
    _cameraTargetPos = data.Position();
    SetCameraTargetOrthographicSize(data.OrthographicSize());
}

// Lifts the camera 20 units, jumps it to 20 units above the new position and lowers it there, so
// it never travels across the scene between the two. Other tweens on the camera and its transform
// are killed first because they would compete for the same values.
Core::Client::Routine CameraController::ProcessTransitionToCurrent(Callback onStartTransitionOut) {
    namespace tw = platform::tween;
    if (!_settingsProvider || !_currentSettings || _currentSettings->IsFixedState) co_yield nullptr;
    if (!_currentSettings) co_return;
    const CameraPositionData data = GetLastOrStartPosition();
    _cameraTargetPos = data.Position();
    SetCameraTargetOrthographicSize(data.OrthographicSize());
    IsInScrollToTransition = IsLocked = true;
    _camera->SetCullingMask(GetTargetCullingLayerMask());
    tw::Tweens::Kill(_camera);
    tw::Tweens::Kill(&_camera->transform());
    // The callbacks hold these settings, so reassigning _currentSettings midway does not change
    // the rotation or projection being applied. _cameraTargetPos, in contrast, is read when the
    // lift has finished.
    const auto settings = _currentSettings;
    platform::Camera* camera = _camera;
    const glm::vec3 up(0.0f, 20.0f, 0.0f);
    tw::DOMove(camera->transform(), CurrentCameraPosition() + up, 1.0f)
        ->SetEase(tw::Ease::InOutQuad)
        ->SetId(this)
        ->OnComplete([this, camera, settings, up, onStartTransitionOut] {
            camera->transform().SetPosition(_cameraTargetPos + up);
            tw::DOMove(camera->transform(), _cameraTargetPos, 1.0f)
                ->SetEase(tw::Ease::InOutQuad)
                ->SetId(this)
                ->SetDelay(0.5f)
                ->OnStart([this, camera, settings, onStartTransitionOut] {
                    if (onStartTransitionOut) onStartTransitionOut();
                    camera->transform().SetRotation(settings->StartRotation);
                    camera->SetOrthographic(settings->IsOrthographic);
                    tw::DOFieldOfView(*camera, settings->FieldOfView, 2.0f)->SetEase(tw::Ease::InOutQuad)->SetId(this);
                    tw::DOOrthoSize(*camera, settings->StartOrthographicSize, 2.0f)->SetEase(tw::Ease::InOutQuad)->SetId(this);
                });
        });
    // Matches the tweens: 1 second up and 0.5 of delay, then 2 seconds of field of view and size,
    // which outlast the 1 second descent. A change to any of these durations must be carried over
    // here, or the lock opens too early or too late.
    co_yield Core::Client::CoroutineSystemWaitForSeconds(3.5);
    IsInScrollToTransition = false;
    IsLocked = false;
}

} // namespace Game
