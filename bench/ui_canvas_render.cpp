// The interface stage (drawing, not the canvas update) over a screen of 500 widgets (an image from the interface atlas
// and a label in the one font each), nothing changing: draws per frame, CPU per frame
// for batching and submission, heap allocations per steady frame, and the draws the
// same screen takes without batching. A second run rebuilds the batches every frame
// (what a frame costs when something on the screen changed); a third does so with every
// label outlined (the outline rides in the vertices: the same draws, four bytes more a vertex).
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "App/FrameLoop.h"
#include "Display/Screen.h"
#include "Render/CanvasRenderer.h"
#include "Render/RecordingRenderer.h"
#include "Gui/Canvas.h"
#include "Gui/Graphic.h"

namespace {

using namespace platform;

constexpr int Widgets = 500;

void BuildScreen(bool outlined = false) {
    FrameLoop::Reset();
    Screen::SetSize(1080, 1920);
    auto root = GameObject::Create("Canvas");
    root->AddComponent<ui::Canvas>();
    const char* sprites[] = {"Button_Green", "PanelInset", "Lock", "Resource_01"};
    for (int i = 0; i < Widgets; ++i) {
        auto go = GameObject::Create("Widget", &root->transform());
        auto* rt = ui::RectTransform::Require(*go);
        rt->SetSizeDelta({200, 80});
        rt->SetAnchoredPosition({-450.0f + static_cast<float>(i % 5) * 220.0f, -900.0f + static_cast<float>(i / 5) * 18.0f});
        auto* image = go->AddComponent<ui::Image>();
        image->SetSpriteName(sprites[i % 4]);
        if (i % 4 < 2) image->SetType(ui::ImageType::Sliced);
        auto label = GameObject::Create("Label", &go->transform());
        auto* lrt = ui::RectTransform::Require(*label);
        lrt->SetSizeDelta({180, 60});
        auto* text = label->AddComponent<ui::Text>();
        text->SetText("Item " + std::to_string(i));
        text->SetFontSize(30);
        if (outlined) text->SetOutline({0x2B / 255.0f, 0x2F / 255.0f, 0x3A / 255.0f, 1.0f}, 3.0f);
    }
    ui::CanvasSystem::Update();
}

void UiCanvasSteadyFrame(benchmark::State& state, bool rebuildEveryFrame, bool outlined = false) {
    BuildScreen(outlined);
    render::RecordingRenderer renderer;
    render::CanvasRenderer canvases(renderer);
    // Warm up: sprites drawn, glyphs rasterized, lists grown.
    for (int i = 0; i < 3; ++i) renderer.RenderFrame(1080, 1920, 300.0f);
    const int draws = renderer.lastFrame().drawCalls;
    const int glyphs = canvases.glyphs().rasterized();

    long long frames = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        if (rebuildEveryFrame) canvases.SetBatching(true);  // drops the kept batches
        renderer.RenderFrame(1080, 1920, 300.0f);
        ++frames;
    }
    const long long allocations = g_allocations.load() - before;

    canvases.SetBatching(false);
    renderer.RenderFrame(1080, 1920, 300.0f);
    const int unbatched = renderer.lastFrame().drawCalls;
    canvases.SetBatching(true);

    state.counters["draws_per_frame"] = draws;
    state.counters["graphics"] = canvases.lastFrame().graphics;
    state.counters["quads"] = canvases.lastFrame().quads;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["glyphs_rasterized_after_warmup"] = canvases.glyphs().rasterized() - glyphs;
    state.counters["unbatched_draws"] = unbatched;
    state.counters["unbatched_ratio"] = static_cast<double>(unbatched) / static_cast<double>(draws);
    state.counters["rebuilt_frame_bytes"] = static_cast<double>(renderer.lastFrame().bufferBytes);
    FrameLoop::Reset();
}

void UiCanvasUnchanged(benchmark::State& state) { UiCanvasSteadyFrame(state, false); }
void UiCanvasRebuiltEveryFrame(benchmark::State& state) { UiCanvasSteadyFrame(state, true); }
void UiCanvasRebuiltEveryFrameOutlined(benchmark::State& state) { UiCanvasSteadyFrame(state, true, true); }

// For comparison: the canvas system's own pass (layout and draw lists), not the renderer's.
void UiCanvasSystemUpdate(benchmark::State& state) {
    BuildScreen();
    for (auto _ : state) ui::CanvasSystem::Update();
    FrameLoop::Reset();
}

} // namespace

BENCHMARK(UiCanvasUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(UiCanvasRebuiltEveryFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(UiCanvasRebuiltEveryFrameOutlined)->Unit(benchmark::kMicrosecond);
BENCHMARK(UiCanvasSystemUpdate)->Unit(benchmark::kMicrosecond);
