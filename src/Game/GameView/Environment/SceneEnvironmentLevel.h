#pragma once
// The scene environment made from the level's description: the view on the level's
// Environment object with its settings, containers, patch and fog pools, the clean-ground
// shapes, the effects, a ground plane, the footprints of what stands on the ground, and the
// prop groups placed by the view's generator with a fixed seed (the same landscape every
// run). LevelEnvironmentWorld answers the controller from the level and the logic managers
// until the world views take over (they bind their own IEnvironmentWorld).
//   SceneEnvironmentView* view = Game::BuildSceneEnvironment(Game::LevelDescription::Read());
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "Game/GameView/Environment/SceneEnvironmentView.h"
#include "Game/GameView/Environment/SceneEnvironmentViewController.h"
#include "Game/GameLevel/LevelDescription.h"

namespace Game {

class MiningPointsLogicManager;
class CraftLogicManager;
class PassiveIncomeLogicManager;
class UpgradesLogicManager;
class CleaningPointsViewController;

inline constexpr std::uint64_t EnvironmentPropsSeed = 20261227;

// The footprint on an object (made with `radius` when it has none).
ScenePropsObject* RequireFootprint(platform::GameObject& object, float radius);

// Null when the level has no Environment object.
SceneEnvironmentView* BuildSceneEnvironment(const Game::LevelDescription& level,
                                            std::uint64_t seed = EnvironmentPropsSeed);

class LevelEnvironmentWorld : public IEnvironmentWorld {
public:
    // What tells the world what the player owns (each may be missing).
    struct Owners {
        MiningPointsLogicManager* Mines = nullptr;
        CraftLogicManager* Craft = nullptr;
        PassiveIncomeLogicManager* Passive = nullptr;
        // The cleaning factory: built (upgrades) and its unlock (the cleaning views).
        UpgradesLogicManager* Upgrades = nullptr;
        CleaningPointsViewController* Cleaning = nullptr;
    };
    // The level loaded in the scene and the scope's logic managers; null without a level.
    static std::shared_ptr<LevelEnvironmentWorld> FromScene(const AppSystems::LifetimeScope& scope);
    LevelEnvironmentWorld(Game::LevelDescription level, SceneEnvironmentView* view, Owners owners);
    ~LevelEnvironmentWorld() override;

    SceneEnvironmentView* EnvironmentView() override { return _view; }
    ScenePropsObject* StockBuilding() override;
    void UnlockedFacilityProps(std::vector<ScenePropsObject*>& out) override;
    void UnlockedMiningPoints(std::vector<ScenePropsObject*>& out) override;
    void ReachableMiningPoints(std::vector<ScenePropsObject*>& out) override;
    ScenePropsObject* MiningPoint(const std::string& id) override;
    int UnlockedMiningPointsCount() override;
    CameraSettingsProvider* CameraSettings() override;

private:
    ScenePropsObject* Footprint(const Game::LevelDescription::Place& place);

    Game::LevelDescription _level;
    SceneEnvironmentView* _view;
    MiningPointsLogicManager* _mines;
    CraftLogicManager* _craft;
    PassiveIncomeLogicManager* _passive;
    UpgradesLogicManager* _upgrades;
    AppSystems::GameSubscribeAggregator _subscriptions;
};

} // namespace Game
