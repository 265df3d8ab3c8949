// Cold start to the first frame of the game scene: start-up, the loading pipeline under the
// loader screen, the game scene; in the window (SDL's offscreen driver, the world renderer
// installed as the game does) and headless, measured in the same run, with their ratio.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "App/Application.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "Backend/ProcessState.h"
#include "AppSystems/Application/ClientScenes.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "Backend/SdlBackend.h"
#include "Render/World/GpuWorldDevice.h"
#include "RenderFeatures/GameRenderer.h"
#include "Scene/SceneManager.h"
#include "Storage/DevicePreferences.h"

namespace {

bool GameSceneReady() {
    if (platform::SceneManager::ActiveSceneName() != "GameScene") return false;
    const auto& scope = AppSystems::DependencyScope::Game();
    if (!scope || scope->IsDisposed()) return false;
    auto scenes = scope->TryResolve<AppSystems::ScenesManager>();
    return scenes && scenes->LoadingDone() && !scenes->LoadingFailed();
}

// Milliseconds from a fresh process state (and a new profile) to the first frame drawn, or
// stepped, after the game scene was loaded; negative when it never came. `frames` gets the
// frames run, that one included.
double ColdStartMs(bool window, int run, int* frames = nullptr) {
    platform::ProcessState::Reset();
    const auto folder = std::filesystem::temp_directory_path() /
                        ("dravolt_cold_" + std::to_string(getpid()) + "_" + std::to_string(run));
    std::filesystem::remove_all(folder);
    platform::Application::SetDataPath(folder.string());
    platform::Application::SetSystemLanguage("English");
    platform::DevicePreferences::Close();
    AppSystems::RegisterClientScenes();

    double ms = -1.0;
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(); };
    if (window) {
        platform::SdlBackend backend;
        auto& world = platform::WorldRendering::Install(backend.renderer());
        Game::InstallGameRenderFeatures(world.renderer());
        platform::SceneManager::LoadSceneAsync("StartScene");
        for (int frame = 0; frame < 2000; ++frame) {
            const bool ready = GameSceneReady();
            backend.RunFrame();
            if (ready) {
                ms = elapsed();
                if (frames) *frames = frame + 1;
                break;
            }
        }
        platform::WorldRendering::Uninstall();
        platform::Application::NotifyQuit();
    } else {
        platform::HeadlessBackend backend;
        platform::SceneManager::LoadSceneAsync("StartScene");
        for (int frame = 0; frame < 2000; ++frame) {
            const bool ready = GameSceneReady();
            backend.Step(1.0 / 60);
            if (ready) {
                ms = elapsed();
                break;
            }
        }
        platform::Application::NotifyQuit();
    }
    platform::ProcessState::Reset();
    std::filesystem::remove_all(folder);
    return ms;
}

void ColdStartWindowAgainstHeadless(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int run = 0;
    double windowMs = 0, headlessMs = 0;
    int samples = 0;
    // The process's first start also makes what a process makes once (the GL driver, the
    // interface sprites, the models); the runs after it start fresh clients only.
    int firstFrames = 0;
    const double firstWindow = ColdStartMs(true, run++, &firstFrames);
    for (auto _ : state) {
        const double headless = ColdStartMs(false, run++);
        const double inWindow = ColdStartMs(true, run++);
        if (firstWindow < 0 || headless < 0 || inWindow < 0) {
            state.SkipWithError("the game scene was never reached");
            return;
        }
        headlessMs += headless;
        windowMs += inWindow;
        ++samples;
    }
    state.counters["first_window_ms"] = firstWindow;
    state.counters["first_window_frames"] = firstFrames;
    state.counters["window_ms"] = windowMs / samples;
    state.counters["headless_ms"] = headlessMs / samples;
    state.counters["window_over_headless"] = windowMs / headlessMs;
    // The target holds for what a player's launch pays: the process's first start.
    state.counters["first_window_under_400ms"] = firstWindow < 400.0 ? 1 : 0;
    state.counters["window_under_400ms"] = windowMs / samples < 400.0 ? 1 : 0;
}
BENCHMARK(ColdStartWindowAgainstHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
