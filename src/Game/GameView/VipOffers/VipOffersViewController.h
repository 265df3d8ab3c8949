#pragma once
// Shows the VIP robot in the world: with every offer it drives from the start point to
// the offer point, turns to the point's heading, then wanders near it until the offer is
// processed, when it leaves (is destroyed). A tap on it opens the offer's dialog. The
// parking shows while VIP offers are enabled. Without the scene's places (a session
// without the level) there is no robot and no parking.
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/Services/UiServices.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Game/Features/VipOffers/VipOffersLogicManager.h"
#include "Game/GameLevel/GameSceneInstaller.h"
#include "Game/GameLevel/ILevelViewController.h"
#include "Log/Log.h"
#include "Tween/Tween.h"

namespace Game {

class VipOfferRobotView;
class VipOffersSceneInstaller;

class VipOffersViewController : public ILevelViewController {
public:
    static constexpr const char* RobotTutorialId = "Transform_VipOfferRobot";
    static constexpr float MoveSeconds = 2.0f;
    static constexpr float TurnSeconds = 0.5f;
    static constexpr float PauseSeconds = 2.0f;
    static constexpr float WanderRadius = 1.2f;
    // Nearer than this to the offer point the robot only turns.
    static constexpr float ArrivedDistance = 0.2f;

    void Init() override;
    void Uninit() override;

    // The robot out now, or null.
    VipOfferRobotView* RobotView() const { return _robotView; }
    const std::optional<std::string>& OfferId() const { return _offerId; }

    Core::Client::GameEvent<> OnVipRobotGetToOfferPoint;

private:
    void ShowParking(bool shown);
    void HandleOfferActivated(const std::string& offerId);
    void HandleOfferProcessed();
    void OpenOffer();
    void StartWander();
    void StopWander();
    void DestroyRobot();
    Core::Client::Routine Wander();

    const VipOffersSceneInstaller* _scene = nullptr;
    VipOfferRobotView* _robotView = nullptr;
    platform::tween::SequencePtr _sequence;
    Core::Client::CoroutineProcessorPtr _wander;
    std::optional<std::string> _offerId;
    platform::Logger _logger = platform::Log::ForContext("VipOffersViewController");

    AppSystems::HardTutorialAggregator* _hardTutorialAggregator = nullptr;
    Core::Client::ResourceManager* _resourceManager = nullptr;
    std::shared_ptr<AppSystems::IViewBuilderService> _viewBuilder;
    VipOffersLogicManager* _vipOffersLogicManager = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscribeAggregator;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    DRAVOLT_INJECT(_vipOffersLogicManager, _subscribeAggregator, _processAggregator)
};

} // namespace Game
