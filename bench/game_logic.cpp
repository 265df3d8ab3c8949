// The per-frame cost of the game logic of a session, headless and without views:
// a whole frame (scheduler, clocks, periodic save, mining points, craft, quests) with
// 0 to 40 mining points unlocked and producing, over the shipped design data; then the
// same with both craft units' slots full and a rank whose quests count the stock, with
// the heap allocations of a steady frame (one without the periodic save) counted.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/MiniClient.h"
#include "Log/Log.h"

namespace {

constexpr double FrameSeconds = 1.0 / 120;

// The profile is kept in memory, so the periodic save costs its serialization only.
struct Session {
    Session(int points, bool craft) : Client("bench", Game::Testing::ShippedDefinitions(), true) {
        Client.RunLoadGame(1000);
        auto& mining = Client.Get<Game::MiningPointsLogicManager>();
        int unlocked = 0;
        for (const auto& [id, def] : Client.Defs->MiningPoints->MiningPoints) {
            if (unlocked++ == points) break;
            mining.UnlockMiningPointNoCharge(id);
        }
        if (craft) FillCraftSlots();
        // Past the first trips, so every ship is under way.
        Client.Frames(120 * 30, FrameSeconds);
    }

    // Both units opened, every slot bought and crafting its own recipe from a stock
    // that never runs out; rank 9, whose quests count a material earned.
    void FillCraftSlots() {
        auto& ranks = Client.Get<Game::RanksLogicManager>();
        Client.Context->GameData->Ranks.Rank = 9;
        ranks.CheatInitializeQuests();
        auto& upgrades = Client.Get<Game::UpgradesLogicManager>();
        upgrades.UnlockUpgradeNoCharge("UnlockCraftUnit_Materials");
        upgrades.UnlockUpgradeNoCharge("UnlockCraftUnit_Products");
        auto& wallet = Client.Get<Game::CurrencyLogicManager>();
        wallet.Add("Soft", 1e18, "bench");
        auto& stock = Client.Get<Game::ProductionResourcesLogicManager>();
        for (const auto& [id, def] : Client.Defs->Resources->Resources) stock.Add(id, 1e15);
        for (const auto& [id, unit] : Client.Get<Game::CraftLogicManager>().CraftUnits()) {
            while (unit->UnlockSlot(unit->GetNextLockedSlotIndex())) {}
            for (const auto& recipe : unit->Def().Recipes) unit->UnlockRecipe(recipe);
            for (const auto& slot : unit->Slots())
                slot->SetResourceRecipe(unit->Def().Recipes[static_cast<size_t>(slot->SlotIndex())]);
        }
    }

    Game::Testing::MiniClient Client;
};

void Report(benchmark::State& state, Session& session) {
    double stock = 0;
    for (const auto& [id, entry] : session.Client.Context->GameData->ProductionResources.Resources) stock += entry.Value;
    state.counters["points"] = static_cast<double>(session.Client.Context->GameData->MiningPoints.MiningPoints.size());
    state.counters["stock"] = stock;
}

// 30 s of frames on the clock after the timed ones, each counted on its own; frames
// that save (the periodic save) are left out.
void CountSteadyFrameAllocations(benchmark::State& state, Session& session) {
    long long allocations = 0, frames = 0;
    const auto& time = session.Client.Context->GameData->Time;
    for (int i = 0; i < 120 * 30; ++i) {
        const auto lastSave = time.LastSaveTimestampMs;
        const long long before = g_allocations.load();
        session.Client.Frames(1, FrameSeconds);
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
    CountSteadyFrameAllocations(state, session);
    Report(state, session);
}

void GameLogicFrameCraftAndQuests(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    Session session(static_cast<int>(state.range(0)), true);
    for (auto _ : state) session.Client.Backend.Step(FrameSeconds);
    long long crafted = 0;
    for (const auto& [id, unit] : session.Client.Get<Game::CraftLogicManager>().CraftUnits())
        for (const auto& slot : unit->Slots())
            slot->OnResourceCrafted.Subscribe([&crafted](const std::string&, double) { ++crafted; });
    CountSteadyFrameAllocations(state, session);
    Report(state, session);
    state.counters["crafts_in_30s"] = static_cast<double>(crafted);
}

} // namespace

BENCHMARK(GameLogicFrame)->Arg(0)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(GameLogicFrameCraftAndQuests)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);
