// Showing and closing the message box with its window and two buttons through the view
// builder, in the whole client running headless, once its pools are warm: the CPU of a full
// cycle (show, the growth, close, the hide, at 60 frames a second) against the same number
// of idle frames measured in the same run, and the heap allocations of the show call, the
// close call and the frames between them beyond what idle frames allocate.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "AllocationCounter.h"
#include "App/Application.h"
#include "App/FrameLoop.h"
#include "App/HeadlessBackend.h"
#include "App/ProcessState.h"
#include "AppSystems/Application/ClientScenes.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "SystemUi/SystemUiViewBuilder.h"
#include "Log/Log.h"
#include "Scene/SceneManager.h"
#include "Storage/DevicePreferences.h"

namespace {

constexpr int FramesPerPhase = 20; // the growth and the hide take 0.25 s (15 frames)

struct Client {
    Client() {
        platform::ProcessState::Reset();
        folder = std::filesystem::temp_directory_path() / ("dravolt_bench_views_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        platform::Application::SetDataPath(folder.string());
        platform::Application::SetSystemLanguage("English");
        platform::DevicePreferences::Close();
        AppSystems::RegisterClientScenes();
        platform::SceneManager::LoadSceneAsync("StartScene");
        for (int i = 0; i < 900; ++i) {
            backend.Step(1.0 / 60);
            const auto& game = AppSystems::DependencyScope::Game();
            if (!game || game->IsDisposed()) continue;
            auto scenes = game->TryResolve<AppSystems::ScenesManager>();
            if (scenes && scenes->LoadingDone()) break;
        }
        backend.Step(1.0 / 60);
        builder = AppSystems::DependencyScope::Game()->Resolve<AppSystems::ViewBuilderManager>();
    }
    ~Client() {
        builder.reset();
        platform::Application::NotifyQuit();
        platform::ProcessState::Reset();
        std::filesystem::remove_all(folder);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) backend.Step(1.0 / 60);
    }
    SystemUi::DialogStandardWithButtons* Show() {
        return SystemUi::ShowStandardWithButtons(*builder, "Popup_ChangeLanguage_Title", message, later, restart);
    }

    std::filesystem::path folder;
    platform::HeadlessBackend backend;
    std::shared_ptr<AppSystems::ViewBuilderManager> builder;
    const std::string message = "The game will restart to change the language.";
    const SystemUi::ButtonConfig later = SystemUi::ButtonConfig::CreateYellow().SetText("Later");
    const SystemUi::ButtonConfig restart = SystemUi::ButtonConfig::CreateGreen().SetText("Restart");
};

} // namespace

static void ShowAndClosePopupWithTwoButtons(benchmark::State& state) {
    Client client;
    if (!client.builder) {
        state.SkipWithError("the client did not reach the game scene");
        return;
    }
    // Warm: the pools hold the dialog, its window, fade, buttons and texts.
    for (int i = 0; i < 3; ++i) {
        client.Show()->HandleCloseClicked();
        client.Frames(FramesPerPhase);
    }
    auto seconds = [](auto t0) { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
    // Idle frames of the same count, in the same run.
    const int idleRounds = 50;
    const long long idleAllocsBefore = g_allocations.load();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < idleRounds; ++i) client.Frames(2 * FramesPerPhase);
    const double idle = seconds(t0) / idleRounds;
    // What the running game allocates in those frames anyway (sound and ad services' ticks).
    const double idleAllocs = static_cast<double>(g_allocations.load() - idleAllocsBefore) / idleRounds;

    long long showAllocs = 0, closeAllocs = 0, frameAllocs = 0, cycles = 0;
    double showCpu = 0.0, closeCpu = 0.0;
    t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        long long a = g_allocations.load();
        auto s0 = std::chrono::steady_clock::now();
        auto* popup = client.Show();
        showCpu += seconds(s0);
        long long b = g_allocations.load();
        client.Frames(FramesPerPhase);
        long long c = g_allocations.load();
        s0 = std::chrono::steady_clock::now();
        popup->HandleCloseClicked();
        closeCpu += seconds(s0);
        long long d = g_allocations.load();
        client.Frames(FramesPerPhase);
        long long e = g_allocations.load();
        showAllocs += b - a;
        closeAllocs += d - c;
        frameAllocs += (c - b) + (e - d);
        ++cycles;
    }
    const double cycle = seconds(t0) / static_cast<double>(cycles);
    const auto per = [&](double v) { return v / static_cast<double>(cycles); };
    state.counters["show_call_us"] = per(showCpu) * 1e6;
    state.counters["close_call_us"] = per(closeCpu) * 1e6;
    state.counters["cycle_over_idle_us"] = (cycle - idle) * 1e6;
    state.counters["cycle_to_idle"] = cycle / idle;
    state.counters["allocs_show"] = per(static_cast<double>(showAllocs));
    state.counters["allocs_close"] = per(static_cast<double>(closeAllocs));
    state.counters["allocs_frames_over_idle"] = per(static_cast<double>(frameAllocs)) - idleAllocs;
    state.counters["allocs_idle_frames"] = idleAllocs;
}
BENCHMARK(ShowAndClosePopupWithTwoButtons)->Unit(benchmark::kMillisecond);
