// The managers' collection and the upgrades tree in the whole client, headless with the
// recording renderer. The collection with all fifteen managers found: CPU and heap
// allocations of the rebuild a manager upgrade makes, against one steady frame of the same
// run. The tree: CPU of its open from a warm pool (the show call and the frame that lays it
// out), interface draws and allocations per steady frame while it is open.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "FullClient.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Ui/Managers/ManagersDialogs.h"
#include "Ui/UpgradesTree/UpgradesTree.h"

namespace {

struct Lobby : Bench::FullClient {
    Lobby() : FullClient("bench_managers_tree") {
        if (!loaded) return;
        auto& context = Get<AppSystems::GameContext>();
        for (const auto& [line, def] : context.Defs->HardTutorials->Lines) context.GameData->HardTutorial.LineSavePoints[line] = "Finish";
        // Every manager found, every other one hired: both card kinds, greyed and not.
        int n = 0;
        for (auto& [id, saved] : context.GameData->Managers.Managers) saved = {n++ % 2, 3};
        Frames(60);
    }
    template <class T>
    static T& Get() {
        return *AppSystems::DependencyScope::Game()->Resolve<T>();
    }
};

} // namespace

using Bench::Seconds;

static void ManagersCollectionRebuild(benchmark::State& state) {
    Lobby client;
    if (!client.loaded) return state.SkipWithError("the client did not load");
    auto& dialogs = Lobby::Get<Game::LobbyDialogsController>();
    dialogs.ProcessManagersClickLobby();
    client.Frames(90);
    auto* collection = dynamic_cast<Ui::DialogManagers*>(dialogs.CurrentDialog());
    if (!collection || collection->CardsInOrder().size() != 15) return state.SkipWithError("the collection is not open with 15 cards");
    double rebuildCpu = 0, frameCpu = 0;
    long long rebuilds = 0, rebuildAllocs = 0, frames = 0, frameAllocs = 0;
    for (auto _ : state) {
        long long a = g_allocations.load();
        auto t0 = std::chrono::steady_clock::now();
        collection->HandleManagerUpgrade("Manager_01");
        rebuildCpu += Seconds(t0);
        rebuildAllocs += g_allocations.load() - a;
        ++rebuilds;
        client.backend.Step(1.0 / 60); // lays the new cards out
        for (int i = 0; i < 10; ++i) {
            a = g_allocations.load();
            t0 = std::chrono::steady_clock::now();
            client.backend.Step(1.0 / 60);
            frameCpu += Seconds(t0);
            frameAllocs += g_allocations.load() - a;
            ++frames;
        }
    }
    state.counters["rebuild_us"] = rebuildCpu / rebuilds * 1e6;
    state.counters["allocs_per_rebuild"] = static_cast<double>(rebuildAllocs) / rebuilds;
    state.counters["rebuild_per_steady_frame"] = (rebuildCpu / rebuilds) / (frameCpu / frames);
    state.counters["allocs_per_steady_frame"] = static_cast<double>(frameAllocs) / frames;
    state.counters["ui_draws"] = client.InterfaceDraws();
}
BENCHMARK(ManagersCollectionRebuild)->Unit(benchmark::kMillisecond);

static void UpgradesTreeOpen(benchmark::State& state) {
    Lobby client;
    if (!client.loaded) return state.SkipWithError("the client did not load");
    auto& dialogs = Lobby::Get<Game::LobbyDialogsController>();
    // Warm the pool once.
    dialogs.ProcessUpgradesClickLobby();
    client.Frames(90);
    dialogs.CloseAllDialogs();
    client.Frames(90);
    const int lobbyDraws = client.InterfaceDraws();
    double openCpu = 0, frameCpu = 0;
    long long opens = 0, frames = 0, frameAllocs = 0, frameAllocating = 0;
    int draws = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        dialogs.ProcessUpgradesClickLobby();
        client.backend.Step(1.0 / 60);
        openCpu += Seconds(t0);
        ++opens;
        if (!dynamic_cast<Ui::DialogUpgradesTree*>(dialogs.CurrentDialog())) return state.SkipWithError("the tree did not open");
        client.Frames(60); // the slide in
        for (int i = 0; i < 30; ++i) {
            const long long a = g_allocations.load();
            const auto t1 = std::chrono::steady_clock::now();
            client.backend.Step(1.0 / 60);
            frameCpu += Seconds(t1);
            const long long used = g_allocations.load() - a;
            frameAllocs += used;
            frameAllocating += used != 0;
            ++frames;
        }
        draws = client.InterfaceDraws();
        dialogs.CloseAllDialogs();
        client.Frames(60);
    }
    state.counters["open_ms"] = openCpu / opens * 1e3;
    state.counters["open_per_steady_frame"] = (openCpu / opens) / (frameCpu / frames);
    state.counters["ui_draws_open"] = draws;
    state.counters["ui_draws_lobby"] = lobbyDraws;
    state.counters["allocs_per_steady_frame"] = static_cast<double>(frameAllocs) / frames;
    state.counters["allocating_frames"] = static_cast<double>(frameAllocating);
}
BENCHMARK(UpgradesTreeOpen)->Unit(benchmark::kMillisecond);
