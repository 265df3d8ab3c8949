#pragma once
// The one game camera of the world, a component on the world camera's object. One
// finger pans over the ground plane y = 0 (the ground point under the finger stays under
// it), two fingers pinch to zoom, a release keeps a fling going, and the camera stays in
// the current camera area, whose allowed rectangle follows the camera height. Manual and
// scripted moves share one target position that the camera approaches every frame.
// Scripted moves (scroll to, follow, immediate jumps, remembered positions per area) run
// as one follow routine at a time at order 0; the manual step runs at order 500.
// Drag-free taps go to the tap target of highest priority under the finger.
//   controller->Init(camera); controller->Inject(); controller->OnEnable();
//   controller->SetData(provider); controller->SetToCurrentSettingsImmediate(true);
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/Services/WorldViewServices.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Game/GameCamera/CameraAreaSettings.h"
#include "Game/GameCamera/CameraInputListener.h"
#include "Game/GameCamera/CameraScrollCurve.h"
#include "Game/GameCamera/CameraSettingsProvider.h"
#include "Game/GameCamera/IWorldSpaceInteractive.h"
#include "Physics/Physics.h"
#include "Scene/Camera.h"

namespace Game {

class CameraController : public platform::Component, public AppSystems::ICameraService {
public:
    using TargetFunction = std::function<glm::vec3()>;
    using Callback = std::function<void()>;

    CameraController();
    ~CameraController() override;

    // Scene settings (the level's camera block replaces them through ApplySceneSettings).
    float _inertiaFade = 5.0f;
    float _inertiaVelocityLimit = 1.5f;
    bool _useSpring = true;
    float _springLength = 4.0f;
    float _movementLerpSpeed = 10.0f;
    float _multitouchSpeed = 0.04f;
    std::uint32_t _layerMaskWorldSpaceInteractive;
    CameraScrollCurve _scrollCurve;

    // The ground plane every ground point lies on.
    static const platform::Plane MovementPlane;

    Core::Client::GameEvent<float> OnCameraTargetSizeChanged;

    void Init(platform::Camera* cam);
    void Inject();
    // Starts listening and the per-frame step (only after Init); OnDisable undoes it.
    void OnEnable();
    void OnDisable();
    bool IsEnabled() const { return _enabledController; }

    void SetData(CameraSettingsProvider* settingsProvider);
    const CameraAreaSettings* Settings() const { return _currentSettings.get(); }
    CameraSettingsProvider* SettingsProvider() const { return _settingsProvider; }
    glm::vec3 CurrentCameraPosition() const;
    platform::Transform& CameraTransform() const;
    platform::Camera* Camera() const { return _camera; }
    int TouchCount() const { return static_cast<int>(_eventDats.size()); }
    float CameraTargetOrthographicSize() const { return _cameraTargetOrthographicSize; }
    void SetCameraTargetOrthographicSize(float value);
    const glm::vec3& CameraTargetPosition() const { return _cameraTargetPos; }
    CameraInputListener& InputListener() { return *_cameraInputListener; }

    void SetInteractiveClickAllowed(bool allowed) override;
    void SetCameraRenderingEnabled(bool renderingEnabled);
    std::uint32_t GetTargetCullingLayerMask() const;
    float GetZoomValue() const;
    glm::vec3 GetRaycastPointPosition() const;
    glm::vec3 GetRaycastPointPosition(const glm::vec2& screenPosition) const;
    float GetZoomInterpolatedValue(float zoomFactor) const;
    void ResetInertia();
    glm::vec3 ApplyLimits(const glm::vec3& cameraPos, glm::vec3& limitBreak) const;
    glm::vec3 ApplyLimits(const glm::vec3& cameraPos) const;
    CameraMovementRect GetCurrentLimits(float positionY) const;

    bool IsInScrollToTransition = false;
    bool IsLocked = false;

