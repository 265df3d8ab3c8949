/*
 * Composes the application's object graph and takes it apart again. The constructor loads the
 * settings and sets up logging, error handling and the cameras; PreInit creates the managers row
 * by row and hands the filled container builder to DependencyScope; PostInit joins up what needs
 * the finished scope and may switch to the first scene. PreUninit and PostUninit undo those links,
 * ending with the disposal of the scope. Objects meet through raw pointers passed at construction
 * or through the scope, while the camera and the state handler belong to scene objects and are
 * checked for life before later use.
 */
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "AppSystems/Ui/InterfaceRoot.h"
#include "AppSystems/Ui/UiManager.h"
#include "Core/Client/Ui/CanvasVisualizer.h"
#include "AppSystems/Application/ApplicationManager.h"

#include "App/Application.h"
#include "AppSystems/AdManager/MediatedAdManager.h"
#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "Game/GameEvents/GameEventsAggregator.h"
#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/AppTime/TimerProcessorManager.h"
#include "AppSystems/AppTime/TimersManager.h"
#include "AppSystems/BackButton/BackButtonManager.h"
#include "AppSystems/ErrorsHandling/UnhandledExceptionManager.h"
#include "AppSystems/ErrorsHandling/UnknownExceptionProcessor.h"
#include "AppSystems/Loader/GameLoadServices.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "AppSystems/Notifications/LocalNotificationsManager.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "AppSystems/SystemState/ApplicationStateHandler.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "AppSystems/LocalProfile/PreferencesManager.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "AppSystems/LocalProfile/ServerlessLocalProfileManager.h"
#include "AppSystems/Social/SocialManager.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/ErrorsHandling/LogExceptionProcessor.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"
#include "Core/Client/Pools/PoolManager.h"
#include "Core/Client/Preferences/PreferencesWrapper.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Core/Client/Serialization/DefaultSerializer.h"
#include "Core/Client/Serialization/SharedSerializer.h"
#include "Core/Client/SoundSystem/SoundManager.h"
#include "Game/Ads/GameAdManager.h"
#include "Game/HardTutorials/Utilities/HardTutorialProxySwapperManager.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "Game/GameCamera/CameraController.h"
#include "Game/GameState/GameStateController.h"
#include "Game/HardTutorials/HardTutorialLoading.h"
#include "Helpers/SystemInfoUtils.h"
#include "Assets/Assets.h"
#include "Scene/Templates.h"
#include "Console/ConsoleOverlay.h"
#include "Game/DebugConsole/CheatConsoleCommands.h"
#include "Scene/Prefabs.h"
#include "Scene/SceneFile.h"
#include "Core/Client/Tools/ScreenSleepTimeoutManager.h"
#include "Scene/Camera.h"
#include "Scene/Layers.h"
#include "Storage/DevicePreferences.h"
#include "Ui/CoreDialogs/ViewBuilderService.h"
#include "Ui/Screens/UiSystemViews.h"

