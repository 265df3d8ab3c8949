// The whole client, headless: start-up, the loading pipeline into the game scene,
// failures reaching the error dialog, and the soft restart.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/HeadlessClientFixture.h"
#include <unistd.h>

#include "App/Application.h"
#include "App/FrameLoop.h"
#include "App/HeadlessBackend.h"
#include "AppSystems/Application/ApplicationInitializer.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Loader/CatalogueStandIns.h"
#include "AppSystems/Loader/HeadlessSystemViews.h"
#include "Sdk/SdkServices.h"
#include "AppSystems/LocalProfile/ILocalProfileManager.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "AppSystems/SystemState/ApplicationStateHandler.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "Core/Client/Tools/DebugCoroutineProcessor.h"
#include "Game/GameLevel/GameSceneInstaller.h"
#include "Log/Log.h"
#include "Scene/GameObject.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneRegistry.h"
#include "Storage/DevicePreferences.h"

namespace {

namespace fs = std::filesystem;
using namespace AppSystems;

class StartToGameTest : public TestSupport::HeadlessClientFixture {
protected:
    StartToGameTest() : HeadlessClientFixture("dravolt_start_") {}
    // Frames until the pipeline has ended and its outcome is handled (at most `limit`).
    void RunUntilLoaded(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            Backend.Step(1.0 / 60);
            if (GameRestarter::IsRestarting() || !DependencyScope::Game() || DependencyScope::Game()->IsDisposed()) continue;
            auto scenes = DependencyScope::Game()->TryResolve<ScenesManager>();
            if (scenes && scenes->LoadingDone()) {
                Backend.Step(1.0 / 60); // the loading routine closes the screen or reports the error
                return;
            }
        }
        FAIL() << "the pipeline did not end";
    }
    HeadlessSystemViews& Views() {
        return dynamic_cast<HeadlessSystemViews&>(*DependencyScope::Game()->Resolve<ISystemViews>());
    }
    GameContext& Context() { return *DependencyScope::Game()->Resolve<GameContext>(); }
    int CountAlive(const std::string& name) {
        int count = 0;
        for (const auto& object : platform::SceneRegistry::Get().Snapshot())
            count += !object->IsDestroyed() && object->name() == name;
        return count;
    }
    void Restart(GameRestartReason reason) {
        GameRestarter::Restart(reason);
        for (int i = 0; i < 10 && GameRestarter::IsRestarting(); ++i) Backend.Step(1.0 / 60);
        ASSERT_FALSE(GameRestarter::IsRestarting());
        RunUntilLoaded();
    }

    platform::HeadlessBackend Backend;
};

TEST_F(StartToGameTest, PipelineRunsEveryStepAndSwitchesToTheGameScene) {
    Start();
    RunUntilLoaded();
    ASSERT_FALSE(DependencyScope::Game()->Resolve<ScenesManager>()->LoadingFailed());
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "GameScene");
    auto* screen = Views().LastScreenLoader();
    ASSERT_NE(screen, nullptr);
    std::vector<float> distinct;
    for (float p : screen->Progress)
        if (distinct.empty() || distinct.back() != p) distinct.push_back(p);
    std::vector<float> expected;
    for (int i = 0; i <= 9; ++i) expected.push_back(static_cast<float>(i) / 9.0f);
    EXPECT_EQ(distinct, expected);
    EXPECT_TRUE(screen->Finished);
    EXPECT_TRUE(screen->Closed);
    EXPECT_EQ(screen->UserIdText, "User ID: "); // a new profile has no id
    EXPECT_TRUE(screen->Hints.empty());         // the catalogue has no loading hints
    EXPECT_NE(Context().Defs, nullptr);
    EXPECT_NE(Context().GameData, nullptr);
    EXPECT_TRUE(DependencyScope::Game()->Resolve<LocalizationManager>()->LocalizationsLoaded());
    EXPECT_FALSE(Views().ShownError().has_value());
}

