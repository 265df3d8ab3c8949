// The shop of a rank-6 player in the whole client, headless with the recording renderer: the
// CPU of its open (every block built from warm pools, the layout run) and of its close,
// against a steady lobby frame of the same run; interface draws and heap allocations per
// steady frame with the shop open.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "FullClient.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Game/GameView/WorldProfiles.h"
#include "Ui/Shop/DialogShop.h"

namespace {

// Brings a client into a settled lobby with a set rank and finished tutorial lines, then measures
// a repeating cycle: lobby frames, opening the shop, frames with it open, closing it. Each
// iteration has to end back in the lobby, because the next one starts by timing lobby frames. A
// null dialogs pointer is the sign that loading failed, and the benchmark checks it before
// anything else.
struct ShopClient : Bench::FullClient {
    ShopClient() : FullClient("bench_shop") {
        if (!loaded) return;
        Game::Testing::LoadedSession session;
        auto& context = session.Get<AppSystems::GameContext>();
        for (const auto& [id, line] : context.Defs->HardTutorials->Lines) context.GameData->HardTutorial.LineSavePoints[id] = "Finish";
        auto& ranks = session.Get<Game::RanksLogicManager>();
        ranks.Data().Rank = 6;
        // The rank was written straight into the data, so the event is raised by hand to let its
        // subscribers react.
        ranks.OnRankChanged.Invoke();
        dialogs = &session.Get<Game::LobbyDialogsController>();
        // Runs after the rank and tutorial changes, so their follow-up work falls outside the
        // measurements.
        Frames(120);
    }
    Game::LobbyDialogsController* dialogs = nullptr;
};

} // namespace

using Bench::Seconds;

static void ShopOpenAndSteadyFrames(benchmark::State& state) {
    ShopClient client;
    if (!client.dialogs) {
        state.SkipWithError("the client did not reach the lobby");
        return;
    }
    constexpr int Steady = 120;
    double openCpu = 0, closeCpu = 0, lobbyCpu = 0, shopCpu = 0;
    long long opens = 0, shopAllocs = 0, shopFrames = 0, openAllocs = 0;
    int lobbyDraws = 0, shopDraws = 0;
    for (auto _ : state) {
        for (int i = 0; i < Steady; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            client.backend.Step(1.0 / 60);
            lobbyCpu += Seconds(t0);
        }
        lobbyDraws = client.InterfaceDraws();
        // The counter is read before the clock starts and again after it stops, which keeps both
        // reads out of the measured time.
        const long long a = g_allocations.load();
        auto t0 = std::chrono::steady_clock::now();
        client.dialogs->ProcessShopClickLobby();
        // The step belongs to the open: work the click leaves for the next frame is counted too.
        client.backend.Step(1.0 / 60);
        openCpu += Seconds(t0);
        openAllocs += g_allocations.load() - a;
        ++opens;
        client.Frames(60); // the slide in
        for (int i = 0; i < Steady; ++i) {
            const long long b = g_allocations.load();
            const auto t1 = std::chrono::steady_clock::now();
            client.backend.Step(1.0 / 60);
            shopCpu += Seconds(t1);
            shopAllocs += g_allocations.load() - b;
            ++shopFrames;
        }
        shopDraws = client.InterfaceDraws();
        // Reuses t0 for the close, again timing the call together with the one frame after it.
        t0 = std::chrono::steady_clock::now();
        client.dialogs->CloseAllDialogs();
        client.backend.Step(1.0 / 60);
        closeCpu += Seconds(t0);
        // Untimed frames let the close finish, so the next iteration's lobby average does not
        // include it.
        client.Frames(60);
    }
    // Seconds per lobby frame: with 5 iterations of 120 frames the sum is divided by 600.
    const double lobby = lobbyCpu / static_cast<double>(Steady * state.iterations());
    state.counters["open_ms"] = openCpu / static_cast<double>(opens) * 1e3;
    state.counters["close_ms"] = closeCpu / static_cast<double>(opens) * 1e3;
    // Both sides are in seconds, so this is a plain ratio: an open of 6 ms against a lobby frame
    // of 2 ms gives 3.
    state.counters["open_to_lobby_frame"] = openCpu / static_cast<double>(opens) / lobby;
    state.counters["allocs_per_open"] = static_cast<double>(openAllocs) / static_cast<double>(opens);
    state.counters["shop_frame_us"] = shopCpu / static_cast<double>(shopFrames) * 1e6;
    state.counters["lobby_frame_us"] = lobby * 1e6;
    state.counters["allocs_per_shop_frame"] = static_cast<double>(shopAllocs) / static_cast<double>(shopFrames);
    // Draw counts are those of the last iteration, not averages.
    state.counters["ui_draws_lobby"] = lobbyDraws;
    state.counters["ui_draws_shop"] = shopDraws;
}
// The count is fixed because an iteration is long: 120 + 1 + 60 + 120 + 1 + 60 = 362 frames. The
// time the library reports covers that whole cycle, so the separate costs are found only in the
// counters.
BENCHMARK(ShopOpenAndSteadyFrames)->Unit(benchmark::kMillisecond)->Iterations(5);
