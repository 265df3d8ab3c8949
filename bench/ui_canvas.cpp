// The UI half of the engine on a screen of 500 widgets (images and labels in a grid):
// - the canvas update (layouts and draw lists) of a steady frame, against one whose
//   layout was marked changed, in one run;
// - a tap's raycast over the 500 widgets;
// - 1,000 running tweens advanced for one frame.
// Each reports heap allocations per steady step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "AllocationCounter.h"
#include "App/FrameLoop.h"
#include "App/Time.h"
#include "Display/Screen.h"
#include "Tween/Tween.h"
#include "Gui/Canvas.h"
#include "Gui/EventSystem.h"
#include "Gui/Graphic.h"
#include "Gui/Layout.h"

namespace {

using namespace platform;
using namespace platform::ui;

// A root canvas with a 20-column grid of 250 cells, each an icon image with a label.
Canvas* BuildScreen() {
    FrameLoop::Reset();
    Screen::SetSize(1080, 1920);
    auto root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    auto grid = GameObject::Create("Grid", &root->transform());
    RectTransform::Require(*grid)->StretchToParent();
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize({50, 70});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(20);
    for (int i = 0; i < 250; ++i) {
        auto cell = GameObject::Create("Cell", &grid->transform());
        auto* image = cell->AddComponent<Image>();
        image->SetSpriteName("IconSoft");
        auto label = GameObject::Create("Label", &cell->transform());
        RectTransform::Require(*label)->StretchToParent();
        auto* text = label->AddComponent<Text>();
        text->SetFontSize(30);
        text->SetText(std::to_string(i * 37) + " Руда");
        text->SetRaycastTarget(false);
    }
    CanvasSystem::Update();
    return canvas;
}

} // namespace

static void CanvasUpdate500Widgets(benchmark::State& state) {
    Canvas* canvas = BuildScreen();
    CanvasSystem::Update();
    // One run measures both kinds of frame, so the ratio is fair.
    auto timeOf = [](bool dirty, int n) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            if (dirty) RectTransform::MarkLayoutChanged();
            CanvasSystem::Update();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n;
    };
    double steady = timeOf(false, 200), relayout = timeOf(true, 50);
    long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        CanvasSystem::Update();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
    state.counters["draw_items"] = static_cast<double>(canvas->drawItems().size());
    state.counters["relayout_to_steady"] = relayout / steady;
    FrameLoop::Reset();
}
BENCHMARK(CanvasUpdate500Widgets)->Unit(benchmark::kMicrosecond);

static void TapRaycast500Widgets(benchmark::State& state) {
    BuildScreen();
    auto es = GameObject::Create("EventSystem");
    auto* system = es->AddComponent<EventSystem>();
    PointerEventData tap(system);
    std::vector<RaycastResult> hits;
    tap.position = {540, 1900};
    system->RaycastAll(tap, hits);
    long long before = g_allocations.load();
    long long casts = 0;
    for (auto _ : state) {
        system->RaycastAll(tap, hits);
        benchmark::DoNotOptimize(hits.data());
        ++casts;
    }
    state.counters["hits"] = static_cast<double>(hits.size());
    state.counters["allocs_per_cast"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(casts);
    FrameLoop::Reset();
}
BENCHMARK(TapRaycast500Widgets)->Unit(benchmark::kMicrosecond);

static void Tweens1000Running(benchmark::State& state) {
    FrameLoop::Reset();
    std::vector<GameObjectPtr> objects;
    for (int i = 0; i < 1000; ++i) {
        objects.push_back(GameObject::Create("Tweened"));
        auto t = tween::DOLocalMove(objects.back()->transform(), {100, 50, 0}, 1.0f + 0.001f * static_cast<float>(i));
        t->SetLoops(-1, tween::LoopType::Yoyo)->SetEase(i % 2 ? tween::Ease::OutQuad : tween::Ease::InOutQuad);
    }
    Time::BeginFrame(1.0 / 60);
    tween::Tweens::Update(); // every tween starts (reads its start value)
    long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        tween::Tweens::Update();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
    state.counters["per_tween"] = benchmark::Counter(1000.0 * static_cast<double>(frames),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["running"] = tween::Tweens::PlayingCount();
    FrameLoop::Reset();
}
BENCHMARK(Tweens1000Running);
