/*
 * Plays out a VIP offer in the scene: activation creates a robot at the start point, drives it to
 * the offer point and then lets it wander nearby until the offer is processed. The logic manager's
 * events drive these steps, and a tap on the robot opens the dialog for the current offer id.
 * Arrival and wandering move the same transform, so the wander starts only from the arrival
 * sequence's last callback. Their tweens carry this controller as id, which lets one Kill stop
 * them all.
 */
#include "Game/GameView/VipOffers/VipOffersViewController.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Game/GameView/Environment/SceneEnvironmentView.h"
#include "Game/GameView/VipOffers/VipOfferRobotView.h"
#include "Game/GameView/VipOffers/VipOffersSceneInstaller.h"
#include "Random/Random.h"

namespace Game {

namespace tween = platform::tween;

void VipOffersViewController::Init() {
    AppSystems::DependencyScope::Inject(*this);
    // These services are optional: without a scope or a registration the pointers stay null, and
    // later code checks them before use.
    if (const auto& scope = AppSystems::DependencyScope::Game()) {
        _hardTutorialAggregator = scope->TryResolve<AppSystems::HardTutorialAggregator>().get();
        _resourceManager = scope->TryResolve<Core::Client::ResourceManager>().get();
        _viewBuilder = scope->TryResolve<AppSystems::IViewBuilderService>();
        if (const auto installer = scope->TryResolve<GameSceneInstaller>()) _scene = installer->VipOffersSceneInstaller();
    }
    _subscribeAggregator->ListenGameEvent(_vipOffersLogicManager->OnVipOffersEnabled, [this] { ShowParking(true); });
    _subscribeAggregator->ListenGameEvent(_vipOffersLogicManager->OnOfferActivated,
                                          [this](const std::string& id) { HandleOfferActivated(id); });
    _subscribeAggregator->ListenGameEvent(_vipOffersLogicManager->OnOfferProcessed,
                                          [this](const std::string&) { HandleOfferProcessed(); });
    // The event reports only a later change, so the parking takes its present state here.
    ShowParking(_vipOffersLogicManager->IsVipOffersEnabled());
}

void VipOffersViewController::Uninit() {
    tween::Tweens::Kill(this);
    _sequence.reset();
    if (_subscribeAggregator) _subscribeAggregator->ClearSubscriptions();
    if (_processAggregator) _processAggregator->Uninit();
    if (_hardTutorialAggregator) _hardTutorialAggregator->Unbind(this);
}

void VipOffersViewController::ShowParking(bool shown) {
    if (_scene && _scene->GoParking) _scene->GoParking->SetActive(shown);
}

void VipOffersViewController::HandleOfferActivated(const std::string& offerId) {
    // Stops the old tweens and the wander before DestroyRobot, since both work on the transform of
    // the robot about to go.
    tween::Tweens::Kill(this);
    StopWander();
    _offerId = offerId;
    DestroyRobot();
    if (!_scene || !_scene->RobotStartPoint || !_scene->RobotOfferPoint) {
        _logger.Warning("The scene has no VIP robot places; the offer {id} comes without a robot", offerId);
        return;
    }
    const auto& offer = _vipOffersLogicManager->Def().VipOffers.Get(offerId);
    _robotView = VipOfferRobotView::Create(_resourceManager, offer->RobotTemplate);
    _robotView->Init([this] { OpenOffer(); });
    platform::Transform& robot = _robotView->transform();
    robot.SetPosition(_scene->RobotStartPoint->position());
    robot.SetRotation(_scene->RobotStartPoint->rotation());
    if (_hardTutorialAggregator) _hardTutorialAggregator->Bind(this, &robot, RobotTutorialId, true);

    const platform::Transform& point = *_scene->RobotOfferPoint;
    _sequence = tween::Sequence();
    _sequence->SetId(this);
    // A robot already within ArrivedDistance skips the drive and begins with the turn, rather than
    // waiting MoveSeconds for no visible movement.
    if (glm::distance(robot.position(), point.position()) > ArrivedDistance)
        _sequence->Append(tween::DOMove(robot, point.position(), MoveSeconds));
    // The rotation tween takes Euler angles in degrees, while glm gives radians.
    _sequence->Append(tween::DORotate(robot, glm::degrees(glm::eulerAngles(point.rotation())), TurnSeconds));
    // Runs after the drive and the turn have finished, so listeners hear of the arrival before the
    // first wander step is scheduled.
    _sequence->AppendCallback([this] {
        OnVipRobotGetToOfferPoint.Invoke();
        StartWander();
    });
}

// Also works for an offer that came without a robot: the id is cleared and there is nothing to
// destroy.
void VipOffersViewController::HandleOfferProcessed() {
    StopWander();
    tween::Tweens::Kill(this);
    _sequence.reset();
    _offerId.reset();
    if (_robotView) _robotView->SetInteractable(false);
    DestroyRobot();
}

void VipOffersViewController::OpenOffer() {
    // Without a current offer a tap does nothing.
    if (!_offerId) return;
    // A copy, so the id stays valid even if the offer is cleared while its dialog opens.
    const std::string id = *_offerId;
    const auto reward = _vipOffersLogicManager->GetVipOfferRewardInfo(id);
    // A missing reward counts as not being a booster and leads to the ordinary offer dialog.
    const bool booster = reward && Helpers::As<BoosterRewardInfo>(reward->Kind());
    if (!_viewBuilder) {
        _logger.Warning("No {dialog} dialog to open for the VIP offer {id}", booster ? "VIP booster offer" : "VIP offer", id);
        return;
    }
    if (booster) _viewBuilder->ShowVipBoosterOffer(id);
    else _viewBuilder->ShowVipOffer(id);
}

void VipOffersViewController::StartWander() {
    // Ends any earlier routine first, so two wanders cannot steer the robot at once.
    StopWander();
    _wander = _processAggregator->RegisterCoroutine(Wander(), Core::Client::CoroutineOrder::Default);
}

void VipOffersViewController::StopWander() {
    if (_wander) _processAggregator->UnregisterCoroutineProcessor(_wander);
    _wander.reset();
}

void VipOffersViewController::DestroyRobot() {
    if (!_robotView) return;
    platform::GameObject* robot = &_robotView->gameObject();
    // The field is cleared before the destruction, so code that checks it no longer reaches the
    // old robot.
    _robotView = nullptr;
    platform::GameObject::Destroy(robot);
}

Core::Client::Routine VipOffersViewController::Wander() {
    co_yield Core::Client::CoroutineSystemWaitForSeconds(PauseSeconds);
    for (;;) {
        // Checked anew each round because the robot may have been destroyed during the waits.
        if (!_robotView || !_scene) co_return;
        platform::Transform& robot = _robotView->transform();
        // The target is picked around the offer point and not around the robot, so repeated steps
        // cannot drift further than WanderRadius from it. The disc's y becomes the world's z,
        // which keeps the height of the offer point.
        const glm::vec2 disc = RandomInsideUnitCircle(platform::Random::Shared()) * WanderRadius;
        const glm::vec3 target = _scene->RobotOfferPoint->position() + glm::vec3(disc.x, 0.0f, disc.y);
        // An offset of (1, 0, 0) gives a heading of 90 degrees and (0, 0, 1) gives 0. With no
        // horizontal offset there is no direction to face, so the turn is left out.
        const glm::vec3 toward = target - robot.position();
        // Facing the target about the vertical axis (the figure's forward is +z).
        if (toward.x != 0.0f || toward.z != 0.0f)
            tween::DORotate(robot, {0.0f, glm::degrees(std::atan2(toward.x, toward.z)), 0.0f}, TurnSeconds)->SetId(this);
        tween::DOMove(robot, target, MoveSeconds)->SetId(this);
        co_yield Core::Client::CoroutineSystemWaitForSeconds(PauseSeconds);
        // Brings any unfinished turn or move to its end, so the next round measures its direction
        // from the reached target and no two moves overlap.
        tween::Tweens::Complete(this);
        co_yield Core::Client::CoroutineSystemWaitForSeconds(PauseSeconds);
    }
}

} // namespace Game
