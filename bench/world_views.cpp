// The late-game level in the whole session (every mine with its ship, billboard and
// manager figures, every building, the scene environment with every prop group), headless
// with the recording renderer: draws per frame, CPU per frame of the frame update (the
// views with the game logic under them) and of the render submission, and heap allocations
// per steady frame.
#include <chrono>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Game/GameView/LateGameFrame.h"

namespace {

using namespace Game::Testing;

void LateGameFrameCost(benchmark::State& state) {
    LateGameFrame level("bench_world_views");
    double updateSeconds = 0, renderSeconds = 0;
    long long before = g_allocations.load();
    long long allocatingFrames = 0;
    for (auto _ : state) {
        const long long frameStart = g_allocations.load();
        auto start = std::chrono::steady_clock::now();
        platform::FrameLoop::RunFrame(1.0 / 60.0);
        auto mid = std::chrono::steady_clock::now();
        level.app.Backend.renderer().RenderFrame(LateGameFrame::Width, LateGameFrame::Height, LateGameFrame::Dpi);
        auto end = std::chrono::steady_clock::now();
        updateSeconds += std::chrono::duration<double>(mid - start).count();
        renderSeconds += std::chrono::duration<double>(end - mid).count();
        if (g_allocations.load() != frameStart) ++allocatingFrames;
    }
    const double n = static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
    // Every frame, the periodic profile save (every 15 s) included; and the frames that
    // allocated at all (the save's).
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / n;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["frames"] = n;
    state.counters["draws_per_frame"] = level.app.Backend.renderer().lastFrame().drawCalls;
    state.counters["visible"] = level.world->renderer().stats().visibleRenderers;
    state.counters["update_ms"] = updateSeconds * 1000.0 / n;
    state.counters["render_ms"] = renderSeconds * 1000.0 / n;
}

} // namespace

BENCHMARK(LateGameFrameCost)->Unit(benchmark::kMillisecond)->MinTime(2.0);
