// Showing and closing the message box with its window and two buttons through the view
// builder (and below, the lobby's mining point dialog and stock, a retarget of the open mining
// point dialog, and the steady frames with the gold mine's dialog open), in the whole client running headless, once its pools are warm: the CPU of a full
// cycle (show, the growth, close, the hide, at 60 frames a second) against the same number
// of idle frames measured in the same run, and the heap allocations of the show call, the
// close call and the frames between them beyond what idle frames allocate.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "AllocationCounter.h"
#include "App/Application.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "Backend/ProcessState.h"
#include "AppSystems/Application/ClientScenes.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "FullClient.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Ui/CoreDialogs/DialogUpgradeMiningPoint.h"
#include "SystemUi/SystemUiViewBuilder.h"

namespace {

constexpr int FramesPerPhase = 20; // the growth and the hide take 0.25 s (15 frames)

struct Client : Bench::FullClient {
    Client() : FullClient("bench_views") {
        if (loaded) builder = AppSystems::DependencyScope::Game()->Resolve<AppSystems::ViewBuilderManager>();
    }
    ~Client() { builder.reset(); }
    SystemUi::DialogStandardWithButtons* Show() {
        return SystemUi::ShowStandardWithButtons(*builder, "Popup_ChangeLanguage_Title", message, later, restart);
    }

    std::shared_ptr<AppSystems::ViewBuilderManager> builder;
    const std::string message = "The game will restart to change the language.";
    const SystemUi::ButtonConfig later = SystemUi::ButtonConfig::CreateYellow().SetText("Later");
    const SystemUi::ButtonConfig restart = SystemUi::ButtonConfig::CreateGreen().SetText("Restart");
};


// The lobby's navigation opens and closes its dialogs; the pools are warm after a few rounds.
struct LobbyClient : Bench::FullClient {
    LobbyClient() : FullClient("bench_lobby_dialogs") {
        if (!loaded) return;
        const auto& game = AppSystems::DependencyScope::Game();
        dialogs = game->Resolve<Game::LobbyDialogsController>();
        auto points = game->Resolve<Game::MiningPointsLogicManager>();
        for (const char* id : {"Mine_01", "Mine_02"})
            if (!points->CheckIsMiningPointUnlocked(id)) points->UnlockMiningPointNoCharge(id);
        Frames(2);
    }
    ~LobbyClient() { dialogs.reset(); }
    std::shared_ptr<Game::LobbyDialogsController> dialogs;
};

// A show/close cycle from a warm pool: the CPU of the show and close calls and of the whole
// cycle (at 60 frames a second) against the same number of idle frames measured in the same
// run, and the heap allocations of the calls and of the frames between them beyond what idle
// frames allocate.
void MeasureCycle(benchmark::State& state, Bench::FullClient& client, const std::function<void()>& show,
                  const std::function<void()>& close) {
    for (int i = 0; i < 3; ++i) {
        show();
        client.Frames(FramesPerPhase);
        close();
        client.Frames(FramesPerPhase);
    }
    auto seconds = [](auto t0) { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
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
        show();
        showCpu += seconds(s0);
        long long b = g_allocations.load();
        client.Frames(FramesPerPhase);
        long long c = g_allocations.load();
        s0 = std::chrono::steady_clock::now();
        close();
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

} // namespace

static void ShowAndClosePopupWithTwoButtons(benchmark::State& state) {
    Client client;
    if (!client.builder) {
        state.SkipWithError("the client did not reach the game scene");
        return;
    }
    // Warm: the pools hold the dialog, its window, fade, buttons and texts.
    SystemUi::DialogStandardWithButtons* popup = nullptr;
    MeasureCycle(state, client, [&] { popup = client.Show(); }, [&] { popup->HandleCloseClicked(); });
}
BENCHMARK(ShowAndClosePopupWithTwoButtons)->Unit(benchmark::kMillisecond);

static void ShowAndCloseLobbyDialog(benchmark::State& state, const std::function<void(Game::LobbyDialogsController&)>& show) {
    LobbyClient client;
    if (!client.dialogs) {
        state.SkipWithError("the client did not reach the game scene");
        return;
    }
    Game::LobbyDialogsController& dialogs = *client.dialogs;
    MeasureCycle(state, client, [&] { show(dialogs); }, [&] { dialogs.CloseAllDialogs(); });
}

static void ShowAndCloseMiningPointDialog(benchmark::State& state) {
    ShowAndCloseLobbyDialog(state, [](Game::LobbyDialogsController& d) { d.ProcessMiningPointClick("Mine_01"); });
}
BENCHMARK(ShowAndCloseMiningPointDialog)->Unit(benchmark::kMillisecond);

static void ShowAndCloseStock(benchmark::State& state) {
    ShowAndCloseLobbyDialog(state, [](Game::LobbyDialogsController& d) { d.ProcessStockClickLobby(); });
}
BENCHMARK(ShowAndCloseStock)->Unit(benchmark::kMillisecond);

static void RetargetMiningPointDialog(benchmark::State& state) {
    LobbyClient client;
    if (!client.dialogs) {
        state.SkipWithError("the client did not reach the game scene");
        return;
    }
    client.dialogs->ProcessMiningPointClick("Mine_01");
    client.Frames(FramesPerPhase);
    auto* dialog = dynamic_cast<Ui::DialogUpgradeMiningPoint*>(client.dialogs->CurrentDialog());
    if (!dialog) {
        state.SkipWithError("no mining point dialog");
        return;
    }
    for (int i = 0; i < 4; ++i) dialog->SetData(i % 2 ? "Mine_01" : "Mine_02");
    long long allocs = 0, retargets = 0;
    double cpu = 0.0;
    bool other = true;
    for (auto _ : state) {
        const long long a = g_allocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        dialog->SetData(other ? "Mine_02" : "Mine_01");
        cpu += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocs += g_allocations.load() - a;
        other = !other;
        ++retargets;
        client.Frames(1);
    }
    state.counters["retarget_us"] = cpu / static_cast<double>(retargets) * 1e6;
    state.counters["allocs_retarget"] = static_cast<double>(allocs) / static_cast<double>(retargets);
}
BENCHMARK(RetargetMiningPointDialog)->Unit(benchmark::kMillisecond);

// Heap allocations per steady frame with the gold mine's dialog open (its bar redrawn every
// frame), beyond what the same frames allocate with no dialog open.
static void PassiveIncomeOpenSteadyFrames(benchmark::State& state) {
    LobbyClient client;
    if (!client.dialogs) {
        state.SkipWithError("the client did not reach the game scene");
        return;
    }
    AppSystems::DependencyScope::Game()->Resolve<Game::UpgradesLogicManager>()->UnlockUpgradeNoCharge("UnlockPassiveIncome");
    client.Frames(60);
    const int frames = 300;
    long long a = g_allocations.load();
    client.Frames(frames);
    const double idle = static_cast<double>(g_allocations.load() - a) / frames;
    client.dialogs->ProcessPassiveIncomeClick();
    client.Frames(120);
    long long total = 0, counted = 0;
    for (auto _ : state) {
        a = g_allocations.load();
        client.Frames(1);
        total += g_allocations.load() - a;
        ++counted;
    }
    state.counters["allocs_per_frame_open"] = static_cast<double>(total) / static_cast<double>(counted);
    state.counters["allocs_per_frame_idle"] = idle;
}
BENCHMARK(PassiveIncomeOpenSteadyFrames)->Iterations(600)->Unit(benchmark::kMillisecond);
