#pragma once
// The mining point views of the level: initialises them, turns taps into
// OnMiningPointClicked, lists owned and buyable points and keeps the tutorial targets of
// the most recently unlocked mine.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "Core/Client/Events/GameEvent.h"
#include "Game/GameCamera/CameraSettingsProvider.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/GameLevel/GameSceneInstaller.h"
#include "Game/GameLevel/ILevelViewController.h"
#include "Game/GameView/MiningPoints/MiningPointView.h"
#include "Log/Log.h"

namespace Game {

class MiningPointsViewController : public ILevelViewController, public IMiningPointsCameraArea {
public:
    void Init() override;
    void Uninit() override;

    std::vector<MiningPointView*> GetUnlockedMiningPoints() const;
    // Unlocked, or buyable by default or by an unlocked upgrade.
    std::vector<MiningPointView*> GetMiningPointsUnlockedAndAvailableForUnlock() const;
    int GetMiningPointsCount() const override { return static_cast<int>(_miningPointViews.size()); }
    // The camera's level area: the points unlocked or available for unlock.
    void GetOpenMiningPointPositions(std::vector<glm::vec3>& positions) const override;
    // Null for an id without a view.
    MiningPointView* FindView(const std::string& miningPointId) const;

    // The mining point id.
    Core::Client::GameEvent<std::string> OnMiningPointClicked;
    // By id, in the installer's order.
    const std::vector<std::pair<std::string, MiningPointView*>>& MiningPointViews() const { return _miningPointViews; }

private:
    void RefreshLastUnlockedBindings();

    std::vector<std::pair<std::string, MiningPointView*>> _miningPointViews;
    AppSystems::HardTutorialAggregator* _hardTutorialAggregator = nullptr;

    platform::Logger _logger = platform::Log::ForContext("MiningPointsViewController");

    AppSystems::GameContext* _gameContext = nullptr;
    GameSceneInstaller* _gameSceneInstaller = nullptr;
    MiningPointsLogicManager* _miningPointsLogic = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscribeAggregator;
    DRAVOLT_INJECT(_gameContext, _gameSceneInstaller, _miningPointsLogic, _subscribeAggregator)
};

} // namespace Game
