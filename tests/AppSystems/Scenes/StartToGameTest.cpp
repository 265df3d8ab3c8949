// The whole client, headless: start-up, the loading pipeline into the game scene,
// failures reaching the error dialog, and the soft restart.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "Support/HeadlessClientFixture.h"
#include <unistd.h>

#include "App/Application.h"
#include "App/FrameLoop.h"
#include "App/HeadlessBackend.h"
#include "AppSystems/Application/ApplicationInitializer.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Loader/CatalogueStandIns.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "SystemUi/WidgetWindow.h"
#include "Gui/Graphic.h"
#include "Ui/Screens/ScreenLoader.h"
#include "Ui/Screens/SystemDialogs.h"
#include "Sdk/SdkServices.h"
#include "AppSystems/LocalProfile/ILocalProfileManager.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "AppSystems/SystemState/ApplicationStateHandler.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "Audio/AudioClip.h"
#include "Core/Client/SoundSystem/SoundManager.h"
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
    // What the loader screen showed, read every frame while it was open.
    struct LoaderSeen {
        std::vector<std::string> Progress; // the percentage texts, each change once
        std::string UserId, Hint;
        bool FinishedAt100 = false; // the screen read "100%" when it closed
        int CappedFramesWhileOpen = 0; // frames under the loader that the desktop loop would cap
    };
    // Frames until the pipeline has ended and its outcome is handled (at most `limit`).
    void RunUntilLoaded(int limit = 600) {
        Seen = {};
        for (int i = 0; i < limit; ++i) {
            Backend.Step(1.0 / 60);
            WatchLoader();
            if (GameRestarter::IsRestarting() || !DependencyScope::Game() || DependencyScope::Game()->IsDisposed()) continue;
            auto scenes = DependencyScope::Game()->TryResolve<ScenesManager>();
            if (scenes && scenes->LoadingDone()) {
                Backend.Step(1.0 / 60); // the loading routine closes the screen or reports the error
                WatchLoader();
                return;
            }
        }
        FAIL() << "the pipeline did not end";
    }
    // The open view of type T (the templates' own copies are never inited).
    template <class T>
    static T* OpenView() {
        for (const auto& object : platform::SceneRegistry::Get().Snapshot())
            if (!object->IsDestroyed())
                if (auto* view = object->GetComponent<T>(); view && view->IsInited()) return view;
        return nullptr;
    }
    void WatchLoader() {
        auto* loader = OpenView<Ui::ScreenLoader>();
        if (!loader) {
            _loaderOpen = false;
            return;
        }
        _loaderOpen = true;
        Seen.CappedFramesWhileOpen += platform::Application::frameCapSuspended() ? 0 : 1;
        const std::string progress = loader->LabelProgress()->text();
        if (Seen.Progress.empty() || Seen.Progress.back() != progress) Seen.Progress.push_back(progress);
        Seen.UserId = loader->LabelUserId()->text();
        if (loader->HintPanel()->activeSelf()) Seen.Hint = loader->LabelHint()->text();
    }
    bool LoaderOpen() const { return _loaderOpen; }
    static std::string WindowTitle(Ui::DialogBase* dialog) {
        auto* header = dialog->Window()->ContainerHeader();
        return header->transform().GetChild(0).gameObject().GetComponentInChildren<platform::ui::Text>()->text();
    }
    static SystemUi::WidgetButton* OnlyButton(Ui::DialogSystemError* dialog) {
        return dialog->PivotButton()->GetChild(0).gameObject().GetComponent<SystemUi::WidgetButton>();
    }
    LoaderSeen Seen;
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

private:
    bool _loaderOpen = false;
};

TEST_F(StartToGameTest, PipelineRunsEveryStepUnderTheLoaderAndSwitchesToTheGameScene) {
    Start();
    RunUntilLoaded();
    ASSERT_FALSE(DependencyScope::Game()->Resolve<ScenesManager>()->LoadingFailed());
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "GameScene");
    // The percentage climbed from 0 to 100 without stepping back, and 100 came last.
    ASSERT_GE(Seen.Progress.size(), 3u);
    EXPECT_EQ(Seen.Progress.front(), "0%");
    EXPECT_EQ(Seen.Progress.back(), "100%");
    for (size_t i = 1; i < Seen.Progress.size(); ++i)
        EXPECT_LT(std::stoi(Seen.Progress[i - 1]), std::stoi(Seen.Progress[i])) << Seen.Progress[i];
    EXPECT_EQ(Seen.UserId, "User ID: "); // a new profile has no id
    // One of the shipped hints, in the player's language.
    EXPECT_EQ(Seen.Hint.rfind("Loading_Hint_", 0), std::string::npos) << Seen.Hint;
    EXPECT_FALSE(Seen.Hint.empty());
    EXPECT_FALSE(LoaderOpen()); // closed once the game was loaded
    EXPECT_NE(Context().Defs, nullptr);
    EXPECT_NE(Context().GameData, nullptr);
    EXPECT_TRUE(DependencyScope::Game()->Resolve<LocalizationManager>()->LocalizationsLoaded());
    EXPECT_EQ(OpenView<Ui::DialogSystemError>(), nullptr);
    // The loading frames ran uncapped; the game's frames are capped at the rate it asked for.
    EXPECT_EQ(Seen.CappedFramesWhileOpen, 0);
    EXPECT_FALSE(platform::Application::frameCapSuspended());
    EXPECT_EQ(platform::Application::targetFrameRate(), 120);

    // The music track was asked for while its samples were still being converted; it
    // reaches the device once they are.
    auto* music = DependencyScope::Game()->Resolve<Core::Client::SoundManager>()->Music();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->Current(), nullptr);
    const auto clip = music->Current()->Source()->clip();
    ASSERT_NE(clip, nullptr);
    for (int i = 0; i < 2000 && clip->loadState() == platform::AudioDataLoadState::Loading; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Backend.Step(1.0 / 60);
    }
    ASSERT_EQ(clip->loadState(), platform::AudioDataLoadState::Loaded);
    EXPECT_EQ(music->Current()->Source()->clip(), clip) << "the same track plays on";
    EXPECT_EQ(music->Current()->Status, Core::Client::AudioPlayerWrapper::PlayStatus::Playing);
    EXPECT_GE(Mix_Playing(-1), 1);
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
    for (int i = 0; i < 60; ++i) Backend.Step(1.0 / 60); // the shown progress settles
    WatchLoader();
    EXPECT_TRUE(LoaderOpen()); // stays under the error dialog, at 4 of 9 steps
    EXPECT_EQ(Seen.Progress.back(), "44%");
    auto* dialog = OpenView<Ui::DialogSystemError>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowTitle(dialog), "Something went wrong");
    EXPECT_EQ(dialog->LabelMessage()->text(), "The game hit an unexpected problem. Restart to continue.");
    EXPECT_EQ(dialog->LabelMessage()->text().find("parse"), std::string::npos); // the parser's words stay in the log
    EXPECT_EQ(platform::DevicePreferences::Store().GetString("Profile"), unreadable); // untouched
    EXPECT_FALSE(platform::Application::frameCapSuspended()) << "the error dialog's frames are capped again";
    // The back key does not wave the error away.
    DependencyScope::Game()->Resolve<ApplicationStateHandler>()->OnBackPressedEvent().Invoke();
    Backend.Step(1.0 / 60);
    EXPECT_TRUE(dialog->IsInited());

    // The dialog's button restarts; with the profile mended the game loads.
    platform::DevicePreferences::Store().DeleteKey("Profile");
    OnlyButton(dialog)->FireClick();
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
    EXPECT_EQ(Seen.UserId, "User ID: player-7");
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
