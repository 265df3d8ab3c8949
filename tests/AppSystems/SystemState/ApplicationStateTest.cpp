/*
 * Runs the application-state handler and the game restarter on a headless platform, one simulated
 * frame at a time. The handler tests raise platform notifications and compare what its subscribers
 * and the log receive. The restart tests register scenes whose callbacks stand for the client's
 * start, ask for a restart, step some frames and then look at start counts, quit counts and which
 * objects survived. Scenes, objects and the restarter are reached through static calls, so the
 * process state is reset before and after each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "App/Application.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "App/Time.h"
#include "Log/Log.h"
#include "AppSystems/SystemState/ApplicationStateHandler.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "Core/Client/Tools/DebugCoroutineProcessor.h"
#include "Scene/GameObject.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneRegistry.h"

namespace {

using AppSystems::ApplicationStateHandler;
using AppSystems::GameRestarter;
using AppSystems::GameRestartReason;

class ApplicationStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ProcessState::Reset();
    }
    void TearDown() override {
        platform::ProcessState::Reset();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Backend.Step(1.0 / 60);
    }
    // Built before SetUp and destroyed after TearDown, so both resets run while the backend
    // exists.
    platform::HeadlessBackend Backend;
};

TEST_F(ApplicationStateTest, PlatformNotificationsReachTheListeners) {
    auto* handler = ApplicationStateHandler::Create();
    std::vector<std::string> seen;
    // The three subscribers write to one list, so the final comparison checks the order across
    // events as well as their number.
    handler->OnApplicationPauseEvent().Subscribe([&](bool paused) { seen.push_back(paused ? "pause" : "resume"); });
    handler->OnApplicationQuitEvent().Subscribe([&] { seen.push_back("quit"); });
    handler->OnBackPressedEvent().Subscribe([&] { seen.push_back("back@" + std::to_string(platform::Time::frameCount())); });
    // Brings the frame count to 1, so the key pressed below is seen in frame 2 and logged as
    // "back@2".
    Frames(1);

    Backend.Pause(true);
    Backend.Pause(false);
    Backend.PressKey(platform::KeyCode::Escape);
    Frames(3); // the press is seen in the first of these frames only
    Backend.Quit();
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "back@2", "quit"}));
}

TEST_F(ApplicationStateTest, HandlerSurvivesSceneLoadsAndLogsLowMemory) {
    ApplicationStateHandler::Create();
    // The scene's builder is empty, so a handler found after the load must have come through from
    // before it.
    platform::SceneManager::RegisterScene("Other", [] {});
    platform::SceneManager::LoadSceneAsync("Other");
    Frames(1);
    auto object = platform::GameObject::Find(ApplicationStateHandler::ObjectName);
    ASSERT_NE(object, nullptr);
    // Keeps warnings alone, so messages of other levels cannot upset the exact comparison below.
    struct Warnings : platform::ILogEventSink {
        std::vector<std::string> texts;
        void Emit(const platform::LogEvent& e) override {
            if (e.Level == platform::LogLevel::Warning) texts.push_back(e.Message);
        }
    };
    auto log = std::make_shared<Warnings>();
    platform::Log::AddEventSink(log);
    platform::Application::NotifyLowMemory(); // logs only
    EXPECT_EQ(log->texts, std::vector<std::string>{"System generated Low Memory warning"});
    platform::GameObject::Destroy(object.get());
    platform::Application::NotifyLowMemory(); // the destroyed handler no longer listens
    EXPECT_EQ(log->texts.size(), 1u);
    platform::Log::RemoveEventSink(log);
}

// A client in miniature: the start scene creates one object and hands the keep list
// and its quit handling to the restarter, as start-up does.
struct MiniClient {
    int starts = 0;
    int quits = 0;
    // The scene callback holds this object's address, so the client must outlive each load of
    // StartScene.
    void Register() {
        GameRestarter::RegisterEmptyScene();
        platform::SceneManager::RegisterScene("StartScene", [this] {
            ++starts;
            auto root = platform::GameObject::Create("ClientRoot");
            // Protects the root from plain scene loads, so if the old root is gone after a
            // restart, the restarter removed it.
            platform::GameObject::DontDestroyOnLoad(root.get());
            platform::GameObject::Create("ClientChild", &root->transform());
            // Runs on each start. The later check for a list of 2 entries shows that a second
            // start replaces the first list instead of growing it to 4.
            GameRestarter::Initialize({"-DebugCoroutineProcessor", "KeptByName"}, [this] { ++quits; });
        });
    }
};

TEST_F(ApplicationStateTest, RestartKeepsOnlyTheKeepListAndStartsAgain) {
    MiniClient client;
    client.Register();
    platform::SceneManager::LoadSceneAsync("StartScene");
    Frames(1);
    ASSERT_EQ(client.starts, 1);

    auto kept = platform::GameObject::Create("KeptByName");
    platform::GameObject::DontDestroyOnLoad(kept.get());
    // Being protected from scene loads is not enough to outlast a restart: this name is not on the
    // keep list.
    auto keptAliveOnly = platform::GameObject::Create("AliveButNotListed");
    platform::GameObject::DontDestroyOnLoad(keptAliveOnly.get());
    auto inactive = platform::GameObject::Create("Inactive");
    platform::GameObject::DontDestroyOnLoad(inactive.get());
    inactive->SetActive(false);
    auto sceneObject = platform::GameObject::Create("PlainSceneObject");
    // Bears a listed name but sits under an unlisted parent, so it shows that a child's name does
    // not save it.
    auto listedChild = platform::GameObject::Create("KeptByName", &keptAliveOnly->transform());

    GameRestarter::Restart(GameRestartReason::ChangeLanguage);
    // Two separate restarts would give 2 quits and 3 starts; the checks below expect 1 and 2.
    GameRestarter::Restart(GameRestartReason::ChangeLanguage); // joins the one under way
    Frames(6);

    EXPECT_EQ(client.quits, 1);
    EXPECT_EQ(client.starts, 2);
    EXPECT_FALSE(GameRestarter::IsRestarting());
    EXPECT_FALSE(kept->IsDestroyed());
    EXPECT_TRUE(keptAliveOnly->IsDestroyed());
    EXPECT_TRUE(listedChild->IsDestroyed()); // went with its parent
    EXPECT_FALSE(inactive->IsDestroyed());   // only active objects are cleared
    EXPECT_TRUE(sceneObject->IsDestroyed());
    EXPECT_NE(platform::GameObject::Find(Core::Client::DebugCoroutineProcessor::Name), nullptr);
    // One client again: the old root and child are gone, the new ones stand.
    int roots = 0, children = 0;
    for (const auto& object : platform::SceneRegistry::Get().Snapshot()) {
        // A snapshot can still hold destroyed objects, which would be counted as a second root or
        // child.
        if (object->IsDestroyed()) continue;
        roots += object->name() == "ClientRoot";
        children += object->name() == "ClientChild";
    }
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(children, 1);
    // The new start handed its own list and callback.
    EXPECT_EQ(GameRestarter::KeepList().size(), 2u);
    // A further restart must run in full, which shows that the first one left no state that blocks
    // it.
    GameRestarter::Restart(GameRestartReason::Cheat);
    Frames(6);
    EXPECT_EQ(client.quits, 2);
    EXPECT_EQ(client.starts, 3);
}

TEST_F(ApplicationStateTest, RestartWithoutKeepListSparesItsOwnHost) {
    MiniClient client;
    GameRestarter::RegisterEmptyScene();
    // Initialize is not called here, so there is no keep list and no quit callback. The test never
    // loads this scene itself either, so the one start counted comes from the restart.
    platform::SceneManager::RegisterScene("StartScene", [&] { ++client.starts; });
    GameRestarter::Restart(GameRestartReason::UnknownException);
    Frames(6);
    EXPECT_EQ(client.starts, 1);
    EXPECT_EQ(client.quits, 0);
}

} // namespace
