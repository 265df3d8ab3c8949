// The cost of the frame loop itself: one headless frame with nothing in the scene,
// and one with the frame time provider raising its update to one subscriber.
#include <benchmark/benchmark.h>

#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"

static void EmptyHeadlessFrame(benchmark::State& state) {
    platform::FrameLoop::Reset();
    platform::HeadlessBackend backend;
    for (auto _ : state) backend.Step(1.0 / 120);
    platform::FrameLoop::Reset();
}
BENCHMARK(EmptyHeadlessFrame);

static void HeadlessFrameWithTimeProvider(benchmark::State& state) {
    platform::FrameLoop::Reset();
    platform::HeadlessBackend backend;
    long long ticks = 0;
    Core::Client::FrameTimeProvider::Instance().OnUpdate().Subscribe([&] { ++ticks; });
    for (auto _ : state) backend.Step(1.0 / 120);
    benchmark::DoNotOptimize(ticks);
    platform::FrameLoop::Reset();
}
BENCHMARK(HeadlessFrameWithTimeProvider);