namespace AppSystems {

using namespace Core::Client;

ApplicationManager::ApplicationManager(bool launchApplication)
    : _launchApplication(launchApplication), _logger(platform::Log::ForContext<ApplicationManager>()) {
    _appSettings = ApplicationSettings::Load();
    SetUpLogging();
    BindSingleInstance(std::make_shared<ApplicationSettings>(_appSettings));
    _sdkSettings = SdkSettings::Load();
    BindSingleInstance(std::make_shared<SdkSettings>(_sdkSettings));
    auto buildInfo = BindSingleInstance(std::make_shared<BuildInfo>(BuildInfo::Load()));
    _logger.Debug("\n{buildInfo}", buildInfo->ToString());
    _logger.Debug("\n{systemReport}", Helpers::SystemInfoUtils::GetSystemReport());

    _errorHandler = BindSingleInstance(std::make_shared<ErrorHandler>());
    _errorHandler->RegisterProcessor(std::make_shared<LogExceptionProcessor>(), 1);
    if (_appSettings.Testing) CreateDebugConsole();
    // Bound, not a manager:
    BindSingleInstance(std::make_shared<ScreenSleepTimeoutManager>());
    SetUpCameras();
}

void ApplicationManager::SetUpCameras() {
    // The world camera carries the game camera; both cameras live across scene loads.
    auto mainObject = platform::GameObject::Create("MainCamera");
    platform::GameObject::DontDestroyOnLoad(mainObject.get());
    auto* mainCamera = mainObject->AddComponent<platform::Camera>();
    // The two masks split the layers: clearing the UI bit from Everything leaves the world camera
    // all other layers, and the UI camera gets that one bit alone, so no layer is drawn by both.
    mainCamera->SetCullingMask(platform::LayerMask::Everything & ~platform::LayerMask::Bit(platform::Layers::UI));
    auto uiObject = platform::GameObject::Create("UICamera");
    platform::GameObject::DontDestroyOnLoad(uiObject.get());
    auto* uiCamera = uiObject->AddComponent<platform::Camera>();
    uiCamera->SetCullingMask(platform::LayerMask::Bit(platform::Layers::UI));
    uiCamera->SetClearsColor(false);
    // One step above the world camera's depth, whatever that is: a depth of 0 gives 1. With the
    // colour clear off as well, the interface is drawn over the world picture instead of replacing
    // it.
    uiCamera->SetDepth(mainCamera->depth() + 1.0f);
    auto* controller = mainObject->AddComponent<Game::CameraController>();
    controller->Init(mainCamera);
    _cameraController = controller;
    _cameraObject = mainObject;
    // The scene objects own the components; the scope only refers to them.
    std::shared_ptr<Game::CameraController> bound(std::shared_ptr<void>(), controller);
    // The pointer is an alias of an empty shared_ptr: get() returns the controller, but there is
    // no reference count, so dropping it never deletes the component, and a weak_ptr made from it
    // counts as expired at once. The same instance is registered twice so that it resolves both as
    // the concrete controller and as ICameraService.
    _applicationContainerBuilder.RegisterInstance(bound);
    _applicationContainerBuilder.RegisterInstance<ICameraService>(bound);
    BindSingleInstance(std::make_shared<Game::CamerasHolder>(mainCamera, uiCamera));
}

void ApplicationManager::CreateDebugConsole() {
    // Only test builds carry it: the template and its components exist nowhere else.
    platform::SceneComponents::Register<platform::console::ConsoleOverlay>("ConsoleOverlay");
    platform::SceneComponents::Register<Game::CheatConsoleCommands>("CheatConsoleCommands");
    if (!platform::Templates::IsRegistered(DebugConsoleTemplate))
        platform::Prefabs::Register(DebugConsoleTemplate, std::string("Debug/") + DebugConsoleTemplate);
    auto load = platform::Assets::LoadAssetsAsync<platform::GameObject>({DebugConsoleTemplate});
    // Nothing waits for the load: one that is not finished on return is treated like a missing
    // template, and the application goes on without a console.
    if (!load->IsDone() || load->Result().empty()) {
        _logger.Warning("The debug console template {name} is missing", DebugConsoleTemplate);
        return;
    }
    auto console = platform::Instantiate(*load->Result().front());
    console->SetActive(true);
    platform::GameObject::DontDestroyOnLoad(console.get());
    _debugConsole = console->Ref();
    load->Release();
}

// The frame error handler is removed here only if PostUninit has not done so, as PostUninit sets
// _frameTimeProvider to null. _owned is emptied from the back because later entries hold raw
// pointers to earlier ones: the UiFactory goes before the history, the view creator and the
// resource loader it was given.
ApplicationManager::~ApplicationManager() {
    if (auto console = _debugConsole.lock(); console && !console->IsDestroyed()) platform::GameObject::Destroy(console.get());
    if (_frameTimeProvider) _frameTimeProvider->OnError().Unsubscribe(this, &ApplicationManager::OnFrameError);
    while (!_owned.empty()) _owned.pop_back();
}

void ApplicationManager::SetUpLogging() {
    _logging = std::make_unique<LoggingSetup>(_appSettings, platform::Application::persistentDataPath());
    BindSingleInstance(_logging->LevelSwitch());
}

void ApplicationManager::HandleError(const void*, std::exception_ptr error) { _errorHandler->Process(error); }

void ApplicationManager::OnFrameError(FrameTimeProvider* sender, const std::exception& error) {
    // Raised inside the provider's catch: the error in flight keeps its kind.
    std::exception_ptr current = std::current_exception();
    // current_exception keeps the dynamic type, so processors can still tell one kind of error
    // from another; the fallback, for a call made outside a catch, carries only the message text.
    HandleError(sender, current ? current : std::make_exception_ptr(platform::Exception(error.what())));
}

void ApplicationManager::OnRoutineError(const void* sender, std::exception_ptr error) { HandleError(sender, error); }

// The order of rows follows need: many constructors take raw pointers or references to objects
// from earlier rows, as SoundManager does with the resource and coroutine managers. Before moving
// a row, check what it reads; a member such as _frameTimeProvider used too early would still
// compile.
void ApplicationManager::PreInit() {
    auto& builder = _applicationContainerBuilder;
    // The table, in its fixed order (docs/ROADMAP.md lists the free rows).
    //  1
    _frameTimeProvider = &FrameTimeProvider::Instance();
    // The provider belongs to a scene object and may outlive this manager, so this subscription
    // has to be taken back: PostUninit does it, or the destructor if PostUninit never ran.
    _frameTimeProvider->OnError().Subscribe(this, &ApplicationManager::OnFrameError);
    //  2
    _gameContext = BindSingleInstance(std::make_shared<GameContext>());
    //  3-5
    BindSingleInstance(std::make_shared<SharedSerializer>());
    auto defaultSerializer = BindSingleInstance(std::make_shared<DefaultSerializer>());
    auto prefs = BindSingleInstance(
        std::make_shared<PreferencesWrapper>(defaultSerializer, platform::DevicePreferences::Store()));
    //  6
    RegisterAndBindManager(std::make_shared<PreferencesManager>(prefs));
    //  7  the frame time provider lives with its scene object; the scope only refers to it
    builder.RegisterInstance(std::shared_ptr<FrameTimeProvider>(std::shared_ptr<void>(), _frameTimeProvider));
    //  8
    auto coroutines = RegisterAndBindManager(std::make_shared<CoroutineManager>());
    coroutines->SetTimeProvider(_frameTimeProvider);
    coroutines->OnError().Subscribe(this, &ApplicationManager::OnRoutineError);
    //  9
    RegisterAndBindManager(std::make_shared<UnhandledExceptionManager>(coroutines.get(), _errorHandler.get()));
    // 10  the handler lives with its kept-alive scene object; the scope only refers to it
    ApplicationStateHandler* stateHandler = ApplicationStateHandler::Create();
    builder.RegisterInstance(std::shared_ptr<ApplicationStateHandler>(std::shared_ptr<void>(), stateHandler));
    _stateHandler = stateHandler;
    _stateHandlerObject = stateHandler->gameObject().Ref();
    // 11
    auto resources = RegisterAndBindManager(std::make_shared<ResourceManager>());
    // 12
    RegisterAndBindManager(std::make_shared<SoundManager>(*resources, *coroutines));
    // 13
    auto localization = RegisterAndBindManager(std::make_shared<LocalizationManager>());
    // 14
    auto pools = RegisterAndBindManager(std::make_shared<PoolManager>());
    // 15-17
    BindSingleInstance(std::make_shared<HardTutorialAggregator>());
    builder.RegisterType<GameSubscribeAggregator>();
    // This factory runs when the type is resolved, not here, and takes the CoroutineManager from
    // the scope that is resolving. The aggregator receives a raw pointer, so it does not keep the
    // manager alive.
    builder.RegisterType<ProcessAggregator>([](const LifetimeScope& s) {
        return std::make_shared<ProcessAggregator>(s.Resolve<CoroutineManager>().get());
    });
    // 18
    builder.RegisterType<Game::GameEventsAggregator>();
    // 19-22
    auto timeManager = RegisterAndBindManager(std::make_shared<TimeManager>());
    // GameContext was bound in row 2, before the time managers existed, so its raw pointers are
    // filled in as each one is made. Code that reads them from the context must run after this
    // point.
    _gameContext->TimeManager = timeManager.get();
    auto timersManager = RegisterAndBindManager(std::make_shared<TimersManager>());
    _gameContext->TimersManager = timersManager.get();
    RegisterAndBindManager(std::make_shared<TimerProcessorManager>(coroutines.get(), timersManager.get()));
    builder.RegisterType<TimerProcessorAggregator>([](const LifetimeScope& s) {
        return std::make_shared<TimerProcessorAggregator>(s.Resolve<TimerProcessorManager>());
    });
    // 23  the interface's plumbing (not bound)
    auto uiObjects = InterfaceRoot::Create();
    auto uiLoader = std::make_shared<Core::Client::Ui::ResourceManagerUiResourceLoader>(resources.get());
    // The plumbing is not bound in the scope, so _owned keeps it alive for the raw pointers handed
    // to the factory, the visualizer and the system views. Entries are pushed in creation order,
    // which the destructor relies on.
    _owned.push_back(uiLoader);
    uiObjects.Layers->Init(Core::Client::Ui::UiLayers::AllLayers);
    auto history = std::make_shared<Core::Client::Ui::LayersHistory>();
    _owned.push_back(history);
    _owned.push_back(std::make_shared<Core::Client::Ui::CanvasVisualizer>(uiObjects.Layers, history.get()));
    auto viewCreator = std::make_shared<Core::Client::Ui::CanvasViewCreator>(pools.get(), uiObjects.PoolContainer);
    _owned.push_back(viewCreator);
    //     The loading pipeline, the error dialog and the back key reach the views through
    //     these (rows 34 and 35).
    auto systemViews = std::make_shared<::Ui::UiSystemViews>(history.get());
    _owned.push_back(systemViews);
    // 24
    auto animator = RegisterAndBindManager(std::make_shared<DialogQueueAnimator>());
    // 25
    auto uiFactory = std::make_shared<Core::Client::Ui::UiFactory>(uiLoader.get(), viewCreator.get(), history.get());
    _owned.push_back(uiFactory);
    // 26-27
    RegisterAndBindManager(std::make_shared<UiManager>());
    // (the resource-loading step takes the grey materials through IUiMaterials)
    auto uiMaterials = RegisterAndBindManager(std::make_shared<UiMaterialManager>(resources.get()));
    builder.RegisterInstance<IUiMaterials>(uiMaterials);
    // 28
    InitServerlessLocalProfileService();
    // 29-31
    std::shared_ptr<AttributionAnalyticsManager> attribution;
    if (_sdkSettings.SendAnalytics)
        attribution = std::make_shared<AttributionAnalyticsManager>(_sdkSettings.Attribution, _sdkSettings.Testing);
    // With SendAnalytics off, attribution is still a null pointer here and the flag passed beside
    // it is false, so the two agree.
    auto multiSend = RegisterAndBindManager(std::make_shared<MultiSendAnalyticsManager>(_sdkSettings.SendAnalytics, attribution));
    RegisterAndBindManager(std::make_shared<AnalyticsEventManager>(multiSend.get(), _gameContext.get()));
    // 32
    LocalNotificationsSources notificationSources;
    // The notifications manager gets small functions instead of the managers themselves. Each call
    // asks for the current value, so a label or time is not a snapshot taken during composition;
    // the captured raw pointers require the localization and time managers to be alive at every
    // call.
    notificationSources.LocalizationsLoaded = [l = localization.get()] { return l->LocalizationsLoaded(); };
    notificationSources.GetText = [l = localization.get()](const std::string& key) { return l->GetLabel(key); };
    notificationSources.NowUtcMs = [t = timeManager.get()] { return t->TimestampMs(); };
    RegisterAndBindManager(std::make_shared<LocalNotificationsManager>(stateHandler, std::move(notificationSources)));
    // 33
    _scenesManager = RegisterAndBindManager(std::make_shared<ScenesManager>()).get();
    // 34
    RegisterAndBindManager(std::make_shared<BackButtonManager>(stateHandler, systemViews.get()));
    // 35  (the loading pipeline and the error dialog reach it as ISystemViews)
    auto viewBuilder = RegisterAndBindManager(std::make_shared<ViewBuilderManager>(uiFactory.get(), animator.get(), localization.get()));
    // systemViews and the view builder are linked in two steps: BackButtonManager in row 34
    // already needs systemViews, while the builder is made only in row 35. Nothing may show a view
    // through systemViews before this call.
    systemViews->SetViewBuilder(viewBuilder.get());
    builder.RegisterInstance<ISystemViews>(systemViews);
    //     and the logic's show rows as IViewBuilderService
    builder.RegisterInstance<IViewBuilderService>(std::make_shared<::Ui::ViewBuilderService>(viewBuilder.get(), systemViews.get()));
    _systemViews = systemViews.get();
    _localization = localization.get();
    // 36  (the last loading step reaches it as IGameStateLoader)
    auto gameState = RegisterAndBindManager(std::make_shared<Game::GameStateController>());
    builder.RegisterInstance<IGameStateLoader>(gameState);
    //     and the tutorial objects of each game scope through ITutorialLoading
    builder.RegisterInstance<ITutorialLoading>(std::make_shared<Game::HardTutorialLoading>());
    // 37  lifted tutorial elements outlive the line that lifted them
    RegisterAndBindManager(std::make_shared<Game::HardTutorials::Utilities::HardTutorialProxySwapperManager>());
    // 38  a sign-out restarts the client
    RegisterAndBindManager(std::make_shared<SocialManager>(
        [] { GameRestarter::Restart(GameRestartReason::DeauthorizeFromSocialSystem); }));
    // 39
    auto mediatedAds = std::make_shared<MediatedAdManager>(_sdkSettings.AdMediation);
    // Registration, the entry in _managerOrder and the binding are written out one by one because
    // this manager is bound through its IAdManager interface. _managerOrder supplies the count
    // that PostInit logs, so leaving the entry out would make that number too low.
    RegisterManager(mediatedAds.get());
    _managerOrder.push_back(platform::ShortTypeName<MediatedAdManager>());
    BindAsInterfaceSingleInstance<IAdManager>(mediatedAds);
    // 40
    RegisterAndBindManager(std::make_shared<UnlockUiManager>());
    // 41
    RegisterAndBindManager(std::make_shared<Game::Ads::GameAdManager>());
    // 42
    RegisterAndBindManager(std::make_shared<Game::OffersLogicManager>());
    // 43
    _saveTrigger = RegisterAndBindManager(std::make_shared<SaveTriggerManager>()).get();
    // 44
    DependencyScope::SetApplicationBuilder(std::move(_applicationContainerBuilder));
    // The builder has been moved into DependencyScope, so the member is given a fresh, empty one.
    // A registration made in it after this point does not reach the application scope.
    _applicationContainerBuilder = ContainerBuilder();
}

void ApplicationManager::InitServerlessLocalProfileService() {
    auto profile = std::make_shared<ServerlessLocalProfileManager>();
    RegisterManager(profile.get());
    _managerOrder.push_back(platform::ShortTypeName<ServerlessLocalProfileManager>());
    BindAsInterfaceSingleInstance<ILocalProfileManager>(profile);
}

// Needs a finished PreInit: the save trigger, the system views and the scenes manager are used
// without a null check. With _launchApplication false everything is composed but no scene is
// switched to.
void ApplicationManager::PostInit() {
    // Leaving the game (pause, quit) saves once, after every manager's hooks.
    if (StateHandlerAlive())
        _stateHandler->SetLeavingScope([save = _saveTrigger](const std::function<void()>& hooks) { save->SaveOnceAfter(hooks); });
    if (CameraAlive()) {
        // The controller was created in the constructor, before there was a scope to inject from,
        // so injection and enabling are done by hand now, in this order. PreUninit calls the
        // matching OnDisable.
        _cameraController->Inject();
        _cameraController->OnEnable();
    }
    _errorHandler->RegisterProcessor(std::make_shared<UnknownExceptionProcessor>(_systemViews, _localization),
                                     UnknownExceptionProcessor::Priority);
    _logger.Information("Application composed with {count} managers", _managerOrder.size());
    if (_launchApplication) {
        if (_appSettings.ShowLoginPanel)
            _scenesManager->SwitchToDevLogin();
        else
            _scenesManager->SwitchToReleaseGame();
    }
}

bool ApplicationManager::CameraAlive() const {
    // The two tests cover different cases: lock() fails when the object has been freed, while
    // IsDestroyed() catches one that somebody still holds after its destruction.
    auto object = _cameraObject.lock();
    return _cameraController && object && !object->IsDestroyed();
}

bool ApplicationManager::StateHandlerAlive() const {
    auto object = _stateHandlerObject.lock();
    return _stateHandler && object && !object->IsDestroyed();
}

void ApplicationManager::RaiseQuit() {
    if (StateHandlerAlive()) _stateHandler->RaiseQuit();
}

void ApplicationManager::PreUninit() {
    // The function installed in PostInit captures _saveTrigger as a raw pointer. It is removed
    // before teardown goes on, or a pause or quit raised afterwards could call into a save manager
    // that no longer exists.
    if (StateHandlerAlive()) _stateHandler->SetLeavingScope({});
    // The camera's routines and subscriptions go before the managers they live on.
    if (CameraAlive()) _cameraController->OnDisable();
}

// The error subscription goes before the scope is disposed, so a frame error raised during
// disposal no longer comes back to this object. The null pointer tells the destructor that this
// step is done.
void ApplicationManager::PostUninit() {
    if (_frameTimeProvider) _frameTimeProvider->OnError().Unsubscribe(this, &ApplicationManager::OnFrameError);
    _frameTimeProvider = nullptr;
    DependencyScope::Dispose();
}

} // namespace AppSystems
