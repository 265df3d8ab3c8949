/*
 * Builds the logic and views of a level in two rounds, managers first and view controllers second.
 * Each round collects its objects in a fresh scope creator, registers them, and only then
 * initialises them in the order they were added. Managers get a second pass, PostInit, once every
 * Init is done. Uninit shuts the views down before the managers; the destructor only releases
 * objects and does not call Uninit itself.
 */
#include "Game/GameLevel/LevelLogicInitializer.h"

#include "Game/Features/Cleaning/CleaningLogicManager.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/DoubleProduction/DoubleProductionLogicManager.h"
#include "Game/Features/DynamicShopItems/DynamicShopItemsLogicManager.h"
#include "Game/Features/LootBoxes/LootBoxesViewController.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/OfflineIncome/OfflineIncomeLogicManager.h"
#include "Game/Features/OfflineIncome/OfflineIncomeViewController.h"
#include "Game/Features/Offers/OffersViewController.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesMarketLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Ranks/RanksViewController.h"
#include "Game/Features/Shop/ShopViewController.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/Features/VipOffers/VipOffersLogicManager.h"
#include "Game/GameView/Facilities/FacilityBuildingsViewController.h"
#include "Game/GameView/Cleaning/CleaningPointsViewController.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Game/GameView/MiningPoints/MiningPointsViewController.h"
#include "Game/GameView/Environment/SceneEnvironmentViewController.h"
#include "Game/GameView/VipOffers/VipOffersViewController.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Game/GameLevel/OptionalServices.h"
#include "Game/SoftTutorial/SoftTutorialController.h"

namespace Game {

LevelLogicInitializer::LevelLogicInitializer() {
    _gameScopeCreator = std::make_unique<AppSystems::GameScopeCreator>();
    // The fixed order (docs/ROADMAP.md keeps the places still empty).
    RegisterAndBindLogicManager(std::make_shared<RanksLogicManager>());
    // The second template argument names the interface that goes with the manager; the calls
    // without one name no interface.
    RegisterAndBindLogicManager<UpgradesLogicManager, IUpgradesMultipliers>(std::make_shared<UpgradesLogicManager>());
    RegisterAndBindLogicManager(std::make_shared<ProductionResourcesMarketLogicManager>());
    RegisterAndBindLogicManager(std::make_shared<MiningPointsLogicManager>());
    RegisterAndBindLogicManager(std::make_shared<CraftLogicManager>());
    RegisterAndBindLogicManager(std::make_shared<OfflineIncomeLogicManager>());
    RegisterAndBindLogicManager(std::make_shared<CleaningLogicManager>());
    RegisterAndBindLogicManager(std::make_shared<PassiveIncomeLogicManager>());
    RegisterAndBindLogicManager<DoubleProductionLogicManager, IDoubleProductionMultiplier>(
        std::make_shared<DoubleProductionLogicManager>());
    RegisterAndBindLogicManager(std::make_shared<VipOffersLogicManager>());
    RegisterAndBindLogicManager(std::make_shared<DynamicShopItemsLogicManager>());
    // Registration comes before the first Init, so the bindings of the whole round are handed over
    // before any manager starts work.
    _gameScopeCreator->Register();

    // The loop reads size() again on each turn, so a list that grew during an Init would still be
    // walked to its new end.
    for (size_t i = 0; i < _registeredManagers.size(); ++i) _registeredManagers[i]->Init();
    // A separate loop, because PostInit may count on every manager having finished Init, including
    // those later in the list. Merging the two loops would let the first manager's PostInit run
    // before the second one's Init.
    for (size_t i = 0; i < _registeredManagers.size(); ++i) _registeredManagers[i]->PostInit();

    // The managers are registered and initialised by now, so view controllers are created on top
    // of finished logic. Their bindings go into a creator of their own.
    _gameScopeCreator = std::make_unique<AppSystems::GameScopeCreator>();
    // View controllers, in this order (the world views only with a level in the scene).
    if (!AppSystems::DependencyScope::Resolve<GameSceneInstaller>()->MiningPointViews().empty()) {
        RegisterAndBindViewController(std::make_shared<FacilityBuildingsViewController>());
        // In a scene without mining point views this block is skipped, and IMiningPointsCameraArea
        // gets no binding here.
        RegisterAndBindViewController<MiningPointsViewController, IMiningPointsCameraArea>(
            std::make_shared<MiningPointsViewController>());
    }
    RegisterAndBindViewController(std::make_shared<SceneEnvironmentViewController>());
    // Tested apart from the mining points: a scene may have either kind of view without the other.
    if (!AppSystems::DependencyScope::Resolve<GameSceneInstaller>()->CleaningPointViews().empty())
        RegisterAndBindViewController<CleaningPointsViewController, AppSystems::ICleaningPointsWorld>(
            std::make_shared<CleaningPointsViewController>());
    RegisterAndBindViewController<LobbyDialogsController, AppSystems::ILobbyDialogs>(std::make_shared<LobbyDialogsController>());
    RegisterAndBindViewController(std::make_shared<OfflineIncomeViewController>());
    RegisterAndBindViewController(std::make_shared<LootBoxesViewController>());
    RegisterAndBindViewController(std::make_shared<OffersViewController>());
    RegisterAndBindViewController(std::make_shared<ShopViewController>());
    RegisterAndBindViewController(std::make_shared<VipOffersViewController>());
    // The quest hint, its one processor, joins when the lobby has its quest widgets.
    RegisterAndBindViewController(std::make_shared<SoftTutorialController>(
        std::vector<std::unique_ptr<SoftTutorialProcessorBase>>{},
        SoftTutorialPointerParents{[] {
                                       // Looked up on each call instead of captured, so the
                                       // controller need not exist yet when this lambda is made.
                                       // Without it the parent is null.
                                       auto screens = TryResolveInGame<GameScreensController>();
                                       return screens ? screens->GetParentForTutorialPointer() : nullptr;
                                   },
                                   [] {
                                       auto screens = TryResolveInGame<GameScreensController>();
                                       return screens ? screens->GetParentForTutorialPointerOverlay() : nullptr;
                                   }}));
    RegisterAndBindViewController(std::make_shared<RanksViewController>());
    _gameScopeCreator->Register();
    // One pass only: during its Init a controller finds all the others registered, but only the
    // earlier ones initialised.
    for (size_t i = 0; i < _registeredViewControllers.size(); ++i) _registeredViewControllers[i]->Init();
}

LevelLogicInitializer::~LevelLogicInitializer() {
    // The lists let go first, then _owned is emptied from the back, newest entry first. The
    // explicit loop fixes that order, which a container's own destructor need not follow.
    _registeredViewControllers.clear();
    _registeredManagers.clear();
    while (!_owned.empty()) _owned.pop_back();
}

void LevelLogicInitializer::Uninit() {
    // Views go first, while the managers behind them are still initialised.
    for (auto& viewController : _registeredViewControllers) viewController->Uninit();
    for (auto& manager : _registeredManagers) manager->Uninit();
    // With both lists empty a second Uninit does nothing. What _owned holds stays until the
    // destructor.
    _registeredViewControllers.clear();
    _registeredManagers.clear();
}

} // namespace Game
