// The per-frame cost of the game logic of a session, headless and without views:
// a whole frame (scheduler, clocks, periodic save, mining points, craft, quests) with
// 0 to 40 mining points unlocked and producing, over the shipped design data; then the
// same with both craft units' slots full and a rank whose quests count the stock, with
// the heap allocations of a steady frame (one without the periodic save) counted; then
// with boosters running, managers employed, double production active and passive
// income filling.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "GameLogicSession.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/DoubleProduction/DoubleProductionLogicManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/MiniClient.h"
#include "Log/Log.h"

namespace {

using Bench::FrameSeconds;
using Bench::Session;

void Report(benchmark::State& state, Game::Testing::MiniClient& client) {
    double stock = 0;
    for (const auto& [id, entry] : client.Context->GameData->ProductionResources.Resources) stock += entry.Value;
    state.counters["points"] = static_cast<double>(client.Context->GameData->MiningPoints.MiningPoints.size());
    state.counters["stock"] = stock;
}

// 30 s of frames on the clock after the timed ones, each counted on its own; frames
// that save (the periodic save) are left out.
void CountSteadyFrameAllocations(benchmark::State& state, Game::Testing::MiniClient& client) {
    long long allocations = 0, frames = 0;
    const auto& time = client.Context->GameData->Time;
    for (int i = 0; i < 120 * 30; ++i) {
        const auto lastSave = time.LastSaveTimestampMs;
        const long long before = g_allocations.load();
        client.Frames(1, FrameSeconds);
        if (time.LastSaveTimestampMs != lastSave) continue;
        allocations += g_allocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_steady_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void GameLogicFrame(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    Session session(static_cast<int>(state.range(0)), false);
    for (auto _ : state) session.Client.Backend.Step(FrameSeconds);
    CountSteadyFrameAllocations(state, session.Client);
    Report(state, session.Client);
}

void GameLogicFrameCraftAndQuests(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    Session session(static_cast<int>(state.range(0)), true);
    for (auto _ : state) session.Client.Backend.Step(FrameSeconds);
    long long crafted = 0;
    for (const auto& [id, unit] : session.Client.Get<Game::CraftLogicManager>().CraftUnits())
        for (const auto& slot : unit->Slots())
            slot->OnResourceCrafted.Subscribe([&crafted](const std::string&, double) { ++crafted; });
    CountSteadyFrameAllocations(state, session.Client);
    Report(state, session.Client);
    state.counters["crafts_in_30s"] = static_cast<double>(crafted);
}

// Every multiplier owner busy: the all-points, one-point and craft boosters running (their
// time made long enough for any run), every manager hired and employed (one per point,
// as many points as there are managers), double production unlocked and active, and the
// passive-income building filling. Reports the heap allocations of a steady frame.
struct BonusSession {
    explicit BonusSession(int points) : Client("bench_bonuses", Game::Testing::ShippedDefinitions(), true) {
        // Double production unlocks from rank 5; the profile is read before the session.
        Client.Context->GameData->Ranks.Rank = 5;
        Client.Context->GameData->DoubleProduction.DoubleProductionEndsTimestampMs =
            Client.DeviceClockMs + 1000LL * 3600 * 24 * 365;
        Client.RunLoadGame(1000);
        auto& mining = Client.Get<Game::MiningPointsLogicManager>();
        std::vector<std::string> opened;
        for (const auto& [id, def] : Client.Defs->MiningPoints->MiningPoints) {
            if (static_cast<int>(opened.size()) == points) break;
            mining.UnlockMiningPointNoCharge(id);
            opened.push_back(id);
        }
        auto& boosters = Client.Get<Game::BoostersLogicManager>();
        for (const char* id : {"MiningSpeedUp", "CraftSpeedUp"}) {
            boosters.AddBooster(id, 1);
            boosters.ActivateBooster(id);
        }
        if (!opened.empty()) {
            boosters.AddBooster("MiningPointStats", 1);
            boosters.ActivateMiningPointStatsBooster("MiningPointStats", opened.front());
        }
        for (auto& [id, entry] : Client.Context->GameData->Boosters.ActivatedBoosters) entry->TimeLeftSeconds = 1e9f;
        auto& managers = Client.Get<Game::ManagersLogicManager>();
        size_t next = 0;
        for (const auto& [id, def] : Client.Defs->Managers->Managers) {
            if (next == opened.size()) break;
            managers.UnlockManager(id);
            managers.SetManagerToPoint(id, opened[next++]);
        }
        Definitions::Upgrades::Bonuses::UnlockPassiveIncomeUpgradeBonusDef unlock;
        Client.Get<Game::UpgradesLogicManager>()
            .GetUpgradeUnlockEventWithBonusType<Definitions::Upgrades::Bonuses::UnlockPassiveIncomeUpgradeBonusDef>()
            .Invoke(unlock);
        Client.Frames(120 * 30, FrameSeconds);
    }
    Game::Testing::MiniClient Client;
};

void GameLogicFrameWithBonuses(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    BonusSession session(static_cast<int>(state.range(0)));
    for (auto _ : state) session.Client.Backend.Step(FrameSeconds);
    auto& doubled = session.Client.Get<Game::DoubleProductionLogicManager>();
    state.counters["doubled"] = doubled.GetDoubleProductionMultiplier();
    state.counters["passive_soft"] = session.Client.Get<Game::PassiveIncomeLogicManager>().GetAccumulatedValue();
    state.counters["employed"] = session.Client.Get<Game::ManagersLogicManager>().GetUnlockedCount();
    CountSteadyFrameAllocations(state, session.Client);
    Report(state, session.Client);
}

} // namespace

BENCHMARK(GameLogicFrame)->Arg(0)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(GameLogicFrameCraftAndQuests)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(GameLogicFrameWithBonuses)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);
