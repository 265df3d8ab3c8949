/*
 * Plays each camera script as its own coroutine: wait out the delay, settle on a function that
 * yields the target's position, then hand it to the camera controller with the zoom and follow
 * times. Init has to come before StartFollow, because injection supplies the aggregator that runs
 * the coroutines.
 */
#include "Game/GameCamera/CameraSoftFollowController.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Game/GameCamera/CameraController.h"

namespace Game {

void CameraSoftFollowController::Init() { AppSystems::DependencyScope::Inject(*this); }

void CameraSoftFollowController::StartFollow(const Definitions::Camera::CameraZoomAndFollowProcessDef& zoomAndFollowProcessDef) {
    _processAggregator->RegisterCoroutine(ProcessFollow(zoomAndFollowProcessDef), Core::Client::CoroutineOrder::Default);
}

// The definition is taken by value: the coroutine reads it after suspensions, when the caller's
// reference may no longer be valid.
Core::Client::Routine CameraSoftFollowController::ProcessFollow(Definitions::Camera::CameraZoomAndFollowProcessDef def) {
    if (def.StartDelay > 0.0f) co_yield Core::Client::CoroutineSystemWaitForSeconds(def.StartDelay);
    CameraController::TargetFunction target;
    if (def.UsePosition) {
        const glm::vec3 point(def.Position.X, def.Position.Y, def.Position.Z);
        target = [point] { return point; };
    } else {
        platform::Transform* bound = nullptr;
        while (!(bound = _hardTutorialAggregator->TryResolveId<platform::Transform*>(def.TargetId))) co_yield nullptr;
        // The object is read anew every frame; once it is gone the last place stays.
        platform::GameObjectRef owner = bound->gameObject().Ref();
        glm::vec3 last = bound->position();
        // The owner reference is checked before the raw transform pointer is touched, since the
        // pointer alone cannot tell that its object is gone. The lambda is mutable because it
        // updates its own copy of the last position.
        target = [owner, bound, last]() mutable {
            auto alive = owner.lock();
            if (alive && !alive->IsDestroyed()) last = bound->position();
            return last;
        };
    }
    if (def.PreventInterruption)
        _cameraController->StartFollow(target, def.ZoomValue, def.ZoomTime, def.FollowTime);
    else
        _cameraController->StartSoftFollow(target, def.ZoomValue, def.ZoomTime, def.FollowTime);
    // Keeps the coroutine running for the length of the move, although the camera controller
    // already has all it needs.
    co_yield Core::Client::CoroutineSystemWaitForSeconds(def.ZoomTime + def.FollowTime);
}

} // namespace Game
