/*
 * Loads the game scene and composes one play session in it. LoadGame waits for the scene, then
 * ComposeSession creates the global logic managers, registers them through the scope creator,
 * initialises them, creates the level logic, prepares the camera if there is one and opens the
 * lobby between two load events. Uninit shuts down the level logic and then the process
 * aggregator, and the destructor releases what is left.
 */
#include "Game/GameState/GameStateController.h"

#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/LootBoxes/LootBoxesLogicManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/OffersShowcase/OffersShowcaseLogic.h"
#include "Game/Features/PermanentOffers/PermanentOffersLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Rewards/RewardsLogicManager.h"
#include "Game/Features/Statistics/StatisticsLogicManager.h"
#include "Game/GameCamera/CameraLevelSettings.h"
#include "Game/GameCamera/CameraSoftFollowController.h"
#include "Game/GameLevel/GameSceneInstaller.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Scene/SceneManager.h"

namespace Game {

// The level logic goes first, then the list of managers, then _owned from the back, so that later
// entries are released before earlier ones.
GameStateController::~GameStateController() {
    _levelLogicInitializer.reset();
    _globalLogicManagers.clear();
    while (!_owned.empty()) _owned.pop_back();
}

void GameStateController::Init() { AppSystems::DependencyScope::Inject(*this); }

void GameStateController::Uninit() {
    if (_levelLogicInitializer) _levelLogicInitializer->Uninit();
    if (_processAggregator) _processAggregator->Uninit();
}

Core::Client::Routine GameStateController::LoadGame() {
    platform::AsyncOperationPtr load = platform::SceneManager::LoadSceneAsync(GameSceneInstaller::SceneName);
    co_yield load;
    // Activation of the loaded scene: the installer's creation step has run by now.
    co_yield nullptr;
    // Composing before the second yield would be too early: the installer registers its child
    // scope in Awake, and without it the lookup in ComposeSession finds no GameSceneInstaller.
    ComposeSession();
}

void GameStateController::ComposeSession() {
    _gameScopeCreator = std::make_unique<AppSystems::GameScopeCreator>();
    // The fixed order (docs/ROADMAP.md keeps the places still empty).
    auto gameScreens = RegisterAndBindGlobalLogicManager<GameScreensController, AppSystems::IGameScreensService>(
        std::make_shared<GameScreensController>());
    auto currency = RegisterAndBindGlobalLogicManager<CurrencyLogicManager, ICurrencyLogic>(
        std::make_shared<CurrencyLogicManager>());
    RegisterAndBindGlobalLogicManager<BoostersLogicManager, IBoostersMultipliers>(
        std::make_shared<BoostersLogicManager>());
    RegisterAndBindGlobalLogicManager<ManagersLogicManager, IManagersMultipliers>(
        std::make_shared<ManagersLogicManager>());
    RegisterAndBindGlobalLogicManager(std::make_shared<ProductionResourcesLogicManager>());
    RegisterAndBindGlobalLogicManager(std::make_shared<StatisticsLogicManager>());
    RegisterAndBindGlobalLogicManager(std::make_shared<OffersShowcaseLogic>());
    // The camera's scripted follows need the game camera (absent in logic-only runs).
    std::shared_ptr<CameraController> camera = AppSystems::DependencyScope::Game()->TryResolve<CameraController>();
    if (camera) RegisterAndBindGlobalLogicManager(std::make_shared<CameraSoftFollowController>());
    RegisterAndBindGlobalLogicManager<PermanentOffersLogicManager, IPermanentOffersMultipliers>(
        std::make_shared<PermanentOffersLogicManager>());
    RegisterAndBindGlobalLogicManager(std::make_shared<RewardsLogicManager>());
    RegisterAndBindGlobalLogicManager(std::make_shared<LootBoxesLogicManager>());
    _gameScopeCreator->Register();

    // The managers above are created and registered before the first Init runs, so an Init may
    // rely on the others existing, though not on later ones being initialised. The size is read on
    // every pass, so a manager appended during Init is reached too.
    for (size_t i = 0; i < _globalLogicManagers.size(); ++i) _globalLogicManagers[i]->Init();

    _levelLogicInitializer = std::make_unique<LevelLogicInitializer>();

    _analytics->TrackSessionStart(currency->GetValue(Currencies::Hard), currency->GetValue(Currencies::Soft));
    if (camera) {
        // The level's camera area; taps on world objects wait until the level has settled.
        auto installer = AppSystems::DependencyScope::Game()->TryResolve<GameSceneInstaller>();
        platform::GameObject* host = installer ? &installer->gameObject()
                                               : platform::GameObject::Create("LevelCameraSettings").get();
        camera->SetData(CameraLevelSettings::SetUpLevelProvider(*host, camera.get()));
        camera->SetToCurrentSettingsImmediate(true);
        CameraController* cameraController = camera.get();
        // The lambda takes a raw pointer because the camera belongs to its scene object; capturing
        // the resolved shared_ptr, an alias without ownership, would not extend its life.
        _processAggregator->FireOnNextFrame([cameraController] { cameraController->SetInteractiveClickAllowed(true); }, 5);
    }
    // Listeners of OnGameLoadedNoLobby run before the lobby is opened and those of OnGameLoaded
    // after it, so swapping these lines changes what each group finds.
    OnGameLoadedNoLobby.Invoke();
    gameScreens->OpenLobby();
    OnGameLoaded.Invoke();
}

} // namespace Game