TEST_F(StartToGameTest, FailingStepReachesTheErrorDialogAndNothingAfterItRuns) {
    const std::string unreadable = "{ this is not a profile";
    platform::DevicePreferences::Store().SetString("Profile", unreadable);
    Start();
    RunUntilLoaded();
    EXPECT_TRUE(DependencyScope::Game()->Resolve<ScenesManager>()->LoadingFailed());
    // Steps 1-4 ran, the profile step failed, the game was never loaded.
    EXPECT_NE(Context().Defs, nullptr);
    EXPECT_EQ(Context().GameData, nullptr);
    EXPECT_NE(platform::SceneManager::ActiveSceneName(), "GameScene");
    auto* screen = Views().LastScreenLoader();
    EXPECT_FLOAT_EQ(screen->Progress.back(), 4.0f / 9.0f);
    EXPECT_FALSE(screen->Finished);
    EXPECT_FALSE(screen->Closed); // stays under the error dialog
    ASSERT_TRUE(Views().ShownError().has_value());
    EXPECT_EQ(Views().ShownError()->Title, "Something went wrong");
    EXPECT_EQ(Views().ShownError()->ButtonText, "Restart");
    EXPECT_EQ(platform::DevicePreferences::Store().GetString("Profile"), unreadable); // untouched

    // The dialog's button restarts; with the profile mended the game loads.
    platform::DevicePreferences::Store().DeleteKey("Profile");
    Views().PressErrorButton();
    for (int i = 0; i < 10 && GameRestarter::IsRestarting(); ++i) Backend.Step(1.0 / 60);
    RunUntilLoaded();
    EXPECT_FALSE(DependencyScope::Game()->Resolve<ScenesManager>()->LoadingFailed());
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "GameScene");
}

TEST_F(StartToGameTest, RestartKeepsOnlyKeepListObjectsAndReloadsTheProfile) {
    Start();
    RunUntilLoaded();
    // Held so that the new context cannot reuse the old one's address.
    auto firstContext = DependencyScope::Game()->Resolve<GameContext>();
    auto kept = platform::GameObject::Create("-DebugCoroutineProcessor-neighbour");
    platform::GameObject::DontDestroyOnLoad(kept.get());
    // The desktop ad clip's object, made by the process's ad service, outlives the client.
    platform::GameObjectRef adClipRef;
    if (auto adClip = platform::GameObject::Find(platform::sdk::SdkServices::AdClipObjectName)) adClipRef = adClip->Ref();
    ASSERT_FALSE(adClipRef.expired());
    // Someone else writes the stored profile meanwhile (the debug console's profile load).
    DependencyScope::Game()->Resolve<ILocalProfileManager>()->SetSave(R"({"UserId":"player-7"})");

    Restart(GameRestartReason::Cheat);
    EXPECT_NE(&Context(), firstContext.get());
    ASSERT_NE(Context().GameData, nullptr);
    EXPECT_EQ(Context().GameData->UserId.value_or(""), "player-7");
    EXPECT_EQ(Views().LastScreenLoader()->UserIdText, "User ID: player-7");
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "GameScene");
    EXPECT_TRUE(kept->IsDestroyed()); // not on the keep list
    EXPECT_EQ(CountAlive(Core::Client::DebugCoroutineProcessor::Name), 1);
    EXPECT_EQ(CountAlive("ApplicationInitializer"), 1);
    EXPECT_EQ(CountAlive(ApplicationStateHandler::ObjectName), 1);
    ASSERT_FALSE(adClipRef.expired());
    EXPECT_FALSE(adClipRef.lock()->IsDestroyed());
    EXPECT_EQ(CountAlive(platform::sdk::SdkServices::AdClipObjectName), 1);
}

TEST_F(StartToGameTest, LanguageChoiceIsStoredAndAppliedAfterRestart) {
    Start();
    RunUntilLoaded();
    auto localization = DependencyScope::Game()->Resolve<LocalizationManager>();
    EXPECT_EQ(localization->Language(), "English");
    EXPECT_EQ(localization->GetLabel("System_Restart_Button"), "Restart");
    localization->SetLanguage("Russian"); // as the settings dialog does, then restarts
    Restart(GameRestartReason::ChangeLanguage);
    auto again = DependencyScope::Game()->Resolve<LocalizationManager>();
    EXPECT_NE(again, localization);
    EXPECT_EQ(again->Language(), "Russian");
    EXPECT_TRUE(again->LocalizationsLoaded());
    EXPECT_EQ(again->GetLabel("System_Restart_Button"), "Перезапустить");
}

} // namespace
