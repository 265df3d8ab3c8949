/*
 * Turns touches and the mouse wheel into camera movement, and taps into clicks on world objects.
 * Pointer events only add to or remove from _eventDats; Step, resumed by the MoveCamera coroutine,
 * reads that list and moves the target position and target size, then brings the real camera a
 * fraction closer to them. Positions set by panning, flinging or zooming go through ApplyLimits,
 * which fits them to the current area. Init and Inject must come before OnEnable, which otherwise
 * does nothing, and Step stays idle until SetData has supplied settings and IsLocked is cleared.
 */
#include "Game/GameCamera/CameraController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "App/Time.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Ui/SmartMultitouchInputModule.h"
#include "AppSystems/Ui/UiManager.h"
#include "Render/ParticleRenderer.h"
#include "Scene/Layers.h"

namespace Game {

using platform::ui::PointerEventData;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The share of `value` between `from` and `to`; 0 for an empty span (a fixed range).
float Share(float value, float from, float to) {
    // Works for descending ranges too, since both differences change sign: 15 between 20 and 10
    // gives -5 / -10 = 0.5.
    const float span = to - from;
    if (!(std::fabs(span) > 0.0f)) return 0.0f;
    return Clamp01((value - from) / span);
}

// Signed distance along the ray to the plane; 0 when the ray runs parallel to it.
float SignedDistance(const platform::Plane& plane, const platform::Ray& ray) {
    // Negative when the plane lies behind the origin, which callers use to detect a miss. From
    // height 10 with direction.y = -0.5 and the plane y = 0, the result is -10 / -0.5 = 20.
    const float denom = glm::dot(ray.direction, plane.normal);
    if (std::fabs(denom) < 8.0f * std::numeric_limits<float>::min()) return 0.0f;
    return (-glm::dot(ray.origin, plane.normal) - plane.distance) / denom;
}

// Clamps `value` to centre +- half and reports by how much it lay beyond (signed).
void ClampToSpan(float& value, float centre, float half, float& beyond) {
    // `beyond` is written only when the value is outside, so the caller must zero it first. With
    // centre 0 and half 5, a value of 7 becomes 5 with beyond 2, and -8 becomes -5 with beyond -3.
    if (value > centre + half) {
        beyond = value - (centre + half);
        value = centre + half;
    } else if (value < centre - half) {
        beyond = value - (centre - half);
        value = centre - half;
    }
}

// `share` is a fraction of the remaining way, not a distance, and is not clamped here; a share
// above 1 would overshoot.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float share) { return from + (to - from) * share; }

} // namespace

const platform::Plane CameraController::MovementPlane(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f));

CameraController::CameraController()
    : _layerMaskWorldSpaceInteractive(platform::LayerMask::Bit(platform::Layers::Default) |
                                      platform::LayerMask::Bit(platform::Layers::Interactive)) {}

CameraController::~CameraController() = default;

void CameraController::OnDestroy() {
    OnDisable();
    auto& particles = platform::ParticleRenderer::Instance();
    // Cleared only if the renderer still points at this camera, so a camera set by someone else in
    // the meantime is kept.
    if (_camera && particles.worldCamera() == _camera) particles.SetWorldCamera(nullptr);
}

void CameraController::Init(platform::Camera* cam) {
    _camera = cam;
    // The world's effects face this camera and are drawn with it.
    if (cam) platform::ParticleRenderer::Instance().SetWorldCamera(cam);
    // Remembered as the mask to restore when rendering is switched back on, so the camera must
    // have its normal mask when Init runs.
    _defaultLayerMask = cam ? cam->cullingMask() : 0;
    _eventDats.clear();
    _lastPositions.clear();
    _cameraInputListener = std::make_unique<CameraInputListener>();
    IsLocked = true;
    _cameraInputListener->SetNoDragClickAllowed(false);
    _inited = true;
}

void CameraController::Inject() { AppSystems::DependencyScope::Inject(*this); }

void CameraController::OnEnable() {
    // A second call while enabled returns here, so handlers are not subscribed twice and only one
    // step coroutine runs.
    if (!_inited || _enabledController || !_processAggregator || !_subscribeAggregator) return;
    _enabledController = true;
    _cameraInputListener->Initialize();
    _subscribeAggregator->ListenGameEvent(_cameraInputListener->PointerDown(), this, &CameraController::HandlePointerDown);
    _subscribeAggregator->ListenGameEvent(_cameraInputListener->PointerUp(), this, &CameraController::HandlePointerUp);
    _subscribeAggregator->ListenGameEvent(_cameraInputListener->NoDragClick(), this, &CameraController::HandleNoDragClick);
    _moveRoutine = _processAggregator->RegisterCoroutine(MoveCamera(), Core::Client::CoroutineOrder::MoveCamera);
}

