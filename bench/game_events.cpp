// Raising a game event: cost per handler call, and the heap traffic of a raise.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Core/Client/Events/GameEvent.h"

namespace {
std::atomic<long long> g_allocations{0};
}

// The replacements pair malloc with free; the compiler cannot see that through new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace Core::Client;

struct Listener {
    void OnValue(int v) { Sum += v; }
    long long Sum = 0;
};

void RaiseWithSubscribers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    GameEvent<int> ev;
    std::vector<Listener> listeners(static_cast<size_t>(count));
    for (Listener& l : listeners) ev.Subscribe(&l, &Listener::OnValue);
    long long before = g_allocations.load();
    long long raises = 0;
    for (auto _ : state) {
        ev.Invoke(1);
        ++raises;
    }
    state.counters["ns_per_handler"] = benchmark::Counter(static_cast<double>(raises) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_raise"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(raises);
    benchmark::DoNotOptimize(listeners.front().Sum);
}
BENCHMARK(RaiseWithSubscribers)->Arg(10);

} // namespace
