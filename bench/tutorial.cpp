// The tutorials in the whole client running headless: a frame while a line waits for a
// target that is not bound yet (CPU against an idle frame of the same run, heap allocations
// per waiting frame), the soft tutorial's per-frame check, and TryStartTutorial over every
// shipped line that has a start condition (none of them eligible on a fresh profile, so each
// condition is evaluated).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "FullClient.h"
#include "Game/SoftTutorial/SoftTutorialController.h"
#include "Game/HardTutorials/HardTutorialController.h"

namespace {

using AppSystems::DependencyScope;
using namespace Definitions::HardTutorials;

struct Client : Bench::FullClient {
    Client() : FullClient("bench_tutorial") {
        if (!loaded) return;
        controller = DependencyScope::Game()->Resolve<Game::HardTutorialController>();
        auto& tutorials = *DependencyScope::Game()->Resolve<AppSystems::GameContext>()->Defs->HardTutorials;
        auto click = std::make_shared<Steps::ClickButtonTutorialStepDef>();
        click->ButtonId = "Bench_NotBoundYet";
        click->ShowFade = true;
        TutorialLineDef waiting;
        waiting.Steps = {click};
        tutorials.Lines["BenchWaiting"] = waiting;
        tutorials.LinesGroup["BenchWaiting"].Lines = {"BenchWaiting"};
        auto& conditioned = tutorials.LinesGroup["BenchConditioned"].Lines;
        for (const auto& [id, line] : tutorials.Lines)
            if (line.Condition) conditioned.push_back(id);
    }
    ~Client() { controller.reset(); }
    std::shared_ptr<Game::HardTutorialController> controller;
};

} // namespace

using Bench::Seconds;

static void FrameWhileALineWaitsForItsTarget(benchmark::State& state) {
    Client client;
    if (!client.controller) {
        state.SkipWithError("the client did not reach the game scene");
        return;
    }
    constexpr int Frames = 240;  // 4 s, inside the step's time limit
    client.Frames(60);
    const long long idleAllocs0 = g_allocations.load();
    auto t0 = std::chrono::steady_clock::now();
    client.Frames(Frames);
    const double idle = Seconds(t0) / Frames;
    const double idleAllocs = static_cast<double>(g_allocations.load() - idleAllocs0) / Frames;

    double waiting = 0.0, waitingAllocs = 0.0;
    int rounds = 0;
    for (auto _ : state) {
        client.controller->CancelCurrentTutorial();
        client.controller->TryStartTutorial("BenchWaiting");
        client.Frames(5);  // the start's own work is not a waiting frame
        const long long a0 = g_allocations.load();
        t0 = std::chrono::steady_clock::now();
        client.Frames(Frames);
        waiting += Seconds(t0) / Frames;
        waitingAllocs += static_cast<double>(g_allocations.load() - a0) / Frames;
        ++rounds;
    }
    client.controller->CancelCurrentTutorial();
    state.counters["idle_frame_us"] = idle * 1e6;
    state.counters["waiting_frame_us"] = waiting / rounds * 1e6;
    state.counters["waiting_over_idle"] = waiting / rounds / idle;
    state.counters["allocs_per_idle_frame"] = idleAllocs;
    state.counters["allocs_per_waiting_frame"] = waitingAllocs / rounds;
    state.counters["extra_allocs_per_waiting_frame"] = waitingAllocs / rounds - idleAllocs;
}
BENCHMARK(FrameWhileALineWaitsForItsTarget)->Iterations(5)->Unit(benchmark::kMillisecond);

static void SoftTutorialPerFrameCheck(benchmark::State& state) {
    Client client;
    if (!client.controller) {
        state.SkipWithError("the client did not reach the game scene");
        return;
    }
    // Not at its slot among the level's views yet: one of its own, without hint processors.
    auto soft = std::make_shared<Game::SoftTutorialController>(std::vector<std::unique_ptr<Game::SoftTutorialProcessorBase>>{},
                                                               Game::SoftTutorialPointerParents{});
    soft->Init();
    const long long a0 = g_allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(soft->TapThisFrame());
        benchmark::DoNotOptimize(soft->GetDefaultCooldown());
    }
    state.counters["allocs_per_check"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - a0), benchmark::Counter::kAvgIterations);
    soft->Uninit();
}
BENCHMARK(SoftTutorialPerFrameCheck);

static void TryStartTutorialOverEveryConditionedLine(benchmark::State& state) {
    Client client;
    if (!client.controller) {
        state.SkipWithError("the client did not reach the game scene");
        return;
    }
    bool started = false;
    for (auto _ : state) started |= client.controller->TryStartTutorial("BenchConditioned");
    const auto& lines = DependencyScope::Game()->Resolve<AppSystems::GameContext>()->Defs->HardTutorials->LinesGroup.Get("BenchConditioned").Lines;
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["started"] = started ? 1 : 0;
}
BENCHMARK(TryStartTutorialOverEveryConditionedLine)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