void CameraController::OnDisable() {
    // The flag is set only after OnEnable has checked the listener and both aggregators, so they
    // can be used below without null checks.
    if (!_enabledController) return;
    _enabledController = false;
    _cameraInputListener->Dispose();
    // The list holds borrowed pointers, and no pointer-up will arrive to remove them once the
    // subscriptions are gone.
    _eventDats.clear();
    _subscribeAggregator->ClearSubscriptions();
    _processAggregator->Uninit();
    _coroutineProcessorFollow.reset();
    _moveRoutine.reset();
}

void CameraController::SetData(CameraSettingsProvider* settingsProvider) {
    // Switches the area without moving the camera or its targets. A null provider also drops the
    // settings, which stops Step.
    _settingsProvider = settingsProvider;
    _currentSettings = settingsProvider ? settingsProvider->GetSettings() : nullptr;
}

glm::vec3 CameraController::CurrentCameraPosition() const { return _camera->transform().position(); }

platform::Transform& CameraController::CameraTransform() const { return _camera->transform(); }

void CameraController::SetCameraPosition(const glm::vec3& position) { _camera->transform().SetPosition(position); }

glm::vec3 CameraController::ViewDirection() const { return _camera->transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }

void CameraController::SetCameraTargetOrthographicSize(float value) {
    const float difference = value - _cameraTargetOrthographicSize;
    // Listeners run before the field is updated: they must use the argument, as
    // CameraTargetOrthographicSize() still returns the old size.
    if (difference != 0.0f && !std::isnan(difference)) OnCameraTargetSizeChanged.Invoke(value);
    _cameraTargetOrthographicSize = value;
}

void CameraController::SetInteractiveClickAllowed(bool allowed) {
    if (_cameraInputListener) _cameraInputListener->SetNoDragClickAllowed(allowed);
}

void CameraController::SetCameraRenderingEnabled(bool renderingEnabled) {
    // An empty culling mask hides everything while the camera can still be moved and used for
    // raycasts.
    _camera->SetCullingMask(renderingEnabled ? GetTargetCullingLayerMask() : 0u);
}

std::uint32_t CameraController::GetTargetCullingLayerMask() const {
    return _currentSettings && _currentSettings->OverrideLayerMask ? _currentSettings->LayerMask : _defaultLayerMask;
}

// The unit depends on the area: the orthographic size, or else the distance along the view axis to
// the ground. PlacementFor expects its zoomValue in the same unit.
float CameraController::GetZoomValue() const {
    if (_currentSettings && _currentSettings->IsOrthographic) return _camera->orthographicSize();
    const platform::Ray axis{CurrentCameraPosition(), ViewDirection()};
    return SignedDistance(MovementPlane, axis);
}

glm::vec3 CameraController::GetRaycastPointPosition() const {
    const platform::Ray axis{CurrentCameraPosition(), ViewDirection()};
    return axis.GetPoint(SignedDistance(MovementPlane, axis));
}

glm::vec3 CameraController::GetRaycastPointPosition(const glm::vec2& screenPosition) const {
    const platform::Ray ray = _camera->ScreenPointToRay(glm::vec3(screenPosition, 0.0f));
    return ray.GetPoint(SignedDistance(MovementPlane, ray));
}

float CameraController::GetZoomInterpolatedValue(float zoomFactor) const {
    if (!_currentSettings) return 0.0f;
    // With sizes from 4 to 10, a factor of 0.25 gives 4 + 0.25 * 6 = 5.5.
    return _currentSettings->MinOrthographicSize +
           Clamp01(zoomFactor) * (_currentSettings->MaxOrthographicSize - _currentSettings->MinOrthographicSize);
}

void CameraController::ResetInertia() {
    // Both must be cleared: while _isMoving is set, Step rebuilds the inertia from
    // _lastMovementDelta.
    _inertiaVector = glm::vec3(0.0f);
    _lastMovementDelta = glm::vec3(0.0f);
}

// ---- limits ----

