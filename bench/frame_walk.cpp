// What the scene's frame passes cost and what a steady frame allocates:
// - a scene of 10,000 static objects (hierarchies of 100, one component each that takes part
//   in no pass) among 100 updating components, against the 100 updating ones alone: the
//   fixed-update, start and update passes per frame, and their ratio;
// - the game frame with the level loaded (the game-logic session, headless, at 0 and 40
//   mining points): the whole frame, then the same session with the level's components
//   disabled (the game logic and the scene walk), the difference being the views' own work;
// - the whole client in the game scene: heap allocations per steady frame (frames with the
//   periodic save left out) and the frames that allocated at all.
// Times of the manual figures are the best of several batches (the machine is shared).
#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Backend/ProcessState.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "FullClient.h"
#include "GameLogicSession.h"
#include "Log/Log.h"
#include "Scene/GameObject.h"
#include "Scene/SceneRegistry.h"

namespace {

using Bench::FrameSeconds;

template <class Step>
double SecondsPerFrame(Step&& step, int framesPerBatch = 200, int batches = 15) {
    double best = 1e9;
    for (int b = 0; b < batches; ++b) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < framesPerBatch; ++i) step();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        best = std::min(best, s / framesPerBatch);
    }
    return best;
}

struct Still : platform::Component {};

struct Ticker : platform::Component {
    inline static long long ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// The 100 updating objects alone, or spread among `staticObjects` static ones in creation order.
void BuildScene(int staticObjects) {
    platform::ProcessState::Reset();
    platform::GameObjectPtr root;
    for (int i = 0; i < staticObjects; ++i) {
        if (i % 100 == 0) root = platform::GameObject::Create("Group");
        auto object = i % 100 == 0 ? root : platform::GameObject::Create("Static", &root->transform());
        object->AddComponent<Still>();
        if (i % (staticObjects / 100) == 0) platform::GameObject::Create("Ticker")->AddComponent<Ticker>();
    }
    if (staticObjects == 0)
        for (int i = 0; i < 100; ++i) platform::GameObject::Create("Ticker")->AddComponent<Ticker>();
}

void ScenePasses() {
    auto& registry = platform::SceneRegistry::Get();
    registry.FixedUpdate();
    registry.Update();
}

void SceneWalkStaticObjects(benchmark::State& state) {
    BuildScene(0);
    ScenePasses();
    const double small = SecondsPerFrame(ScenePasses);
    BuildScene(10000);
    ScenePasses();
    const double large = SecondsPerFrame(ScenePasses);
    for (auto _ : state) ScenePasses();
    state.counters["objects"] = static_cast<double>(platform::SceneRegistry::Get().Count());
    state.counters["us_100_objects"] = small * 1e6;
    state.counters["us_10100_objects"] = large * 1e6;
    state.counters["ratio"] = large / small;
    platform::ProcessState::Reset();
}

void GameFrameWithLevel(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    Bench::Session session(static_cast<int>(state.range(0)), false);
    auto step = [&] { session.Client.Backend.Step(FrameSeconds); };
    for (auto _ : state) step();
    const double whole = SecondsPerFrame(step);
    state.counters["updating"] = static_cast<double>(platform::SceneRegistry::Get().UpdatingCount());
    // The level's components (every object not kept across scenes) off: what is left is the
    // game logic and the walk over the scene.
    int levelComponents = 0;
    for (const auto& object : platform::SceneRegistry::Get().Snapshot()) {
        if (object->IsKeptAlive()) continue;
        for (const auto& c : object->components()) {
            c->SetEnabled(false);
            ++levelComponents;
        }
    }
    step();
    const double logic = SecondsPerFrame(step);
    state.counters["updating_without_level"] = static_cast<double>(platform::SceneRegistry::Get().UpdatingCount());
    state.counters["objects"] = static_cast<double>(platform::SceneRegistry::Get().Count());
    state.counters["level_components"] = levelComponents;
    state.counters["frame_us"] = whole * 1e6;
    state.counters["logic_and_walk_us"] = logic * 1e6;
    state.counters["views_us"] = (whole - logic) * 1e6;
}

void FullClientSteadyFrame(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    Bench::FullClient client("bench_walk_client");
    if (!client.loaded) {
        state.SkipWithError("the client did not reach the game scene");
        return;
    }
    client.Frames(600); // warm: the scene grown in, pools and buffers filled
    const auto& time = AppSystems::DependencyScope::Resolve<AppSystems::GameContext>()->TimeData();
    long long allocations = 0, frames = 0, allocating = 0, saves = 0;
    for (auto _ : state) {
        const auto lastSave = time.LastSaveTimestampMs;
        const long long before = g_allocations.load();
        client.Frames(1);
        const long long made = g_allocations.load() - before;
        if (time.LastSaveTimestampMs != lastSave) {
            ++saves;
            continue;
        }
        allocations += made;
        ++frames;
        if (made != 0) ++allocating;
    }
    state.counters["objects"] = static_cast<double>(platform::SceneRegistry::Get().Count());
    state.counters["updating"] = static_cast<double>(platform::SceneRegistry::Get().UpdatingCount());
    state.counters["steady_frames"] = static_cast<double>(frames);
    state.counters["saves"] = static_cast<double>(saves);
    state.counters["allocs_per_steady_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["allocating_frames"] = static_cast<double>(allocating);
}

} // namespace

BENCHMARK(SceneWalkStaticObjects)->Unit(benchmark::kMicrosecond);
BENCHMARK(GameFrameWithLevel)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullClientSteadyFrame)->Iterations(1800)->Unit(benchmark::kMicrosecond);
