// The world renderer with a full level in view: 5,000 props and 40 mining points, each
// with a level label and a resource icon over it (with the game's render features), drawn through the recording renderer so the figures are
// the CPU's: culling, sorting, batching and submission. Reported beside the same scene
// with instancing off, as ratios measured in one run.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Backend/FrameLoop.h"
#include "Models/ModelLibrary.h"
#include "Models/Primitives.h"
#include "Render/RecordingRenderer.h"
#include "Render/World/GpuWorldDevice.h"
#include "RenderFeatures/GameRenderer.h"
#include "Scene/Camera.h"
#include "Support/DioramaCamera.h"

namespace {

// The scene as a scoped object: the constructor installs the world rendering and builds the level,
// the destructor takes both down. It works through process-wide state (the frame loop, the fog
// switch, the shared material), so only one may exist at a time. gpu is a member because the
// installed rendering is built on it; members are destroyed after the destructor's body, so it is
// still alive during Uninstall.
struct Level {
    platform::render::RecordingRenderer gpu;
    platform::WorldRendering* world = nullptr;
    int renderers = 0;

    Level() {
        platform::FrameLoop::Reset();
        gpu.SetKeepBufferBytes(false);
        world = &platform::WorldRendering::Install(gpu);
        Game::InstallGameRenderFeatures(world->renderer());
        Game::FogOfWarPass::Enabled = true;
        Testing::DioramaCamera(95.0f, 120.0f, 400.0f);

        auto& lib = platform::ModelLibrary::Shared();
        const char* props[] = {"Props/Rock_01", "Props/Rock_02", "Props/Stump",  "Props/Scrap", "Props/OilStain",
                               "Props/Tree_01", "Props/Tree_02", "Props/Bush", "Props/Flowers"};
        auto container = platform::GameObject::Create("Props");
        for (int i = 0; i < 5000; ++i) {
            auto go = platform::GameObject::Create("Prop", &container->transform());
            // The nine models take turns. A row holds 71 props and 71 % 9 is 8, so each row starts
            // one model earlier in the list than the row before, which mixes the models in both
            // directions.
            lib.BuildInto(props[i % 9], *go);
            // A grid of 71 columns, 0.9 apart, centred near the origin: x runs from -32 to 70 *
            // 0.9 - 32 = 31. The last prop, 4999, falls in column 29 of row 70, so the last row is
            // only partly filled.
            go->transform().SetLocalPosition({static_cast<float>(i % 71) * 0.9f - 32, 0, static_cast<float>(i / 71) * 0.9f - 32});
        }
        for (int i = 0; i < 40; ++i) {
            auto go = platform::GameObject::Create("MiningPoint");
            lib.BuildInto(i % 2 ? "Mine_02" : "Mine_01", *go);
            // Eight columns by five rows, 8 apart: point 0 stands at (-28, -16) and point 39 at
            // (28, 16), inside the field of props.
            go->transform().SetLocalPosition({static_cast<float>(i % 8) * 8 - 28, 0.5f, static_cast<float>(i / 8) * 8 - 16});
            auto label = platform::GameObject::Create("Level", &go->transform());
            label->transform().SetLocalPosition({0, 5, 0});
            label->AddComponent<platform::TextLabel>("Lv " + std::to_string(i + 1))->SetHeight(1.2f);
            auto icon = platform::GameObject::Create("Icon", &go->transform());
            icon->transform().SetLocalPosition({0, 6.5f, 0});
            // The suffix cycles through 1 to 9, so point 8 gets Resource_09 and point 9 starts
            // over at Resource_01. It must stay a single digit for the "0" before it to fit.
            auto* sprite = icon->AddComponent<platform::SpriteRenderer>("Resource_0" + std::to_string(i % 9 + 1));
            sprite->SetFaceCamera(true);
            sprite->SetSize({1.5f, 1.5f});
        }
        // Counted once the whole scene stands, as the total to hold the "visible" counter against.
        renderers = static_cast<int>(platform::Renderer::All().size());
    }
    // The fog switch and the shared material outlive this object. Without putting instancing back
    // on, a run that turned it off would pass that setting on to the next benchmark.
    ~Level() {
        Game::FogOfWarPass::Enabled = false;
        platform::ModelLibrary::SharedMaterial()->SetEnableInstancing(true);
        platform::WorldRendering::Uninstall();
        platform::FrameLoop::Reset();
    }
    void Frame() { gpu.RenderFrame(540, 960, 160); }
};

void Run(benchmark::State& state, bool instancing) {
    Level level;
    // Set after the level is built but before the warm-up, so the warm frames go through the same
    // path as the measured ones.
    platform::ModelLibrary::SharedMaterial()->SetEnableInstancing(instancing);
    for (int i = 0; i < 3; ++i) level.Frame();  // warm: buffers grown, programs made
    long long before = g_allocations.load();
    for (auto _ : state) level.Frame();
    long long allocations = g_allocations.load() - before;
    state.counters["draws_per_frame"] = level.gpu.lastFrame().drawCalls;
    state.counters["renderers"] = level.renderers;
    state.counters["visible"] = level.world->renderer().stats().visibleRenderers;
    // Falls back to a divisor of 1 when no iteration ran, which avoids dividing by zero.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
}

void WorldFrameInstanced(benchmark::State& state) { Run(state, true); }
void WorldFrameNotInstanced(benchmark::State& state) { Run(state, false); }

// Both ways in one run: how many times more draws and CPU time the scene costs without
// instancing.
void WorldInstancingRatio(benchmark::State& state) {
    Level level;
    auto material = platform::ModelLibrary::SharedMaterial();
    double instancedSeconds = 0, plainSeconds = 0;
    int instancedDraws = 0, plainDraws = 0;
    for (auto _ : state) {
        // Both modes draw the same level back to back within each iteration, so a change in the
        // machine's speed during the run weighs on both sums alike.
        for (bool instancing : {true, false}) {
            material->SetEnableInstancing(instancing);
            auto start = std::chrono::steady_clock::now();
            level.Frame();
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            (instancing ? instancedSeconds : plainSeconds) += s;
            (instancing ? instancedDraws : plainDraws) = level.gpu.lastFrame().drawCalls;
        }
    }
    state.counters["draws_instanced"] = instancedDraws;
    state.counters["draws_not_instanced"] = plainDraws;
    // The draw counts are those of the last iteration, since nothing in the scene moves between
    // frames, while the times are summed over all iterations. The iteration count cancels out in
    // cpu_ratio but has to be divided out of the two millisecond figures.
    state.counters["draw_ratio"] = static_cast<double>(plainDraws) / instancedDraws;
    state.counters["cpu_ratio"] = plainSeconds / instancedSeconds;
    state.counters["ms_instanced"] = instancedSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ms_not_instanced"] = plainSeconds * 1000.0 / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(WorldFrameInstanced)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldFrameNotInstanced)->Unit(benchmark::kMicrosecond);
// One iteration here is two frames, one in each mode, so the time reported for it does not compare
// directly with the two benchmarks above.
BENCHMARK(WorldInstancingRatio)->Unit(benchmark::kMicrosecond);
