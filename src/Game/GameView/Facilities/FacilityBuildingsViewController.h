#pragma once
// The level's fixed buildings: shows each building once the upgrade that unlocks it is
// owned, turns taps into events for the lobby navigation, plays the craft buildings'
// boost effect while a craft-speed booster runs and reports newly shown buildings (their
// footprints) so the scene environment can grow the cleared zone.
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "Core/Client/Events/GameEvent.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameLevel/GameSceneInstaller.h"
#include "Game/GameLevel/ILevelViewController.h"
#include "Game/GameView/Facilities/BuildingPartsGroup.h"
#include "Game/GameView/Facilities/FacilityBuildingViews.h"

namespace Game {

class FacilityBuildingsViewController : public ILevelViewController {
public:
    static constexpr const char* CraftUnitMaterials = "CraftUnitMaterials";
    static constexpr const char* CraftUnitProducts = "CraftUnitProducts";
    // The camera's look at a part group whose look changed.
    static constexpr float PartsChangedZoom = 30.0f;
    static constexpr float PartsChangedScrollSeconds = 1.2f;

    void Init() override;
    void Uninit() override;

    // The stock building's footprint, the unlocked buildings' and the active parts' (in
    // that order); entries without a footprint are left out.
    std::vector<ScenePropsObject*> GetUnlockedBuildingsProps() const;

    Core::Client::GameEvent<ScenePropsObject*> OnFacilityBuildingUnlocked;
    Core::Client::GameEvent<> OnStockBuildingClicked;
    Core::Client::GameEvent<std::string> OnCraftBuildingClicked;
    Core::Client::GameEvent<> OnPassiveIncomeBuildingClicked;

    Game::StockBuildingView* StockBuildingView() const { return _stockBuildingView; }
    CraftBuildingView* CraftMaterialsBuildingView() const { return _craftMaterialsBuildingView; }
    CraftBuildingView* CraftProductsBuildingView() const { return _craftProductsBuildingView; }
    Game::PassiveIncomeBuildingView* PassiveIncomeBuildingView() const { return _passiveIncomeBuildingView; }
    const std::vector<BuildingPartsGroup*>& BuildingPartsGroups() const { return _buildingPartsGroups; }

private:
    void UpdateBuildingStates();
    void HandleCraftUnitUnlocked(std::string craftUnitId);
    void HandlePassiveIncomeUnlocked();
    void HandleBoosterUsed(std::string boosterId);
    void HandleBoosterExpired(std::string boosterId);
    void HandlePartsChanged(BuildingPartsGroup& group);
    void RaiseUnlocked(const FacilityBuildingView* building);

    Game::StockBuildingView* _stockBuildingView = nullptr;
    CraftBuildingView* _craftMaterialsBuildingView = nullptr;
    CraftBuildingView* _craftProductsBuildingView = nullptr;
    Game::PassiveIncomeBuildingView* _passiveIncomeBuildingView = nullptr;
    std::vector<BuildingPartsGroup*> _buildingPartsGroups;

    GameSceneInstaller* _gameSceneInstaller = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscribeAggregator;
    CraftLogicManager* _craftLogic = nullptr;
    PassiveIncomeLogicManager* _passiveIncomeLogic = nullptr;
    UpgradesLogicManager* _upgradesLogic = nullptr;
    BoostersLogicManager* _boostersLogic = nullptr;
    DRAVOLT_INJECT(_gameSceneInstaller, _subscribeAggregator, _craftLogic, _passiveIncomeLogic, _upgradesLogic,
                   _boostersLogic)
};

} // namespace Game
