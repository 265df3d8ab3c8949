// One frame of the scheduler with many live routines, and the heap traffic of a
// steady frame (counted through a replaced operator new).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "Core/Client/Coroutines/CoroutineManager.h"

namespace {
using namespace Core::Client;

// A clock driven by hand: a frame passes only when Frame() raises the update event, and the deltas
// are constants, so each run sees the same sequence of time steps whatever the real frame cost.
class BenchTime : public ITimeProvider {
public:
    float deltaTime() const override { return 0.016f; }
    float unscaledDeltaTime() const override { return 0.016f; }
    float fixedDeltaTime() const override { return 0.02f; }
    GameEvent<>& OnUpdate() override { return _update; }
    GameEvent<>& OnFixedUpdate() override { return _fixed; }
    void Frame() { _update.Invoke(); }

private:
    GameEvent<> _update, _fixed;
};

// The body never returns, so the routine lasts until its manager drops it, and the counter must
// outlive it because each resume writes through the pointer.
Routine YieldForever(long long* counter) {
    for (;;) {
        ++*counter;
        co_yield nullptr;
    }
}

// Mostly plain yields, with seconds waits started and finished along the way.
Routine YieldAndWait(long long* counter) {
    for (;;) {
        ++*counter;
        co_yield nullptr;
        co_yield 7;
        // At 0.016 s a frame this wait is a little over three frames long, so waits keep starting
        // and ending during the timed loop.
        co_yield CoroutineSystemWaitForSeconds(0.05);
    }
}

template <Routine (*Body)(long long*)>
void RunFrames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BenchTime time;
    // Declared after the clock and so destroyed before it, because the manager is given the
    // clock's address.
    CoroutineManager manager;
    manager.SetTimeProvider(&time);
    manager.InitManager();
    long long steps = 0;
    // Keeps a reference to each owner for the whole run, so no owner expires while its routine is
    // measured.
    std::vector<std::shared_ptr<int>> owners;
    for (int i = 0; i < count; ++i) {
        owners.push_back(std::make_shared<int>(i));
        // Evaluates as (i % 3) * 500, so the last argument cycles through 0, 500 and 1000; i = 4
        // gives 500.
        manager.StartCoroutine(owners.back(), Body(&steps), i % 3 * 500);
    }
    for (int i = 0; i < 10; ++i) time.Frame(); // warm
    // Read after the starts and the warm frames, so their allocations stay out of
    // allocs_per_frame.
    long long allocationsBefore = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        time.Frame();
        ++frames;
    }
    long long allocations = g_allocations.load() - allocationsBefore;
    // The inverted rate is elapsed time over frames * count: 1000 routines in a 20 us frame give
    // 20 ns. A routine still waiting counts as a step too.
    state.counters["ns_per_step"] =
        benchmark::Counter(static_cast<double>(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    benchmark::DoNotOptimize(steps);
    // Runs while steps still exists, since the routines hold its address.
    manager.UninitManager();
}

BENCHMARK_TEMPLATE(RunFrames, YieldForever)->Arg(1000);
BENCHMARK_TEMPLATE(RunFrames, YieldAndWait)->Arg(1000);

// Starting a routine (frame from the pool, processor, list entry).
void StartRoutine(benchmark::State& state) {
    BenchTime time;
    CoroutineManager manager;
    manager.SetTimeProvider(&time);
    manager.InitManager();
    long long steps = 0;
    int owner = 0;
    for (auto _ : state) {
        manager.StartCoroutine(&owner, YieldForever(&steps));
        // Stopping the routine and running the frame after it are kept off the clock, leaving only
        // the creation and the start in the timing.
        state.PauseTiming();
        manager.StopAllCoroutines();
        time.Frame();
        state.ResumeTiming();
    }
    manager.UninitManager();
}
BENCHMARK(StartRoutine);

} // namespace