CameraMovementRect CameraController::GetCurrentLimits(float positionY) const {
    // The result is in world position but without AreaRotation, so compare it only with points
    // already turned back, as ApplyLimits does. With the bottom at height 10 and size 40, and the
    // top at 30 and size 20, height 20 gives size 30; heights outside the range use the nearer
    // rectangle.
    if (!_currentSettings) return {};
    const CameraAreaSettings& a = *_currentSettings;
    const float s = Share(positionY - a.AreaZeroPoint.y, a.BottomRect.Center.y, a.TopRect.Center.y);
    return CameraMovementRect(glm::mix(a.BottomRect.Center, a.TopRect.Center, s) + a.AreaZeroPoint,
                              glm::mix(a.BottomRect.Size, a.TopRect.Size, s));
}

glm::vec3 CameraController::ApplyLimits(const glm::vec3& cameraPos) const {
    glm::vec3 ignored;
    return ApplyLimits(cameraPos, ignored);
}

glm::vec3 CameraController::ApplyLimits(const glm::vec3& cameraPos, glm::vec3& limitBreak) const {
    // Zeroed first because ClampToSpan leaves it alone inside the limits. Only x and z are
    // reported; a clamped height is not.
    limitBreak = glm::vec3(0.0f);
    if (!_currentSettings) return cameraPos;
    const CameraAreaSettings& a = *_currentSettings;
    const CameraMovementRect rect = GetCurrentLimits(cameraPos.y);
    // The rectangles turn about the area's zero point.
    const glm::quat turn = EulerRotation(a.AreaRotation);
    // Undoing the area's turn makes the rectangle axis-aligned, so x and z can be clamped
    // separately; the last line turns the result back.
    glm::vec3 p = a.AreaZeroPoint + glm::inverse(turn) * (cameraPos - a.AreaZeroPoint);
    // Heights are offsets from the zero point like the rectangles' centres.
    const float lowY = a.AreaZeroPoint.y + std::min(a.BottomRect.Center.y, a.TopRect.Center.y);
    const float highY = a.AreaZeroPoint.y + std::max(a.BottomRect.Center.y, a.TopRect.Center.y);
    p.y = std::clamp(p.y, lowY, highY);
    ClampToSpan(p.x, rect.Center.x, rect.Size.x / 2.0f, limitBreak.x);
    ClampToSpan(p.z, rect.Center.z, rect.Size.y / 2.0f, limitBreak.z);
    return a.AreaZeroPoint + turn * (p - a.AreaZeroPoint);
}

float CameraController::HeightForSize(float size) const {
    // Needs current settings. Ties height to size: with sizes 5 to 15 and heights 20 to 40, size
    // 10 gives height 30. A fixed size range gives the bottom height.
    const CameraAreaSettings& a = *_currentSettings;
    const float s = Share(size, a.MinOrthographicSize, a.MaxOrthographicSize);
    return a.AreaZeroPoint.y + a.BottomRect.Center.y + s * (a.TopRect.Center.y - a.BottomRect.Center.y);
}

glm::vec3 CameraController::PlacementFor(const glm::vec3& target, float zoomValue) const {
    // Backs away from the target along the view direction, so the target lies on the view axis
    // unless the limits shift the camera. In an orthographic area the distance follows from the
    // height: for height 10, a target at y = 0 and forward.y = -0.5, it is 10 / 0.5 = 20.
    const glm::vec3 forward = ViewDirection();
    if (!_currentSettings || !_currentSettings->IsOrthographic) return ApplyLimits(target - forward * zoomValue);
    const float h = HeightForSize(zoomValue);
    const float s = forward.y != 0.0f ? (h - target.y) / -forward.y : 0.0f;
    return ApplyLimits(target - forward * s);
}

// ---- touches ----

void CameraController::HandlePointerDown(PointerEventData* pointer) {
    // A changed set of fingers needs a new anchor; otherwise the next pan would measure from the
    // old finger position and the view would jump.
    _movePerformed = false;
    _zoomPerformed = false;
    if (pointer->pointerId > 1) return;
    if (std::find(_eventDats.begin(), _eventDats.end(), pointer) != _eventDats.end()) return;
    _eventDats.push_back(pointer);
}

void CameraController::HandlePointerUp(PointerEventData* pointer) {
    if (pointer->pointerId > 1) return;
    auto it = std::find(_eventDats.begin(), _eventDats.end(), pointer);
    if (it == _eventDats.end()) return;
    _eventDats.erase(it);
    OnTouchRemoved();
}

