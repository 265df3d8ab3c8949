#pragma once
// A fixture for tests that run the whole client headless: a fresh data folder (a new
// profile) per test, the client's scenes registered, and everything global reset after.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "Backend/ProcessState.h"
#include "App/Application.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "AppSystems/Application/ClientScenes.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "Log/Log.h"
#include "Scene/SceneManager.h"
#include "Storage/DevicePreferences.h"

namespace TestSupport {

class HeadlessClientFixture : public ::testing::Test {
protected:
    explicit HeadlessClientFixture(std::string folderPrefix) : _folderPrefix(std::move(folderPrefix)) {}

    void SetUp() override {
        platform::ProcessState::Reset();
        Folder = std::filesystem::temp_directory_path() /
                 (_folderPrefix + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Folder);
        platform::Application::SetDataPath(Folder.string());
        platform::Application::SetSystemLanguage("English");
        platform::DevicePreferences::Close();
        AppSystems::RegisterClientScenes();
    }

    void TearDown() override {
        platform::Application::NotifyQuit();
        platform::ProcessState::Reset();
        std::filesystem::remove_all(Folder);
    }

    void Start() { platform::SceneManager::LoadSceneAsync("StartScene"); }

    // Frames until the loading pipeline has ended (at most `limit`); the test fails when it
    // failed or did not end.
    static void RunUntilLoaded(platform::HeadlessBackend& backend, int limit = 600) {
        using AppSystems::DependencyScope;
        for (int i = 0; i < limit; ++i) {
            backend.Step(1.0 / 60);
            if (AppSystems::GameRestarter::IsRestarting() || !DependencyScope::Game() || DependencyScope::Game()->IsDisposed())
                continue;
            auto scenes = DependencyScope::Game()->TryResolve<AppSystems::ScenesManager>();
            if (scenes && scenes->LoadingDone()) {
                ASSERT_FALSE(scenes->LoadingFailed());
                return;
            }
        }
        FAIL() << "the pipeline did not end";
    }

    std::filesystem::path Folder;

private:
    std::string _folderPrefix;
};

} // namespace TestSupport
