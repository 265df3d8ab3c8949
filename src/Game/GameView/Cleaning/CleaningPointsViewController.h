#pragma once
// The cleaning points, the factory and the robots of the level, shown from the cleaning
// logic's saved state; also answers the logic's questions about the scene's points.
#include <memory>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Services/WorldViewServices.h"
#include "Core/Client/Events/GameEvent.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Game/Features/Cleaning/CleaningLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameLevel/GameSceneInstaller.h"
#include "Game/GameLevel/ILevelViewController.h"
#include "Game/GameView/Cleaning/CleaningViews.h"
#include "Log/Log.h"

namespace Game {

class CleaningPointsViewController : public ILevelViewController, public AppSystems::ICleaningPointsWorld {
public:
    static constexpr const char* BotTemplate = "Cleaning_Bot";

    void Init() override;
    void Uninit() override;
    // Creates the views of new robots at their parking spots, then sends every robot to its
    // spot or its point (instant: placed there at once).
    void UpdateBotView(bool instant);

    // The point dialog's actions. Sending does nothing when no robot is idle.
    bool SendBotToPoint(int pointIndex);
    bool CollectReward(int pointIndex);

    // The scene's points for the cleaning logic.
    int CleaningPointsCount() const override { return static_cast<int>(_cleaningPointViews.size()); }
    glm::vec3 CleaningPointPosition(int index) const override;
    bool CleaningPointAlwaysAvailable(int index) const override;
    glm::vec3 MainBuildingPosition() const override;
    float CleanZoneRadius() const override;

    CleaningData& Data() const;
    const std::vector<CleaningPointView*>& CleaningPointViews() const { return _cleaningPointViews; }
    const std::vector<CleaningBotView*>& CleaningBotViews() const { return _cleaningBotViews; }
    Game::CleaningFactoryView* CleaningFactoryView() const { return _cleaningFactoryView; }

    Core::Client::GameEvent<> OnCleaningFactoryClicked;
    Core::Client::GameEvent<ScenePropsObject*> OnCleaningFactoryUnlocked;

private:
    void ShowPointState(int index);
    void HandlePointClicked(int index);
    void HandleFactoryUnlocked();
    void HandleBotDataUpdated(int botIndex);
    void HandleTutorialPointGenerated(int index);

    platform::Logger _logger = platform::Log::ForContext("CleaningPointsViewController");
    std::vector<CleaningPointView*> _cleaningPointViews;
    std::vector<CleaningBotView*> _cleaningBotViews;
    Game::CleaningFactoryView* _cleaningFactoryView = nullptr;
    AppSystems::HardTutorialAggregator* _hardTutorialAggregator = nullptr;
    Core::Client::ResourceManager* _resourceManager = nullptr;

    GameSceneInstaller* _gameSceneInstaller = nullptr;
    CleaningLogicManager* _cleaningLogicManager = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscribeAggregator;
    UpgradesLogicManager* _upgradesLogicManager = nullptr;
    AppSystems::GameContext* _gameContext = nullptr;
    DRAVOLT_INJECT(_gameSceneInstaller, _cleaningLogicManager, _subscribeAggregator, _upgradesLogicManager, _gameContext)
};

} // namespace Game
