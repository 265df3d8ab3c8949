// Raising a game event: cost per handler call, and the heap traffic of a raise.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Core/Client/Events/GameEvent.h"

namespace {
using namespace Core::Client;

// Adding to Sum gives each handler call a visible effect, so the raise has real work to deliver.
struct Listener {
    void OnValue(int v) { Sum += v; }
    long long Sum = 0;
};

void RaiseWithSubscribers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    GameEvent<int> ev;
    std::vector<Listener> listeners(static_cast<size_t>(count));
    // The vector already has its final size here. The event is given the address of each element,
    // so growing the vector afterwards would leave it calling moved listeners.
    for (Listener& l : listeners) ev.Subscribe(&l, &Listener::OnValue);
    // Taken after subscribing, so only allocations made by the raises are counted.
    long long before = g_allocations.load();
    long long raises = 0;
    for (auto _ : state) {
        ev.Invoke(1);
        ++raises;
    }
    state.counters["ns_per_handler"] = benchmark::Counter(static_cast<double>(raises) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_raise"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(raises);
    // Reading front() needs at least one listener, so the benchmark argument must not be 0.
    benchmark::DoNotOptimize(listeners.front().Sum);
}
BENCHMARK(RaiseWithSubscribers)->Arg(10);

} // namespace