    // Scripted moves. In a fixed-state area (or without one) the animated scrolls do not
    // move, yet onComplete still runs, so whoever waits on it goes on.
    void ScrollTo(const glm::vec3& targetInWorldSpace, float zoomValue, float duration, Callback onComplete = nullptr);
    void ScrollToNoZoom(const glm::vec3& targetInWorldSpace, float duration, Callback onComplete = nullptr);
    void ScrollToNoZoomScreenPosition(const glm::vec3& targetInWorldSpace, const glm::vec2& screenPosition,
                                      float duration, Callback onComplete = nullptr, bool softFollow = false);
    void StartFollow(TargetFunction getTargetPosition, float zoomValue, float zoomTime, float followTime,
                     Callback onComplete = nullptr);
    void StartSoftFollow(TargetFunction getTargetPosition, float zoomValue, float zoomTime, float followTime,
                         Callback onComplete = nullptr);
    bool IsFollowing() const { return _coroutineProcessorFollow != nullptr; }
    void StopFollow();
    void StopScrollToMovement();
    void ScrollToImmediate(const glm::vec3& targetInWorldSpace, float zoomValue);
    // Stops a running follow first, so the jump is not undone by it on the next frame.
    void ScrollToNoZoomImmediate(const glm::vec3& targetInWorldSpace);
    void SetToCurrentSettingsImmediate(bool setPositionDirectly) override;
    CameraPositionData GetLastOrStartPosition() const;
    void SaveCurrentLastPositionToCurrentProvider();
    void SaveLastPosition(CameraSettingsProvider* cameraSettingsProvider, const glm::vec3& position,
                          std::optional<float> orthographicSize = std::nullopt);
    void ResetLastPositionToDefault(CameraSettingsProvider* cameraSettingsProvider);
    void ScrollToStartPosition();
    void ScrollToLastPosition();
    Core::Client::Routine ProcessTransitionToCurrent(Callback onStartTransitionOut);

    // Taps.
    void HandleNoDragClick(platform::ui::PointerEventData* pointer);
    IWorldSpaceInteractive* RaycastInteractive(const platform::ui::PointerEventData& eventData,
                                               glm::vec3* hitPoint = nullptr);

    // Where the camera stands for a target point and a zoom value in the current area.
    glm::vec3 PlacementFor(const glm::vec3& target, float zoomValue) const;

protected:
    void OnDestroy() override;

private:
    struct FollowArgs {
        bool canBeInterrupted = false;
        TargetFunction getTargetPosition;
        float zoomValue = 0.0f, zoomTime = 0.0f, followTime = 0.0f;
        Callback onComplete;
    };

    void HandlePointerDown(platform::ui::PointerEventData* pointer);
    void HandlePointerUp(platform::ui::PointerEventData* pointer);
    void OnTouchRemoved();
    Core::Client::Routine MoveCamera();
    void Step(float deltaTime);
    void HandleMove(const glm::vec2& pointerPosition);
    void HandleZoom(const platform::ui::PointerEventData& pointer1, const platform::ui::PointerEventData& pointer2);
    void Zoom(float magnitude);
    void BeginFollow(FollowArgs args);
    Core::Client::Routine ProcessFollow(FollowArgs args);
    // Ends the follow state from inside its own routine.
    void FinishFollow();
    bool IsFixedOrMissing() const { return !_currentSettings || _currentSettings->IsFixedState; }
    float HeightForSize(float size) const;
    glm::vec3 ViewDirection() const;
    void SetCameraPosition(const glm::vec3& position);

    struct LastPosition {
        const CameraSettingsProvider* provider = nullptr;
        platform::GameObjectRef owner;
        CameraPositionData data;
    };
    const LastPosition* FindLastPosition(const CameraSettingsProvider* provider) const;

    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscribeAggregator;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    DRAVOLT_INJECT(_subscribeAggregator, _processAggregator)

    CameraSettingsProvider* _settingsProvider = nullptr;
    std::shared_ptr<CameraAreaSettings> _currentSettings;
    std::vector<platform::ui::PointerEventData*> _eventDats;
    std::vector<LastPosition> _lastPositions;
    Core::Client::CoroutineProcessorPtr _coroutineProcessorFollow;
    Core::Client::CoroutineProcessorPtr _moveRoutine;
    platform::Camera* _camera = nullptr;
    glm::vec3 _prevScreenPointOfRaycast{0.0f};
    glm::vec3 _inertiaVector{0.0f};
    glm::vec3 _lastMovementDelta{0.0f};
    glm::vec3 _cameraTargetPos{0.0f};
    std::uint32_t _defaultLayerMask = 0;
    float _cameraTargetOrthographicSize = 0.0f;
    bool _movePerformed = false;
    bool _zoomPerformed = false;
    bool _isMoving = false;
    double _lastTimeSecondPointerUp = -1000.0;
    bool _inited = false;
    bool _enabledController = false;
    std::unique_ptr<CameraInputListener> _cameraInputListener;
    std::vector<platform::RaycastHit> _hits;
};

} // namespace Game
