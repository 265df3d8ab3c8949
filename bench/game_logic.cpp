// The per-frame cost of the game logic of a session, headless and without views:
// a whole frame (scheduler, clocks, periodic save, mining points) with 0 to 40 mining
// points unlocked and producing, over the shipped design data.
#include <benchmark/benchmark.h>

#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/MiniClient.h"
#include "Log/Log.h"

namespace {

// The profile is kept in memory, so the periodic save costs its serialization only.
struct Session {
    explicit Session(int points) : Client("bench", Game::Testing::ShippedDefinitions(), true) {
        Client.RunLoadGame(1000);
        auto& mining = Client.Get<Game::MiningPointsLogicManager>();
        int unlocked = 0;
        for (const auto& [id, def] : Client.Defs->MiningPoints->MiningPoints) {
            if (unlocked++ == points) break;
            mining.UnlockMiningPointNoCharge(id);
        }
        // Past the first trips, so every ship is under way.
        Client.Frames(120 * 30, 1.0 / 120);
    }
    Game::Testing::MiniClient Client;
};

void GameLogicFrame(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    Session session(static_cast<int>(state.range(0)));
    for (auto _ : state) session.Client.Backend.Step(1.0 / 120);
    double stock = 0;
    for (const auto& [id, entry] : session.Client.Context->GameData->ProductionResources.Resources) stock += entry.Value;
    state.counters["points"] = static_cast<double>(session.Client.Context->GameData->MiningPoints.MiningPoints.size());
    state.counters["stock"] = stock;
}

} // namespace

BENCHMARK(GameLogicFrame)->Arg(0)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);
