// Saving a late-game profile: serializing it, and the whole save with the atomic
// write of the preferences file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/ServerlessLocalProfileManager.h"
#include "Core/Client/Serialization/SharedSerializer.h"
#include "Storage/FilePreferencesStore.h"

using namespace AppSystems;

namespace {

// Builds one fixed in-memory profile and feeds it to two benchmarks, so both work on identical
// data. The first only turns the profile into text. The second wires a small application container
// around a preferences store in a temporary folder and calls Save on the profile manager
// repeatedly. That wiring has an order: container first, then InitManager, the saves,
// UninitManager, and disposal of the container before the folder is deleted.
std::shared_ptr<GameData> LateGameProfile() {
    auto data = std::make_shared<GameData>();
    data->UserId = "0f6c1d2e-late-game";
    data->Time = TimeData{1714568523000, 86400000LL * 45};
    for (int i = 0; i < 40; ++i) {
        std::string id = "MiningPoint_" + std::to_string(i);
        auto& point = data->MiningPoints.MiningPoints[id];
        point.ProductionSpeedLevel = 150 + i;
        point.ShipSpeedLevel = 120 + i;
        point.ShipCapacityLevel = 130 + i;
        point.ShipProgress = 1.37f + static_cast<float>(i) / 100.0f;
        for (int r = 0; r < 3; ++r) {
            // The index i * 3 + r gives each point its own three ids: point 0 gets Resource_0 to
            // Resource_2, point 39 gets Resource_117 to Resource_119. Dividing by 7 leaves amounts
            // with long fractions rather than round numbers, so number formatting is part of the
            // measured work.
            point.AccumulatedResources["Resource_" + std::to_string(i * 3 + r)] = 1.234567e15 * (r + 1) / 7.0;
            point.ShipResources["Resource_" + std::to_string(i * 3 + r)] = 9.87654321e12 / (r + 3);
        }
    }
    data->TimersData.Timers["cleaning_point_appear"] = TimerData{1714569000000, false};
    data->TimersData.Timers["offer_showcase_permanent"] = TimerData{1714600000000, false};
    data->TimersData.Timers["offer_showcase_temporary"] = TimerData{1714590000000, false};
    for (int i = 0; i < 6; ++i) data->TimersData.Timers["cleaning_finished_" + std::to_string(i)] = TimerData{98765432 + i, true};
    for (int i = 0; i < 30; ++i) {
        data->HardTutorial.LineSavePoints["TutorialLine_" + std::to_string(i)] = "Finish";
        // Timestamps step by 60000 per line, so the last of the 30 lies 1740000 above the first.
        data->HardTutorial.SavePointTimestamps["TutorialLine_" + std::to_string(i)] = 1714568523000 + i * 60000;
    }
    return data;
}

void BM_SerializeLateGameProfile(benchmark::State& state) {
    Core::Client::SharedSerializer serializer;
    auto data = LateGameProfile();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = serializer.SerializeString(*data);
        // Keeps the size of the last text only; the profile does not change between iterations, so
        // one size stands for the run.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SerializeLateGameProfile)->Unit(benchmark::kMicrosecond);

void BM_SaveLateGameProfileWithAtomicWrite(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time from sharing, and deleting, one folder.
    fs::path folder = fs::temp_directory_path() / ("dravolt_bench_save_" + std::to_string(getpid()));
    fs::create_directories(folder);
    {
        // The inner block destroys the store and the manager that points to it before remove_all
        // deletes their folder.
        platform::FilePreferencesStore store((folder / "prefs.json").string());
        auto context = std::make_shared<GameContext>();
        auto time = std::make_shared<TimeManager>();
        // The context gets a raw pointer, so the local shared_ptr has to outlive every use of the
        // context through the container.
        context->TimeManager = time.get();
        context->GameData = LateGameProfile();
        ContainerBuilder b;
        b.RegisterInstance(context);
        b.RegisterInstance(std::make_shared<Core::Client::SharedSerializer>());
        // The builder is moved away here, so all registrations must come before this line.
        DependencyScope::SetApplicationBuilder(std::move(b));
        ServerlessLocalProfileManager profile(&store);
        profile.InitManager();
        for (auto _ : state) profile.Save(context->GameData);
        // Read while the file still exists, after the last save.
        state.counters["bytes"] = static_cast<double>(fs::file_size(store.Path()));
        profile.UninitManager();
        DependencyScope::Dispose();
        DependencyScope::Reset();
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveLateGameProfileWithAtomicWrite)->Unit(benchmark::kMicrosecond);

} // namespace