void CameraController::OnTouchRemoved() {
    if (_eventDats.size() == 1) {
        _lastTimeSecondPointerUp = platform::Time::time();
        // The anchor was the midpoint of the pinch, so the remaining finger has to set its own
        // before it pans.
        _movePerformed = false;
    } else if (_eventDats.empty()) {
        // Lifting the last finger just after a pinch gives no fling.
        if (platform::Time::time() - _lastTimeSecondPointerUp < 0.6) ResetInertia();
        _isMoving = false;
    }
}

Core::Client::Routine CameraController::MoveCamera() {
    while (true) {
        Step(platform::Time::deltaTime());
        co_yield nullptr;
    }
}

void CameraController::Step(float deltaTime) {
    // Touches are still recorded while the step is idle, because the pointer handlers do not check
    // these conditions.
    if (!_settingsProvider || !_currentSettings || IsLocked || _currentSettings->IsFixedState) return;
    const int uiTouches = AppSystems::SmartMultitouchInputModule::TouchCount();
    // Drops touches the input module no longer counts, newest first, with the same follow-up as a
    // normal lift.
    while (!_eventDats.empty() && uiTouches < static_cast<int>(_eventDats.size())) {
        _eventDats.pop_back();
        OnTouchRemoved();
    }
    if (_eventDats.size() == 2) {
        HandleZoom(*_eventDats[0], *_eventDats[1]);
    } else if (_eventDats.size() == 1) {
        HandleMove(_eventDats[0]->position);
    } else {
        PointerEventData *first = nullptr, *second = nullptr;
        if (_cameraInputListener->WheelPinch(first, second)) {
            // Each wheel step is a pinch of its own: zoom, and only anchor a pan.
            _movePerformed = _zoomPerformed = false;
            HandleZoom(*first, *second);
        }
    }
    // With speed 10 and a 0.02 s frame, each step covers 20% of the remaining way; the clamp stops
    // a long frame from overshooting.
    const float share = Clamp01(_movementLerpSpeed * deltaTime);
    if (_isMoving) {
        // Keeps the latest drag step as the fling, shortened to the limit: a length of 3 with
        // limit 1.5 is halved. A finger held still gives a zero delta and so no fling on release.
        const float length = glm::length(_lastMovementDelta);
        _inertiaVector = length > 0.0f ? glm::vec3(_lastMovementDelta.x, 0.0f, _lastMovementDelta.z) *
                                             Clamp01(_inertiaVelocityLimit / length)
                                       : glm::vec3(0.0f);
        SetCameraPosition(MoveTowards(CurrentCameraPosition(), _cameraTargetPos, share));
    } else {
        // The camera moves against the drag, hence the minus. Applying the limits here also pulls
        // the target back from any spring overshoot after release.
        _cameraTargetPos = ApplyLimits(_cameraTargetPos - _inertiaVector);
        SetCameraPosition(MoveTowards(CurrentCameraPosition(), _cameraTargetPos, share));
        _inertiaVector = MoveTowards(_inertiaVector, glm::vec3(0.0f), Clamp01(_inertiaFade * deltaTime));
    }
    if (_currentSettings->IsOrthographic)
        _camera->SetOrthographicSize(_camera->orthographicSize() +
                                     (_cameraTargetOrthographicSize - _camera->orthographicSize()) * share);
}

void CameraController::HandleMove(const glm::vec2& pointerPosition) {
    // Both screen points are projected through the camera as it stands now, so the camera's own
    // motion since the last step is not taken for finger motion.
    const platform::Ray current = _camera->ScreenPointToRay(glm::vec3(pointerPosition, 0.0f));
    const float currentDistance = SignedDistance(MovementPlane, current);
    // The finger points above the horizon; the old anchor stays until a ray hits the ground again.
    if (!(currentDistance > 0.0f)) return;
    const platform::Ray previous = _camera->ScreenPointToRay(_prevScreenPointOfRaycast);
    _lastMovementDelta = current.GetPoint(currentDistance) - previous.GetPoint(SignedDistance(MovementPlane, previous));
    _prevScreenPointOfRaycast = glm::vec3(pointerPosition, 0.0f);
    if (!_movePerformed) {
        _movePerformed = true;
        return;
    }
    _isMoving = true;
    glm::vec3 overshoot;
    _cameraTargetPos = ApplyLimits(_cameraTargetPos - _lastMovementDelta, overshoot);
    const float beyond = glm::length(overshoot);
    // Lets the target leave the limits by the overshoot, up to _springLength: with length 4, an
    // overshoot of 1 stays 1 and one of 6 becomes 4.
    if (_useSpring && beyond > 0.0f && _springLength > 0.0f)
        _cameraTargetPos += overshoot / beyond * _springLength * Clamp01(beyond / _springLength);
}

