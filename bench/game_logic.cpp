// The per-frame cost of the game logic of a session, headless and without views:
// a whole frame (scheduler, clocks, periodic save, mining points) with 0 to 40 mining
// points unlocked and producing, over the shipped design data.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "App/FrameLoop.h"
#include "App/HeadlessBackend.h"
#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/AppTime/TimersManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "AppSystems/LocalProfile/ServerlessLocalProfileManager.h"
#include "Assets/TextResources.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"
#include "Definitions/DefinitionsLoader.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/GameLevel/GameSceneInstaller.h"
#include "Game/GameState/GameStateController.h"
#include "Log/Log.h"
#include "Storage/IPreferencesStore.h"

namespace {

// The profile kept in memory, so the periodic save costs its serialization only.
class MemoryStore : public platform::IPreferencesStore {
public:
    bool HasKey(const std::string& key) const override { return _values.count(key) != 0; }
    void DeleteKey(const std::string& key) override { _values.erase(key); }
    void DeleteAll() override { _values.clear(); }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        auto it = _values.find(key);
        return it == _values.end() ? fallback : it->second;
    }
    int GetInt(const std::string&, int fallback) const override { return fallback; }
    float GetFloat(const std::string&, float fallback) const override { return fallback; }
    void SetString(const std::string& key, const std::string& value) override { _values[key] = value; }
    void SetInt(const std::string&, int) override {}
    void SetFloat(const std::string&, float) override {}
    void Save() override {}

private:
    std::map<std::string, std::string> _values;
};

struct Session {
    explicit Session(int points) {
        platform::FrameLoop::Reset();
        platform::TextResources::ClearRoots();
        platform::TextResources::AddRoot(DRAVOLT_SOURCE_ASSETS);
        platform::TextResources::AddRoot(DRAVOLT_BUILD_ASSETS);
        Definitions::DefinitionsLoader loader(Definitions::DefinitionsLoader::EditorDefinitionsPath);
        loader.LoadFromResources();
        Context->Defs = loader.Defs();
        Context->TimeManager = Times.get();
        Context->TimersManager = Timers.get();
        Coroutines->SetTimeProvider(&Core::Client::FrameTimeProvider::Instance());

        AppSystems::ContainerBuilder b;
        b.RegisterInstance(Context);
        b.RegisterInstance(Serializer);
        b.RegisterInstance(Coroutines);
        b.RegisterType<Core::Client::ProcessAggregator>([](const AppSystems::LifetimeScope& s) {
            return std::make_shared<Core::Client::ProcessAggregator>(s.Resolve<Core::Client::CoroutineManager>().get());
        });
        b.RegisterType<AppSystems::GameSubscribeAggregator>();
        b.RegisterInstance(Times);
        b.RegisterInstance(Timers);
        b.RegisterInstance<AppSystems::ILocalProfileManager>(Profile);
        b.RegisterInstance(Analytics);
        b.RegisterInstance(Controller);
        b.RegisterInstance(Saves);
        AppSystems::DependencyScope::SetApplicationBuilder(std::move(b));
        for (auto* m : Managers()) m->InitManager();
        Context->GameData = Profile->Load();

        Game::GameSceneInstaller::RegisterScene();
        auto load = Coroutines->StartCoroutine(Controller, Controller->LoadGame());
        while (!load->IsCompleted()) Backend.Step(1.0 / 120);
        auto& mining = *AppSystems::DependencyScope::Resolve<Game::MiningPointsLogicManager>();
        int unlocked = 0;
        for (const auto& [id, def] : Context->Defs->MiningPoints->MiningPoints) {
            if (unlocked++ == points) break;
            mining.UnlockMiningPointNoCharge(id);
        }
        // Past the first trips, so every ship is under way.
        for (int i = 0; i < 120 * 30; ++i) Backend.Step(1.0 / 120);
    }
    ~Session() {
        auto managers = Managers();
        for (auto it = managers.rbegin(); it != managers.rend(); ++it) (*it)->UninitManager();
        Controller.reset();
        AppSystems::DependencyScope::Dispose();
        AppSystems::DependencyScope::Reset();
        platform::FrameLoop::Reset();
    }
    std::vector<Core::Client::BaseManager*> Managers() {
        return {Coroutines.get(), Times.get(), Timers.get(), Profile.get(), MultiSend.get(),
                Analytics.get(), Controller.get(), Saves.get()};
    }

    platform::HeadlessBackend Backend;
    MemoryStore Store;
    std::shared_ptr<AppSystems::GameContext> Context = std::make_shared<AppSystems::GameContext>();
    std::shared_ptr<Core::Client::SharedSerializer> Serializer = std::make_shared<Core::Client::SharedSerializer>();
    std::shared_ptr<Core::Client::CoroutineManager> Coroutines = std::make_shared<Core::Client::CoroutineManager>();
    std::shared_ptr<AppSystems::TimeManager> Times = std::make_shared<AppSystems::TimeManager>();
    std::shared_ptr<AppSystems::TimersManager> Timers = std::make_shared<AppSystems::TimersManager>();
    std::shared_ptr<AppSystems::ServerlessLocalProfileManager> Profile =
        std::make_shared<AppSystems::ServerlessLocalProfileManager>(&Store);
    std::shared_ptr<AppSystems::MultiSendAnalyticsManager> MultiSend =
        std::make_shared<AppSystems::MultiSendAnalyticsManager>(false, nullptr);
    std::shared_ptr<AppSystems::AnalyticsEventManager> Analytics =
        std::make_shared<AppSystems::AnalyticsEventManager>(MultiSend.get(), Context.get());
    std::shared_ptr<Game::GameStateController> Controller = std::make_shared<Game::GameStateController>();
    std::shared_ptr<AppSystems::SaveTriggerManager> Saves = std::make_shared<AppSystems::SaveTriggerManager>();
};

void GameLogicFrame(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    Session session(static_cast<int>(state.range(0)));
    for (auto _ : state) session.Backend.Step(1.0 / 120);
    double stock = 0;
    for (const auto& [id, entry] : session.Context->GameData->ProductionResources.Resources) stock += entry.Value;
    state.counters["points"] = static_cast<double>(
        session.Context->GameData->MiningPoints.MiningPoints.size());
    state.counters["stock"] = stock;
}

} // namespace

BENCHMARK(GameLogicFrame)->Arg(0)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);
