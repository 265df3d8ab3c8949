// Short amounts and durations as counters and timers refresh them: time and heap
// allocations per call, and the ratio to snprintf into a std::string in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "AllocationCounter.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "Ui/Tools/ScientificNotation.h"
#include "Ui/Tools/TimeFormatter.h"
#include "platform/Storage/MemoryPreferencesStore.h"

namespace {

using Ui::Tools::ScientificNotation;
using Ui::Tools::TimeFormatMode;
using Ui::Tools::TimeFormatter;

// A wallet counting up through every suffix range, fractions and the no-suffix forms.
constexpr double Amounts[] = {0.5, 5.678, 999.6, 1150, 12345, 999999, 2.5e6, 1.23e9, 4.56e13, 7.89e16, 1e18, 3.3e25};
// Twelve amounts. Measure and SnprintfNanoseconds both wrap their index at this count, so an
// amount added above is picked up by both with no other edit.
constexpr size_t AmountCount = sizeof Amounts / sizeof Amounts[0];
// Count-down timers: seconds, minutes, hours and days.
constexpr int64_t Spans[] = {300'000, 59'200'000, 61'500'000, 754'000'000, 3'600'000'000, 91'800'000'000};
constexpr size_t SpanCount = sizeof Spans / sizeof Spans[0];

// The yardstick for vs_snprintf: the mean cost of formatting an amount into a stack buffer and
// copying it into a string, over 200,000 calls.
double SnprintfNanoseconds() {
    constexpr int calls = 200000;
    size_t total = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        char buf[64];
        // Three significant digits keep the text short: 12345 gives "1.23e+04 K", 10 characters.
        // The buffer is never filled, so n is the true length to copy.
        int n = std::snprintf(buf, sizeof buf, "%.3g K", Amounts[static_cast<size_t>(i) % AmountCount]);
        std::string s(buf, static_cast<size_t>(n));
        total += s.size();
        benchmark::DoNotOptimize(total);
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / calls;
}

// Runs call with indexes 0 to count - 1 in rotation and derives the counters from its own clock.
// The callable must accept every index below count and return something convertible to a string.
template <class Call>
void Measure(benchmark::State& state, size_t count, Call call) {
    size_t i = 0;
    const long long before = g_allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::string s = call(i);
        benchmark::DoNotOptimize(s);
        // Wraps by comparison, sparing the timed loop a division: with a count of 6 the indexes
        // run 0 to 5, then 0 again.
        if (++i == count) i = 0;
    }
    const double calls = static_cast<double>(state.iterations());
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / calls;
    state.counters["ns_per_call"] = ns;
    state.counters["allocs_per_call"] = static_cast<double>(g_allocations.load() - before) / calls;
    // The baseline runs last, after the time and the allocation count are taken, so its own
    // strings enter neither. A value under 1 means faster than snprintf.
    state.counters["vs_snprintf"] = ns / SnprintfNanoseconds();
}

void ShowPossession(benchmark::State& state) {
    Measure(state, AmountCount, [](size_t i) { return ScientificNotation::ShowPossession(Amounts[i]); });
}
void ShowPrice(benchmark::State& state) {
    Measure(state, AmountCount, [](size_t i) { return ScientificNotation::ShowPrice(Amounts[i]); });
}

// The language is stored before InitManager, and the store is declared first so that it outlives
// the manager holding its address. The lambda borrows the manager, which is valid because Measure
// finishes calling it before UninitManager.
void TimeFormat(benchmark::State& state, TimeFormatMode mode) {
    MemoryPreferencesStore prefs;
    prefs.SetString(AppSystems::LocalizationManager::LanguagePrefsKey, "English");
    AppSystems::LocalizationManager localization(&prefs);
    localization.InitManager();
    Measure(state, SpanCount, [&](size_t i) {
        return TimeFormatter::TimeFormat(mode, Helpers::TimeSpan(Spans[i]), localization);
    });
    localization.UninitManager();
}

BENCHMARK(ShowPossession);
BENCHMARK(ShowPrice);
BENCHMARK_CAPTURE(TimeFormat, text_auto, TimeFormatMode::Text_Auto);
BENCHMARK_CAPTURE(TimeFormat, colon_minutes_seconds, TimeFormatMode::Colon_MinutesSeconds);
BENCHMARK_CAPTURE(TimeFormat, digital_clock, TimeFormatMode::DigitalClock_HoursMinutesSeconds);

} // namespace