void CameraController::HandleZoom(const PointerEventData& pointer1, const PointerEventData& pointer2) {
    const glm::vec2 m = pointer1.position + (pointer2.position - pointer1.position) * 0.5f;
    if (!_zoomPerformed) _prevScreenPointOfRaycast = glm::vec3(m, 0.0f);
    const float current = glm::length(pointer2.position - pointer1.position);
    // Rebuilds the previous finger distance from the deltas. Spreading from 250 to 300 at speed
    // 0.04 gives a magnitude of 2 before the multiplier; positive zooms in.
    const float previous = glm::length((pointer2.position - pointer2.delta) - (pointer1.position - pointer1.delta));
    Zoom(_multitouchSpeed * (current - previous) * AppSystems::UiManager::MultitouchMultiplier());
    HandleMove(m);
}

void CameraController::Zoom(float magnitude) {
    const CameraAreaSettings& a = *_currentSettings;
    const glm::vec3 forward = ViewDirection();
    if (a.IsOrthographic) {
        const float size = std::clamp(_cameraTargetOrthographicSize - magnitude, std::min(a.MinOrthographicSize, a.MaxOrthographicSize),
                                      std::max(a.MinOrthographicSize, a.MaxOrthographicSize));
        SetCameraTargetOrthographicSize(size);
        if (forward.y == 0.0f) return;
        const glm::vec3 position = CurrentCameraPosition();
        const float h = HeightForSize(size);
        // Slides along the view line to the height that matches the size, so the ground point in
        // the screen centre stays there unless the limits interfere.
        _cameraTargetPos = ApplyLimits(position + forward / forward.y * (h - position.y));
        return;
    }
    const glm::vec3 step = forward * magnitude;
    if (step.y != 0.0f) {
        const glm::vec3 full = ApplyLimits(_cameraTargetPos + step);
        // Shortens the whole step when the height limit cuts it: from height 12 with step.y = -4
        // and a floor of 10, f is 0.5. Clamping the height alone would let x and z run on and
        // shift the view sideways.
        const float f = std::min(std::fabs((_cameraTargetPos.y - full.y) / step.y), 1.0f);
        _cameraTargetPos = ApplyLimits(_cameraTargetPos + step * f);
    }
    _zoomPerformed = true;
}

// ---- taps ----

void CameraController::HandleNoDragClick(PointerEventData* pointer) {
    // Exactly one finger must be down, so the click has to arrive before HandlePointerUp removes
    // the touch; taps during a pinch are ignored.
    if (TouchCount() != 1) return;
    glm::vec3 point(0.0f);
    if (IWorldSpaceInteractive* target = RaycastInteractive(*pointer, &point)) target->NotifyClicked(point);
}

IWorldSpaceInteractive* CameraController::RaycastInteractive(const PointerEventData& eventData, glm::vec3* hitPoint) {
    const platform::Ray ray = _camera->ScreenPointToRay(glm::vec3(eventData.position, 0.0f));
    platform::Physics::RaycastAll(ray, 1000.0f, _layerMaskWorldSpaceInteractive, true, _hits);
    // The first hit of the highest priority: equal priorities keep the ray's order.
    IWorldSpaceInteractive* best = nullptr;
    glm::vec3 bestPoint(0.0f);
    for (const auto& hit : _hits) {
        if (!hit.collider || !hit.gameObject) continue;
        auto* target = hit.gameObject->GetComponent<IWorldSpaceInteractive>();
        // Objects that refuse the tap do not block it; those further along the ray can still
        // receive it.
        if (!target || !target->AcceptsTap()) continue;
        if (!best || target->Priority() > best->Priority()) {
            best = target;
            bestPoint = hit.point;
        }
    }
    // The buffer is a member reused between taps; emptying it keeps no pointers to scene objects
    // that may be destroyed later.
    _hits.clear();
    if (best && hitPoint) *hitPoint = bestPoint;
    return best;
}

} // namespace Game
