/*
 * Composes the whole application without a display and checks the result. One test builds
 * ApplicationManager directly and compares the manager order and the contents of the game scope;
 * the other enters through the start scene, runs frames and ends with the quit notification. Both
 * work on state shared by the process, such as the data path, the preferences and the dependency
 * scope, so the test class gives each an empty folder and resets the process state afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "Backend/ProcessState.h"
#include "App/Application.h"
#include "Backend/FrameLoop.h"
#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "Game/GameEvents/GameEventsAggregator.h"
#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/AppTime/TimerProcessorManager.h"
#include "AppSystems/AppTime/TimersManager.h"
#include "AppSystems/Application/ApplicationInitializer.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "AppSystems/LocalProfile/ServerlessLocalProfileManager.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Core/Client/Tools/ScreenSleepTimeoutManager.h"
#include "Scene/SceneManager.h"
#include "Storage/DevicePreferences.h"

using namespace AppSystems;
namespace fs = std::filesystem;

namespace {

class ApplicationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name depends on the process id alone, so tests run in one process share it; the
        // folder is therefore removed before a test as well as after.
        folder = fs::temp_directory_path() / ("dravolt_appmgr_" + std::to_string(getpid()));
        fs::remove_all(folder);
        platform::Application::SetDataPath(folder.string());
        // Comes after the new data path is set, so that preferences opened earlier in the process
        // are not carried into this test.
        platform::DevicePreferences::Close();
    }
    void TearDown() override {
        // The reset runs while the folder still exists, in case something it ends still touches
        // its files.
        platform::ProcessState::Reset();
        fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_F(ApplicationManagerTest, RegistersTheTableInOrderAndBindsIt) {
    ApplicationManager app(false);
    app.InitManager();
    // The order carries dependencies: CoroutineManager and TimersManager, for example, stand
    // before TimerProcessorManager, which works on both. Adding, removing or moving a manager
    // means changing this list too.
    std::vector<std::string> expected{"PreferencesManager", "CoroutineManager",  "UnhandledExceptionManager", "ResourceManager",
                                      "SoundManager",      "LocalizationManager", "PoolManager", "TimeManager",
                                      "TimersManager",     "TimerProcessorManager", "DialogQueueAnimator", "UiManager", "UiMaterialManager", "ServerlessLocalProfileManager",
                                      "MultiSendAnalyticsManager", "AnalyticsEventManager", "LocalNotificationsManager", "ScenesManager",
                                      "BackButtonManager", "ViewBuilderManager", "GameStateController", "HardTutorialProxySwapperManager", "SocialManager",
                                      "MediatedAdManager", "UnlockUiManager", "GameAdManager", "OffersLogicManager", "SaveTriggerManager"};
    EXPECT_EQ(app.ManagerOrder(), expected);

    auto& scope = *DependencyScope::Game();
    ASSERT_TRUE(scope.Parent()); // the root's empty first child
    EXPECT_EQ(scope.Resolve<GameContext>(), app.Context());
    // The context's bare pointers and the scope must lead to the same objects; otherwise code that
    // takes the clock from the context and code that has it injected could read different times.
    EXPECT_EQ(scope.Resolve<TimeManager>().get(), app.Context()->TimeManager);
    EXPECT_EQ(scope.Resolve<TimersManager>().get(), app.Context()->TimersManager);
    EXPECT_TRUE(scope.Resolve<TimeManager>()->IsInited());
    EXPECT_TRUE(scope.Resolve<SaveTriggerManager>()->IsInited());
    EXPECT_TRUE(scope.IsRegistered<ILocalProfileManager>());
    EXPECT_FALSE(scope.IsRegistered<ServerlessLocalProfileManager>()); // interface only
    for (bool registered : {scope.IsRegistered<ApplicationSettings>(), scope.IsRegistered<SdkSettings>(),
                            scope.IsRegistered<BuildInfo>(), scope.IsRegistered<LoggingLevelSwitch>(),
                            scope.IsRegistered<Core::Client::ErrorHandler>(), scope.IsRegistered<HardTutorialAggregator>(),
                            scope.IsRegistered<Core::Client::ResourceManager>()})
        EXPECT_TRUE(registered);
    EXPECT_EQ(scope.Resolve<LoggingLevelSwitch>()->MinimumLevel, platform::LogLevel::Error);
    // Aggregators are new for every injection.
    EXPECT_NE(scope.Resolve<Core::Client::ProcessAggregator>(), scope.Resolve<Core::Client::ProcessAggregator>());
    EXPECT_NE(scope.Resolve<GameSubscribeAggregator>(), scope.Resolve<GameSubscribeAggregator>());
    EXPECT_NE(scope.Resolve<Game::GameEventsAggregator>(), scope.Resolve<Game::GameEventsAggregator>());
    EXPECT_NE(scope.Resolve<TimerProcessorAggregator>(), scope.Resolve<TimerProcessorAggregator>());
    // Unlike the four aggregators above, this one is a single shared object, so what one user
    // changes in it is seen by the others.
    EXPECT_EQ(scope.Resolve<HardTutorialAggregator>(), scope.Resolve<HardTutorialAggregator>());
    // Bound in the constructor, not a manager: never initialised.
    auto sleep = scope.Resolve<Core::Client::ScreenSleepTimeoutManager>();
    ASSERT_NE(sleep, nullptr);
    EXPECT_FALSE(sleep->IsInited());

    // This pointer keeps the manager alive past the shutdown, so its state can be read once the
    // scope no longer resolves it.
    auto time = scope.Resolve<TimeManager>();
    app.UninitManager();
    EXPECT_FALSE(time->IsInited());
    // Game() still returns the scope after the shutdown, marked as disposed, so it can be asked
    // instead of being null.
    EXPECT_TRUE(DependencyScope::Game()->IsDisposed());
}

TEST_F(ApplicationManagerTest, StartSceneComposesRunsFramesAndShutsDownOnQuit) {
    ApplicationInitializer::RegisterStartScene(false);
    platform::SceneManager::LoadSceneAsync(ApplicationInitializer::StartSceneName);
    // The scene loads asynchronously, so a frame runs before its initializer is looked up.
    platform::FrameLoop::RunFrame(1.0 / 120);
    auto* initializer = platform::GameObject::FindObjectOfType<ApplicationInitializer>();
    ASSERT_NE(initializer, nullptr);
    ASSERT_NE(initializer->Instance(), nullptr);
    EXPECT_EQ(platform::Application::targetFrameRate(), 120);
    // Init and Uninit must alternate: a second Init while an application exists throws, and so
    // does the Uninit further down, after the quit has already ended it.
    EXPECT_THROW(initializer->Init(), platform::InvalidOperationException);

    auto context = initializer->Instance()->Context();
    // Play time is kept in GameData, so a profile has to be in the context before the frames whose
    // time is to be counted.
    context->GameData = DependencyScope::Resolve<ILocalProfileManager>()->Load();
    // 240 frames of 1/120 s make two seconds, enough for several of the half-second steps in which
    // play time grows.
    for (int i = 0; i < 240; ++i) platform::FrameLoop::RunFrame(1.0 / 120);
    EXPECT_GT(context->GameData->Time.TotalTimeInGameMs, 0); // the clocks run on the frames

    // The quit notification does the whole shutdown by itself, and the instance is gone when the
    // call returns.
    platform::Application::NotifyQuit();
    EXPECT_EQ(initializer->Instance(), nullptr);
    EXPECT_THROW(initializer->Uninit(), platform::InvalidOperationException);
    // A second start composes a fresh application over the same frame provider.
    initializer->Init();
    // The local context pointer still holds the first object, so the new one cannot reuse its
    // address and the comparison is meaningful.
    EXPECT_NE(initializer->Instance()->Context(), context);
    // No quit notification follows for this second application, so it is ended by hand before
    // TearDown removes the folder.
    initializer->Uninit();
}

} // namespace
