// The late-game lobby in the whole client, headless with the recording renderer: every mine
// but the last four bought (their build tags stand over the frontier), every upgrade, the
// cleaning points dirty, being cleaned or waiting for their rewards, the passive income bar
// over its building. Interface draws and heap allocations per steady frame; the CPU of a
// frame while a finger pans the camera (every widget over the world moves) against a steady
// frame of the same run, and the allocations of those pan frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "FullClient.h"
#include "Game/Features/Cleaning/Data/CleaningData.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Game/GameView/WorldProfiles.h"
#include "Input/ScriptedInput.h"
#include "Ui/Lobby/ScreenLobby.h"
#include "Ui/OnScene/WidgetCleaningPointOnScene.h"
#include "Ui/OnScene/WidgetMiningPointOnScene.h"
#include "Ui/OnScene/WidgetOnScene.h"

namespace {

struct LateGameLobby : Bench::FullClient {
    LateGameLobby() : FullClient("bench_lobby") {
        if (!loaded) return;
        Game::Testing::LoadedSession session;
        Game::Testing::GrowBase(session, Game::Testing::BaseStage::LateGame, 4);
        int n = 0;
        for (auto& [index, point] : session.Get<AppSystems::GameContext>().GameData->Cleaning.CleaningPoints)
            point.State = static_cast<Game::CleaningPointState>(1 + n++ % 3);
        // The lobby built again over the grown base.
        auto& screens = session.Get<Game::GameScreensController>();
        screens.OpenLobby();
        lobby = screens.ScreenLobby();
        Frames(120);
    }
    Ui::ScreenLobby* lobby = nullptr;
};

} // namespace

using Bench::Seconds;

static void LateGameLobbyFrames(benchmark::State& state) {
    LateGameLobby client;
    if (!client.lobby) {
        state.SkipWithError("the client did not reach the lobby");
        return;
    }
    constexpr int Steady = 120, PanFrames = 40;
    const glm::vec2 centre{270.0f, 480.0f};
    double steadyCpu = 0, panCpu = 0;
    long long steadyFrames = 0, panCount = 0, steadyAllocs = 0, steadyAllocating = 0, panAllocs = 0;
    int draws = 0;
    for (auto _ : state) {
        for (int i = 0; i < Steady; ++i) {
            const long long a = g_allocations.load();
            const auto t0 = std::chrono::steady_clock::now();
            client.backend.Step(1.0 / 60);
            steadyCpu += Seconds(t0);
            const long long used = g_allocations.load() - a;
            steadyAllocs += used;
            steadyAllocating += used != 0;
            ++steadyFrames;
        }
        draws = client.InterfaceDraws();
        // A finger across the screen and back: the camera follows it, every widget moves.
        platform::input::ScriptedInput::TouchDown(0, centre);
        client.backend.Step(1.0 / 60);
        for (int i = 1; i <= 2 * PanFrames; ++i) {
            const float t = static_cast<float>(i <= PanFrames ? i : 2 * PanFrames - i) / PanFrames;
            platform::input::ScriptedInput::TouchMove(0, centre + glm::vec2(120.0f, 160.0f) * t);
            const long long a = g_allocations.load();
            const auto t0 = std::chrono::steady_clock::now();
            client.backend.Step(1.0 / 60);
            panCpu += Seconds(t0);
            panAllocs += g_allocations.load() - a;
            ++panCount;
        }
        platform::input::ScriptedInput::TouchUp(0);
        client.Frames(60);
    }
    // The same lobby without its widgets over the world, kind after kind: what each adds.
    const auto measureBare = [&client](const char* name, benchmark::State& st) {
        client.Frames(30);
        long long allocs = 0;
        for (int i = 0; i < Steady; ++i) {
            const long long a = g_allocations.load();
            client.backend.Step(1.0 / 60);
            allocs += g_allocations.load() - a;
        }
        st.counters[std::string("allocs_without_") + name] = static_cast<double>(allocs) / Steady;
        st.counters[std::string("ui_draws_without_") + name] = client.InterfaceDraws();
    };
    const auto remove = [&client](auto isKind) {
        std::vector<Core::Client::Ui::WidgetBase*> found;
        for (auto* widget : platform::GameObject::FindObjectsOfType<Ui::WidgetOnSceneBase>())
            if (widget->IsInited() && widget->Parent() == client.lobby && isKind(widget)) found.push_back(widget);
        for (auto* widget : found) client.lobby->RemoveInnerView(widget);
    };
    remove([](Ui::WidgetOnSceneBase* w) { return dynamic_cast<Ui::WidgetMiningPointOnScene*>(w) != nullptr; });
    measureBare("tags", state);
    remove([](Ui::WidgetOnSceneBase* w) { return dynamic_cast<Ui::WidgetCleaningPointOnScene*>(w) != nullptr; });
    measureBare("tags_markers", state);
    remove([](Ui::WidgetOnSceneBase*) { return true; });
    measureBare("any", state);
    const double steady = steadyCpu / static_cast<double>(steadyFrames), pan = panCpu / static_cast<double>(panCount);
    state.counters["widgets_tags"] = static_cast<double>(client.lobby->WidgetsMiningPoints.size());
    state.counters["widgets_cleaning"] = static_cast<double>(client.lobby->WidgetsDirtyPoints.size());
    state.counters["ui_draws_per_frame"] = draws;
    state.counters["allocs_per_steady_frame"] = static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames);
    state.counters["allocating_steady_frames"] = static_cast<double>(steadyAllocating);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["steady_frame_us"] = steady * 1e6;
    state.counters["pan_frame_us"] = pan * 1e6;
    state.counters["pan_to_steady"] = pan / steady;
    state.counters["allocs_per_pan_frame"] = static_cast<double>(panAllocs) / static_cast<double>(panCount);
}
BENCHMARK(LateGameLobbyFrames)->Unit(benchmark::kMillisecond)->Iterations(5);
