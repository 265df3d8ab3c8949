#pragma once
// The component of the game scene that hands the scene's placed objects to the
// logic. When the scene comes up it opens a child of the current game scope with
// itself registered; the session's scopes are built on top of it.
// The scene is the level's scene file ("GameLevel"): the installer puts the world views
// on its marked places (the level description) and builds the walkable ground from the
// footprints; the view controllers take the views from here.
#include <vector>

#include "Scene/GameObject.h"

namespace Game {

class MiningPointView;
class StockBuildingView;
class CraftBuildingView;
class PassiveIncomeBuildingView;
class BuildingPartsGroup;
class CleaningPointView;
class CleaningFactoryView;
class WorldSpaceInteractive;
class VipOffersSceneInstaller;

class GameSceneInstaller : public platform::Component {
public:
    static constexpr const char* SceneName = "GameScene";
    static constexpr const char* LevelSceneFile = "GameLevel";

    // Registers the scene "GameScene" with its installer object; called once by the
    // composition root (scene builders are never registered statically).
    static void RegisterScene();

    // The world views, in the level's order (null or empty without a level).
    const std::vector<MiningPointView*>& MiningPointViews() const { return _miningPointViews; }
    Game::StockBuildingView* StockBuildingView() const { return _stockBuildingView; }
    CraftBuildingView* CraftMaterialsBuildingView() const { return _craftMaterialsBuildingView; }
    CraftBuildingView* CraftProductsBuildingView() const { return _craftProductsBuildingView; }
    Game::PassiveIncomeBuildingView* PassiveIncomeBuildingView() const { return _passiveIncomeBuildingView; }
    const std::vector<BuildingPartsGroup*>& BuildingPartsGroups() const { return _buildingPartsGroups; }
    // By index, 0 .. count - 1.
    const std::vector<CleaningPointView*>& CleaningPointViews() const { return _cleaningPointViews; }
    Game::CleaningFactoryView* CleaningFactoryView() const { return _cleaningFactoryView; }
    // The ground's tap target, under everything (its tap closes the lobby's dialog).
    WorldSpaceInteractive* MainPlaneInteractive() const { return _mainPlaneInteractive; }
    // The VIP robot's places (null without them in the level).
    Game::VipOffersSceneInstaller* VipOffersSceneInstaller() const { return _vipOffersSceneInstaller; }

protected:
    void Awake() override;

private:
    void SetUpLevelViews();

    std::vector<MiningPointView*> _miningPointViews;
    Game::StockBuildingView* _stockBuildingView = nullptr;
    CraftBuildingView* _craftMaterialsBuildingView = nullptr;
    CraftBuildingView* _craftProductsBuildingView = nullptr;
    Game::PassiveIncomeBuildingView* _passiveIncomeBuildingView = nullptr;
    std::vector<BuildingPartsGroup*> _buildingPartsGroups;
    std::vector<CleaningPointView*> _cleaningPointViews;
    Game::CleaningFactoryView* _cleaningFactoryView = nullptr;
    WorldSpaceInteractive* _mainPlaneInteractive = nullptr;
    Game::VipOffersSceneInstaller* _vipOffersSceneInstaller = nullptr;
};

} // namespace Game
