/*
 * Shows the saved cleaning state on scene objects: objects on a point are switched by its state,
 * and a robot is driven by a coroutine. Taps go out through the callbacks handed to Init, so these
 * views decide nothing about the cleaning themselves. Setup has to come before Init, which reads
 * the settings, and a robot needs Init before any other call because that is where its agent is
 * found. A move ends in ReachDestination, then in the caller's callback.
 */
#include "Game/GameView/Cleaning/CleaningViews.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "Animation/Animator.h"
#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "App/Time.h"
#include "Game/GameView/MiningPoints/WorldFigures.h"
#include "Navigation/NavMesh.h"
#include "Scene/Layers.h"

namespace Game {
namespace {

// Height is left out, so a robot on a slope is compared on the ground plane: (1, 5, 2) and (4, 0,
// 6) are 5 apart.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

} // namespace

void CleaningPointView::Init(std::function<void(int)> onClick) {
    _onClick = std::move(onClick);
    if (_settings.WorldSpaceInteractive) {
        _settings.WorldSpaceInteractive->gameObject().SetLayer(platform::Layers::Default);
        _settings.WorldSpaceInteractive->Init([this] { OnClick(); });
    }
    // Starts clean, which also switches tapping off until a saved state is shown.
    SetTrashState(CleaningPointState::Clean);
}

void CleaningPointView::OnClick() {
    if (_onClick) _onClick(_settings.Index);
}

void CleaningPointView::SetTrashState(CleaningPointState state) {
    // The dirt stays visible while a robot is still working on it. A point waiting for its reward
    // has no dirt but still counts as not clean, so GoNotClean stays on and it can be tapped.
    const bool dirty = state == CleaningPointState::Dirty || state == CleaningPointState::Cleaning;
    if (_settings.GoDirty) _settings.GoDirty->SetActive(dirty);
    if (_settings.GoWaitForReward) _settings.GoWaitForReward->SetActive(state == CleaningPointState::WaitingForReward);
    if (_settings.GoNotClean) _settings.GoNotClean->SetActive(state != CleaningPointState::Clean);
    // A clean point cannot be tapped.
    if (_settings.WorldSpaceInteractive) _settings.WorldSpaceInteractive->SetEnabled(state != CleaningPointState::Clean);
}

void CleaningFactoryView::Init(std::function<void()> onClick) {
    _onClick = std::move(onClick);
    if (_settings.WorldSpaceInteractive) _settings.WorldSpaceInteractive->Init([this] {
        if (_onClick) _onClick();
    });
    // The tutorial is optional here. When there is one, the view binds itself as the key, and
    // Uninit unbinds with that same key.
    if (auto* tutorial = AppSystems::DependencyScope::Game()->TryResolve<AppSystems::HardTutorialAggregator>().get()) {
        tutorial->Bind(this, &transform(), "Transform_CleaningFactory");
        _tutorialContainer = tutorial;
    }
    SetActiveState(false);
}

// May run twice, by an explicit call and again from OnDestroy: the cleared pointer makes the
// second run do nothing.
void CleaningFactoryView::Uninit() {
    if (_tutorialContainer) static_cast<AppSystems::HardTutorialAggregator*>(_tutorialContainer)->Unbind(this);
    _tutorialContainer = nullptr;
}

void CleaningFactoryView::SetActiveState(bool active) {
    if (_settings.GoView) _settings.GoView->SetActive(active);
}

platform::Transform* CleaningFactoryView::GetPivotBot(int index) {
    if (index < 0) index = 0;
    auto& spots = _settings.PivotsBots;
    // Adds spots until the index exists, repeating the gap between the last two. With spots at x =
    // 0 and x = 2, index 3 makes one at 4 and one at 6. A single spot gives no gap, so the step is
    // 1 along x.
    while (static_cast<int>(spots.size()) <= index) {
        // Continue the row of the authored spots (or stand in front of the factory).
        glm::vec3 position = transform().position() + glm::vec3(0, 0, 4);
        glm::quat rotation = transform().rotation();
        platform::Transform* parent = &transform();
        if (!spots.empty()) {
            const platform::Transform* last = spots.back();
            const glm::vec3 step = spots.size() > 1 ? last->position() - spots[spots.size() - 2]->position() : glm::vec3(1, 0, 0);
            position = last->position() + step;
            rotation = last->rotation();
            parent = last->parent();
        }
        auto spot = platform::GameObject::Create("ParkingSpot_" + std::to_string(spots.size()), parent);
        spot->transform().SetPosition(position);
        spot->transform().SetRotation(rotation);
        spot->SetActive(false);
        spots.push_back(&spot->transform());
    }
    return spots[static_cast<size_t>(index)];
}

// Injection supplies the aggregator that MoveTo registers its coroutine with. The agent is added
// when the object has none, so later code uses it without a test, while the animator may stay
// null.
void CleaningBotView::Init(int botIndex) {
    AppSystems::DependencyScope::Inject(*this);
    _botIndex = botIndex;
    _nma = gameObject().GetComponent<platform::NavMeshAgent>();
    if (!_nma) _nma = gameObject().AddComponent<platform::NavMeshAgent>();
    _animator = gameObject().GetComponentInChildren<platform::Animator>();
    _isMoving = platform::Animator::StringToHash("IsMoving");
    _isWorking = platform::Animator::StringToHash("IsWorking");
}

void CleaningBotView::SetWorking(bool working) {
    if (_animator) _animator->SetBool(_isWorking, working);
}

void CleaningBotView::ReachDestination() {
    OnDestinationReached.Invoke(_botIndex);
    if (_animator) _animator->SetBool(_isMoving, false);
}

void CleaningBotView::MoveTo(platform::Transform* target, bool pickTargetRotation, std::function<void()> onComplete) {
    // A new order replaces the running one. The old coroutine is taken off first, so two drives do
    // not steer the same agent, and the callback of the dropped drive is not called.
    if (_currentRoutine) {
        _processAggregator->UnregisterCoroutineProcessor(_currentRoutine);
        _currentRoutine.reset();
    }
    SetWorking(false);
    // Here the event and the callback both run before MoveTo returns, so a caller must have its
    // own state ready before the call.
    if (FlatDistance(transform().position(), target->position()) < ArrivalDistance) {
        ReachDestination();
        if (onComplete) onComplete();
        return;
    }
    if (_animator) _animator->SetBool(_isMoving, true);
    _currentRoutine = _processAggregator->RegisterCoroutine(Drive(target, pickTargetRotation, std::move(onComplete)));
}

bool CleaningBotView::Stopped() const {
    const glm::vec3 v = _nma->velocity();
    // Standing still is not arriving: the agent must also have no way left to go.
    return glm::dot(v, v) < VelocityEpsilonSquared && _nma->remainingDistance() <= ArrivalDistance;
}

// The target is used again after the waits, so it must outlive the drive. Its position is handed
// to the agent once, so a target that moves later is not followed.
Core::Client::Routine CleaningBotView::Drive(platform::Transform* target, bool pickTargetRotation, std::function<void()> onComplete) {
    _nma->SetDestination(target->position());
    // Gives the agent time to find a path and pick up speed. Tested at once, a robot that has not
    // started yet could pass for one that has arrived.
    co_yield Core::Client::CoroutineSystemWaitForSeconds(DestinationCheckSeconds);
    while (!Stopped()) {
        co_yield nullptr;
        co_yield Core::Client::CoroutineSystemWaitForSeconds(DestinationCheckSeconds);
    }
    ReachDestination();
    const glm::quat goal = pickTargetRotation ? target->rotation() : WorldFigures::LookAlongFlat(target->position() - transform().position());
    // Both directions are flattened before they are compared, so a tilt in either rotation does
    // not count as an angle left to turn.
    const glm::vec3 goalForward = WorldFigures::LookAlongFlat(goal * glm::vec3(0, 0, 1)) * glm::vec3(0, 0, 1);
    while (true) {
        const glm::vec3 forward = WorldFigures::LookAlongFlat(transform().rotation() * glm::vec3(0, 0, 1)) * glm::vec3(0, 0, 1);
        // Rounding can push the dot product just past 1, where acos gives NaN. The tolerance test
        // would then fail on each frame and the loop would not end.
        const float angle = glm::degrees(std::acos(std::clamp(glm::dot(forward, goalForward), -1.0f, 1.0f)));
        if (angle < FacingToleranceDegrees) break;
        // Turns at a steady speed whatever the frame rate: a 0.02 s frame allows 2 degrees, so
        // with 50 left the slerp share is 0.04. A last step larger than the rest is capped at 1
        // and does not overshoot.
        const float step = TurnDegreesPerSecond * platform::Time::deltaTime();
        const float share = angle <= step ? 1.0f : step / angle;
        transform().SetRotation(glm::slerp(transform().rotation(), goal, share));
        co_yield nullptr;
    }
    if (onComplete) onComplete();
}

void CleaningBotView::SetPositionAndLookAt(const glm::vec3& position) {
    // The agent is off while the transform is set directly, so it does not work against the jump,
    // and it starts again from the new place. The robot stands on the nearest walkable ground
    // found and faces the requested position.
    _nma->SetEnabled(false);
    platform::NavMeshHit hit;
    const glm::vec3 place = platform::NavMesh::SamplePosition(position, hit, NavMeshSampleDistance) ? hit.position : position;
    transform().SetPosition(place);
    transform().SetRotation(WorldFigures::LookAlongFlat(position - place));
    _nma->SetEnabled(true);
}

} // namespace Game
