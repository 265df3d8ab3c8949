/*
 * Starts the client without a window on an empty profile and steps it at 60 frames a second until
 * the game scene reports its loading done. Construction does the whole start-up, so a benchmark
 * then only steps frames and reads the draws. Destruction quits the client, resets the process
 * state and deletes the profile.
 */
#pragma once
// The whole client running headless on a fresh profile in a data folder of its own, started
// as a player starts it and run until the game scene's loading is done.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "App/Application.h"
#include "Backend/HeadlessBackend.h"
#include "Backend/ProcessState.h"
#include "AppSystems/Application/ClientScenes.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "Scene/SceneManager.h"
#include "Storage/DevicePreferences.h"

namespace Bench {

struct FullClient {
    explicit FullClient(const std::string& name) {
        platform::ProcessState::Reset();
        // The process id keeps benchmarks running side by side apart; leftovers under the same
        // name are removed next.
        folder = std::filesystem::temp_directory_path() / ("dravolt_" + name + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        platform::Application::SetDataPath(folder.string());
        platform::Application::SetSystemLanguage("English");
        platform::DevicePreferences::Close();
        AppSystems::RegisterClientScenes();
        platform::SceneManager::LoadSceneAsync("StartScene");
        // At most 900 steps, 15 simulated seconds. If loading takes longer, loaded stays false,
        // which the caller can check.
        for (int i = 0; i < 900 && !loaded; ++i) {
            backend.Step(1.0 / 60);
            const auto& game = AppSystems::DependencyScope::Game();
            if (!game || game->IsDisposed()) continue;
            auto scenes = game->TryResolve<AppSystems::ScenesManager>();
            loaded = scenes && scenes->LoadingDone();
        }
        backend.Step(1.0 / 60);
    }
    ~FullClient() {
        // Quitting saves, so it has to come before the folder is removed.
        platform::Application::NotifyQuit();
        platform::ProcessState::Reset();
        std::filesystem::remove_all(folder);
    }
    FullClient(const FullClient&) = delete;
    FullClient& operator=(const FullClient&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) backend.Step(1.0 / 60);
    }
    // Interface draws of the last frame: quads, and particles drawn without depth.
    int InterfaceDraws() const {
        int count = 0;
        // Each match adds one: two "Ui" draws, one particle draw with depth off and one with depth
        // on give 3.
        for (const auto& draw : const_cast<platform::HeadlessBackend&>(backend).renderer().draws())
            count += draw.programName == "Ui" || (draw.programName == "Particles" && draw.depth == platform::render::DepthMode::Off);
        return count;
    }

    std::filesystem::path folder;
    platform::HeadlessBackend backend;
    bool loaded = false;
};

inline double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace Bench
