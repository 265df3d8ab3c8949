// The world services under load: RaycastAll over 500 colliders (a tap's ray through a
// crowded level), and 200 live particle systems of the catalogue's effects per frame
// (simulation, submission through the renderer, draws, heap allocations of a steady frame).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "Render/ParticleRenderer.h"
#include "Physics/Physics.h"
#include "Random/Random.h"
#include "Scene/Camera.h"

namespace {

using namespace platform;

// 500 colliders of the three kinds over a 100 x 100 level, a third of them triggers, on
// two layers; some stand under parents, as the views' colliders do.
void MakeColliders() {
    Random rng(7);
    const auto coord = [&](int range) { return static_cast<float>(rng.Range(-range * 100, range * 100)) / 100.0f; };
    auto parent = GameObject::Create("Views");
    for (int i = 0; i < 500; ++i) {
        auto go = GameObject::Create("C" + std::to_string(i), i % 2 ? &parent->transform() : nullptr);
        go->transform().SetLocalPosition({coord(50), coord(2) + 2.0f, coord(50)});
        go->SetLayer(i % 5 == 0 ? 8 : 0);
        Collider* c = nullptr;
        switch (i % 3) {
        case 0: c = go->AddComponent<BoxCollider>(); static_cast<BoxCollider*>(c)->SetSize({3, 3, 3}); break;
        case 1: c = go->AddComponent<SphereCollider>(); static_cast<SphereCollider*>(c)->SetRadius(1.5f); break;
        default: c = go->AddComponent<CapsuleCollider>(); break;
        }
        c->SetIsTrigger(i % 3 == 1);
    }
}

void RaycastAll500(benchmark::State& state) {
    FrameLoop::Reset();
    MakeColliders();
    std::vector<RaycastHit> hits;
    hits.reserve(64);
    // Taps through the art direction's camera angle at points spread over the level.
    const glm::vec3 dir = glm::normalize(glm::quat(glm::radians(glm::vec3(50, 45, 0))) * glm::vec3(0, 0, 1));
    std::vector<Ray> rays;
    Random rng(3);
    for (int i = 0; i < 64; ++i) {
        const glm::vec3 target(static_cast<float>(rng.Range(-40, 40)), 0.0f, static_cast<float>(rng.Range(-40, 40)));
        rays.push_back({target - dir * 80.0f, dir});
    }
    Physics::RaycastAll(rays[0], 1000.0f, LayerMask::Everything, true, hits);  // the frame's sync
    size_t i = 0, total = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        total += Physics::RaycastAll(rays[i++ & 63], 1000.0f, LayerMask::Everything, true, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits_per_cast"] = static_cast<double>(total) / static_cast<double>(state.iterations());
    state.counters["allocs_per_cast"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    FrameLoop::Reset();
}
BENCHMARK(RaycastAll500);

// Taking every collider's pose once a frame (the first query of a frame does it).
void SyncTransforms500(benchmark::State& state) {
    FrameLoop::Reset();
    MakeColliders();
    for (auto _ : state) Physics::SyncTransforms();
    FrameLoop::Reset();
}
BENCHMARK(SyncTransforms500);

void Loop(ParticleSystemDef& d) {
    d.looping = true;
    d.playOnAwake = true;
    if (d.bursts.empty() && d.rateOverTime.keys.empty() && d.rateOverTime.constant == 0.0f) d.rateOverTime.constant = 10.0f;
    for (ParticleSystemDef& c : d.children) Loop(c);
}

// 200 systems: the catalogue's effects in turn, made to loop so that all stay alive, the
// world ones spread over the level and the interface ones over the screen.
struct ParticleScene {
    HeadlessBackend backend;
    Camera* camera = nullptr;
    ParticleScene() {
        FrameLoop::Reset();
        auto cam = GameObject::Create("WorldCamera");
        cam->transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(50, 45, 0))));
        cam->transform().SetLocalPosition(cam->transform().localRotation() * glm::vec3(0, 0, -80));
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(30);
        const auto names = ParticleEffects::Names();
        for (int i = 0; i < 200; ++i) {
            ParticleSystemDef def = *ParticleEffects::Load(names[static_cast<size_t>(i) % names.size()]);
            Loop(def);
            auto go = GameObject::Create(def.name);
            const float x = static_cast<float>(i % 20), y = static_cast<float>(i / 20);
            go->transform().SetLocalPosition(def.layer == ParticleLayer::World ? glm::vec3(x * 5 - 50, 0, y * 8 - 40)
                                                                                : glm::vec3(x * 27 + 10, y * 90 + 20, 0));
            if (def.layer == ParticleLayer::Interface) go->transform().SetLocalScale(glm::vec3(0.3f));
            ParticleSystem::Build(*go, def);
        }
        ParticleRenderer::Instance().Attach(backend.renderer());
        ParticleRenderer::Instance().SetWorldCamera(camera);
        for (int f = 0; f < 240; ++f) backend.Step(1.0 / 60);  // warm: pools filled, buffers grown
    }
    ~ParticleScene() {
        ParticleRenderer::Instance().Detach();
        FrameLoop::Reset();
    }
    static int Live() {
        int n = 0;
        for (ParticleSystem* ps : ParticleSystem::All()) n += ps->particleCount();
        return n;
    }
};

// One whole headless frame: every system steps, then both particle passes build, upload and draw.
void ParticleFrame200(benchmark::State& state) {
    ParticleScene scene;
    const long long before = g_allocations.load();
    for (auto _ : state) scene.backend.Step(1.0 / 60);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["draws_per_frame"] = scene.backend.renderer().lastFrame().drawCalls;
    state.counters["systems"] = static_cast<double>(ParticleSystem::All().size());
    state.counters["particles"] = ParticleScene::Live();
}
BENCHMARK(ParticleFrame200)->Unit(benchmark::kMicrosecond);

// The simulation alone: each of the systems (children included) steps one frame.
void ParticleSimulate200(benchmark::State& state) {
    ParticleScene scene;
    const long long before = g_allocations.load();
    for (auto _ : state)
        for (ParticleSystem* ps : ParticleSystem::All()) ps->Step(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(ParticleSimulate200)->Unit(benchmark::kMicrosecond);

// The submission alone: the renderer's frame with both particle passes (vertices built,
// uploaded and drawn).
void ParticleSubmit200(benchmark::State& state) {
    ParticleScene scene;
    auto& renderer = scene.backend.renderer();
    const long long before = g_allocations.load();
    for (auto _ : state) renderer.RenderFrame(540, 960, 160.0f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["draws_per_frame"] = renderer.lastFrame().drawCalls;
    state.counters["vertices_per_frame"] = static_cast<double>(renderer.lastFrame().vertices);
}
BENCHMARK(ParticleSubmit200)->Unit(benchmark::kMicrosecond);

} // namespace
