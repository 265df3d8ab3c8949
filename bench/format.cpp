// Composite formatting of a double as counters and labels call it: time and heap
// allocations per call, and the ratio to printing the same values with snprintf into a
// std::string measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "AllocationCounter.h"
#include "Helpers/Format.h"

namespace {

// Values a counter walks through: fractions, ties, big and small amounts.
constexpr double Values[] = {1.005, 2.675, 12.5, 999.995, 0.1 + 0.2, 1234567.891, 59.49999999999999, 3.0,
                             0.000123, 98765.4321, 1.5e17, 42.0};
constexpr size_t ValueCount = sizeof Values / sizeof Values[0];

double SnprintfNanoseconds(const char* printfFormat) {
    constexpr int calls = 200000;
    size_t sink = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        char buf[64];
        int n = std::snprintf(buf, sizeof buf, printfFormat, Values[static_cast<size_t>(i) % ValueCount]);
        std::string s(buf, static_cast<size_t>(n));
        sink += s.size();
        benchmark::DoNotOptimize(sink);
    }
    auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return elapsed / calls;
}

void FormatDouble(benchmark::State& state, const char* text, const char* printfFormat) {
    size_t i = 0;
    size_t length = 0;
    const long long before = g_allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::string s = Helpers::Format(text, Values[i]);
        length += s.size();
        benchmark::DoNotOptimize(s);
        if (++i == ValueCount) i = 0;
    }
    const double calls = static_cast<double>(state.iterations());
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / calls;
    state.counters["ns_per_call"] = ns;
    state.counters["allocs_per_call"] = static_cast<double>(g_allocations.load() - before) / calls;
    state.counters["chars_per_call"] = static_cast<double>(length) / calls;
    state.counters["vs_snprintf"] = ns / SnprintfNanoseconds(printfFormat);
}

BENCHMARK_CAPTURE(FormatDouble, multiplier, "x{0:0.##}", "x%.2f");
BENCHMARK_CAPTURE(FormatDouble, whole, "{0:F0}", "%.0f");
BENCHMARK_CAPTURE(FormatDouble, general, "{0}", "%.15g");
// A result past the short-string buffer: the one allocation is the result text.
BENCHMARK_CAPTURE(FormatDouble, long_label, "Income {0:N2} coins per second", "Income %.2f coins per second");

} // namespace
