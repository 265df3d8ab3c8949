// The game camera under load: one whole headless frame with two fingers pinching (the
// camera's step among everything else a frame does), against an idle frame of the same
// scene; and a tap routed through RaycastAll over the shipped level's colliders, against
// the bare cast. Heap allocations per steady frame and per tap.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "Assets/AssetFolders.h"
#include "Assets/TextResources.h"
#include "Game/GameCamera/CameraTestScene.h"
#include "Game/GameLevel/LevelDescription.h"
#include "Scene/SceneFile.h"
#include "Scene/SceneMarker.h"
#include "SceneComponents/WorldSceneComponents.h"

namespace {

using Game::Testing::CameraTestScene;
using platform::input::ScriptedInput;

// Two fingers spreading and closing again, one step per frame.
void PinchStep(int frame) {
    const float spread = 40.0f + static_cast<float>(frame % 40 < 20 ? frame % 20 : 20 - frame % 20) * 6.0f;
    ScriptedInput::TouchMove(0, {270.0f - spread, 480.0f});
    ScriptedInput::TouchMove(1, {270.0f + spread, 480.0f});
}

double SecondsPerFrame(CameraTestScene& scene, bool pinch, int frames, int& frame) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        if (pinch) PinchStep(frame++);
        scene.Frame();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

long long AllocationsOver(CameraTestScene& scene, int frames, int& frame) {
    const long long before = g_allocations.load();
    for (int i = 0; i < frames; ++i) {
        PinchStep(frame++);
        scene.Frame();
    }
    return g_allocations.load() - before;
}

void PressTwo(CameraTestScene& scene) {
    ScriptedInput::TouchDown(0, {230, 480});
    ScriptedInput::TouchDown(1, {310, 480});
    scene.Frame(3);
}

void LiftTwo(CameraTestScene& scene) {
    ScriptedInput::TouchUp(0);
    ScriptedInput::TouchUp(1);
    scene.Frame(3);
}

void CameraFrameTwoFingers(benchmark::State& state) {
    auto scene = std::make_unique<CameraTestScene>();
    scene->Controller->SetCameraTargetOrthographicSize(20.0f);
    int frame = 0;
    const double idle = SecondsPerFrame(*scene, false, 300, frame);
    // The same pinch with the camera switched off: what the rest of the frame costs.
    scene->Controller->OnDisable();
    PressTwo(*scene);
    SecondsPerFrame(*scene, true, 120, frame);
    const double withoutCamera = SecondsPerFrame(*scene, true, 300, frame);
    const long long allocsWithoutCamera = AllocationsOver(*scene, 300, frame);
    LiftTwo(*scene);
    scene->Controller->OnEnable();
    PressTwo(*scene);
    SecondsPerFrame(*scene, true, 120, frame);  // warm: records made, lists grown
    const double pinching = SecondsPerFrame(*scene, true, 300, frame);
    const long long before = g_allocations.load();
    for (auto _ : state) {
        PinchStep(frame++);
        scene->Frame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / frames;
    state.counters["allocs_per_frame_camera_off"] = static_cast<double>(allocsWithoutCamera) / 300.0;
    state.counters["pinch_to_idle_frame"] = pinching / idle;
    state.counters["pinch_to_pinch_camera_off"] = pinching / withoutCamera;
    state.counters["tracked_touches"] = scene->Controller->TouchCount();
    LiftTwo(*scene);
    scene.reset();
}
BENCHMARK(CameraFrameTwoFingers)->Unit(benchmark::kMicrosecond);

// Every collider of the shipped level becomes a tap target (priority from its marker), as
// the world views make them; taps land on points spread over the base.
void TapThroughLevelColliders(benchmark::State& state) {
    platform::TextResources::ClearRoots();
    platform::TextResources::AddRoot(platform::SourceAssetsFolder());
    auto scene = std::make_unique<CameraTestScene>();
    platform::RegisterWorldSceneComponents();
    Game::LevelDescription::Load("GameLevel");
    int targets = 0;
    for (auto* collider : platform::GameObject::FindObjectsOfType<platform::Collider>()) {
        auto* marker = collider->gameObject().GetComponent<platform::SceneMarker>();
        collider->gameObject().AddComponent<Game::WorldSpaceInteractive>(marker ? marker->Priority : 0)->Init([] {});
        ++targets;
    }
    scene->Controller->ScrollToImmediate({0, 0, 0}, 30.0f);
    std::vector<std::unique_ptr<platform::ui::PointerEventData>> taps;
    for (int i = 0; i < 64; ++i) {
        taps.push_back(std::make_unique<platform::ui::PointerEventData>(nullptr));
        taps.back()->position = {static_cast<float>(40 + (i * 97) % 460), static_cast<float>(60 + (i * 211) % 840)};
    }
    std::vector<platform::RaycastHit> hits;
    const auto timeOf = [&](bool routed, int n) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            const auto& tap = *taps[static_cast<size_t>(i) & 63];
            if (routed)
                benchmark::DoNotOptimize(scene->Controller->RaycastInteractive(tap));
            else
                benchmark::DoNotOptimize(platform::Physics::RaycastAll(
                    scene->Cam->ScreenPointToRay(glm::vec3(tap.position, 0.0f)), 1000.0f,
                    scene->Controller->_layerMaskWorldSpaceInteractive, true, hits));
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n;
    };
    timeOf(true, 64);
    timeOf(false, 64);
    const double bare = timeOf(false, 2000), routed = timeOf(true, 2000);
    size_t i = 0, found = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) found += scene->Controller->RaycastInteractive(*taps[i++ & 63]) != nullptr;
    state.counters["allocs_per_tap"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["routed_to_bare_cast"] = routed / bare;
    state.counters["targets"] = targets;
    state.counters["taps_with_target"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    scene.reset();
    platform::SceneComponents::Reset();
}
BENCHMARK(TapThroughLevelColliders)->Unit(benchmark::kMicrosecond);

} // namespace
