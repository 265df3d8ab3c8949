// Offline income over the full cap of the shipped design data on a late-game profile:
// 40 mining points, both craft units' slots full on a stock that runs dry, the
// all-points and craft boosters running out within the span and double production for
// part of it. Reports the fast-forward passes, the time of one whole simulation against
// one of a single minute (same run), the heap allocations of a simulation, and how
// often a stock listener heard of an amount of zero (it must not).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "AllocationCounter.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/OfflineIncome/OfflineIncomeLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/MiniClient.h"
#include "Log/Log.h"

namespace {

struct LateGame {
    LateGame() : Client("bench_offline", Game::Testing::ShippedDefinitions(), true) {
        Client.Context->GameData->Ranks.Rank = 5;  // double production unlocks from rank 5
        Client.RunLoadGame(1000);
        auto& mining = Client.Get<Game::MiningPointsLogicManager>();
        int unlocked = 0;
        for (const auto& [id, def] : Client.Defs->MiningPoints->MiningPoints) {
            if (unlocked++ == 40) break;
            mining.UnlockMiningPointNoCharge(id);
        }
        auto& upgrades = Client.Get<Game::UpgradesLogicManager>();
        upgrades.UnlockUpgradeNoCharge("UnlockCraftUnit_Materials");
        upgrades.UnlockUpgradeNoCharge("UnlockCraftUnit_Products");
        Client.Get<Game::CurrencyLogicManager>().Add("Soft", 1e18, "bench");
        for (const auto& [id, unit] : Client.Get<Game::CraftLogicManager>().CraftUnits()) {
            while (unit->UnlockSlot(unit->GetNextLockedSlotIndex())) {}
            for (const auto& recipe : unit->Def().Recipes) unit->UnlockRecipe(recipe);
            for (const auto& slot : unit->Slots())
                slot->SetResourceRecipe(unit->Def().Recipes[static_cast<size_t>(slot->SlotIndex())]);
        }
        // A modest stock, so ingredients run out one after another during the span.
        auto& stock = Client.Get<Game::ProductionResourcesLogicManager>();
        int i = 0;
        for (const auto& [id, def] : Client.Defs->Resources->Resources) stock.Add(id, 200.0 * (1 + i++ % 7));
        auto& boosters = Client.Get<Game::BoostersLogicManager>();
        for (const char* id : {"MiningSpeedUp", "CraftSpeedUp"}) {
            boosters.AddBooster(id, 1);
            boosters.ActivateBooster(id);
        }
        Client.Frames(10);
        Saved.ProductionResources = Client.Context->GameData->ProductionResources;
        Saved.Boosters = Client.Context->GameData->Boosters;
    }

    // The profile as it was before the absence, gone for the whole cap.
    void Restore(std::int64_t awayMs) {
        auto& data = *Client.Context->GameData;
        // In place: entries are held by address elsewhere.
        for (auto& [id, entry] : data.ProductionResources.Resources)
            entry.Value = Saved.ProductionResources.Resources.at(id).Value;
        data.Boosters.ActivatedBoosters.clear();
        float left = 1800;
        for (const auto& [id, entry] : Saved.Boosters.ActivatedBoosters) {
            auto copy = std::make_shared<Game::TimeActivatedBoosterData>();
            copy->TimeLeftSeconds = left;
            left += 1800;
            data.Boosters.ActivatedBoosters.insert_or_assign(id, copy);
        }
        data.OfflineIncome.LastActiveTime = Client.DeviceClockMs - awayMs;
        data.DoubleProduction.DoubleProductionEndsTimestampMs = data.OfflineIncome.LastActiveTime + 2 * 3600 * 1000;
        // The boosters' owners recompute their factors as the boosters come back.
        for (const auto& [id, entry] : data.Boosters.ActivatedBoosters)
            Client.Get<Game::BoostersLogicManager>().OnBoosterUsed.Invoke(id);
    }

    Game::Testing::MiniClient Client;
    struct {
        Game::ProductionResourcesData ProductionResources;
        Game::BoostersData Boosters;
    } Saved;
};

void OfflineIncomeFullCap(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    LateGame game;
    auto& offline = game.Client.Get<Game::OfflineIncomeLogicManager>();
    auto& stock = game.Client.Get<Game::ProductionResourcesLogicManager>();
    long long zeroCalls = 0;
    stock.OnResourceGet.Subscribe([&](std::string, double amount) { zeroCalls += amount == 0; });
    stock.OnResourceSpend.Subscribe([&](std::string, double amount) { zeroCalls += amount == 0; });
    const std::int64_t cap = offline.GetMaxOfflineIncomeTimeMs();

    auto simulate = [&](std::int64_t awayMs) {
        game.Restore(awayMs);
        Game::OfflineIncomeLogicManager::ResourcesDelta delta;
        const long long before = g_allocations.load();
        const auto start = std::chrono::steady_clock::now();
        offline.ApplyCurrentOfflineIncome(delta);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return std::pair{seconds, g_allocations.load() - before};
    };

    double total = 0, minuteTotal = 0;
    long long allocations = 0, runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Restore(cap);
        state.ResumeTiming();
        Game::OfflineIncomeLogicManager::ResourcesDelta delta;
        offline.ApplyCurrentOfflineIncome(delta);
        benchmark::DoNotOptimize(delta);
    }
    for (int i = 0; i < 20; ++i) {
        auto [full, allocs] = simulate(cap);
        total += full;
        allocations += allocs;
        minuteTotal += simulate(60'000).first;
        ++runs;
    }
    simulate(cap);
    state.counters["cap_s"] = static_cast<double>(cap) / 1000.0;
    state.counters["passes"] = offline.LastPassCount();
    state.counters["full_cap_ms"] = total / static_cast<double>(runs) * 1000.0;
    state.counters["full_cap_over_one_minute"] = total / minuteTotal;
    state.counters["allocs_per_simulation"] = static_cast<double>(allocations) / static_cast<double>(runs);
    state.counters["zero_amount_listener_calls"] = static_cast<double>(zeroCalls);
}

} // namespace

BENCHMARK(OfflineIncomeFullCap)->Unit(benchmark::kMicrosecond);
