#pragma once
// A started client in miniature for the game logic: the application-wide managers it
// uses, over the headless frame loop (the frame time provider drives the routines)
// and a preferences file in a folder of its own (or a store in memory). Restart keeps
// the store, so a saved profile is found again. Used by the game tests and benchmarks.
#include <filesystem>
#include "Assets/AssetFolders.h"
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/AppTime/TimerProcessorManager.h"
#include "AppSystems/AppTime/TimersManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "AppSystems/LocalProfile/ServerlessLocalProfileManager.h"
#include "Assets/TextResources.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"
#include "Definitions/DefinitionsLoader.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "Game/GameEvents/GameEventsAggregator.h"
#include "Game/GameLevel/GameSceneInstaller.h"
#include "Game/GameState/GameStateController.h"
#include "Scene/SceneManager.h"
#include "Storage/FilePreferencesStore.h"
#include "platform/Storage/MemoryPreferencesStore.h"

namespace Game::Testing {

// The shipped design data, read and checked once per test program.
inline std::shared_ptr<Definitions::DefinitionsHolder> ShippedDefinitions() {
    static std::shared_ptr<Definitions::DefinitionsHolder> defs = [] {
        platform::TextResources::ClearRoots();
        platform::TextResources::AddRoot(platform::SourceAssetsFolder());
        platform::TextResources::AddRoot(platform::BuildAssetsFolder());
        Definitions::DefinitionsLoader loader(Definitions::DefinitionsLoader::EditorDefinitionsPath);
        loader.LoadFromResources();
        return loader.Defs();
    }();
    return defs;
}

// Keeps every analytics event sent.
class RecordingAnalytics : public AppSystems::IAnalyticsBackend {
public:
    void SendEvent(const AppSystems::AnalyticsEvent& analyticsEvent) override { Events.push_back(analyticsEvent); }
    void InitSdk() override {}
    // The value of a parameter of the last event of that name; "" when none.
    std::string Last(const std::string& name, const std::string& parameter) const {
        for (auto it = Events.rbegin(); it != Events.rend(); ++it) {
            if (it->Name() != name) continue;
            for (const auto& [key, value] : it->Content())
                if (key == parameter) return AppSystems::AnalyticsValueText(value);
        }
        return {};
    }
    std::vector<AppSystems::AnalyticsEvent> Events;
};

class MiniClient {
public:
    MiniClient(const std::string& name, std::shared_ptr<Definitions::DefinitionsHolder> defs,
               bool inMemoryStore = false)
        : Defs(std::move(defs)), _inMemoryStore(inMemoryStore) {
        Folder = std::filesystem::temp_directory_path() / ("dravolt_game_" + std::to_string(getpid()) + "_" + name);
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        Start();
    }
    ~MiniClient() {
        Stop();
        std::filesystem::remove_all(Folder);
    }

    // A fresh start of the client over the same preferences file, up to a loaded profile.
    void Start() {
        platform::FrameLoop::Reset();
        platform::SceneManager::Reset();
        if (!_inMemoryStore) Store = std::make_shared<platform::FilePreferencesStore>((Folder / "prefs.json").string());
        else if (!Store) Store = std::make_shared<MemoryPreferencesStore>();
        Context = std::make_shared<AppSystems::GameContext>();
        Context->Defs = Defs;
        Serializer = std::make_shared<Core::Client::SharedSerializer>();
        Coroutines = std::make_shared<Core::Client::CoroutineManager>();
        Coroutines->SetTimeProvider(&Core::Client::FrameTimeProvider::Instance());
        Times = std::make_shared<AppSystems::TimeManager>(nullptr, [this] { return DeviceClockMs; });
        Timers = std::make_shared<AppSystems::TimersManager>();
        TimerProcessors = std::make_shared<AppSystems::TimerProcessorManager>(Coroutines.get(), Timers.get());
        Context->TimeManager = Times.get();
        Context->TimersManager = Timers.get();
        Profile = std::make_shared<AppSystems::ServerlessLocalProfileManager>(Store.get());
        MultiSend = std::make_shared<AppSystems::MultiSendAnalyticsManager>(true, Sent);
        Analytics = std::make_shared<AppSystems::AnalyticsEventManager>(MultiSend.get(), Context.get());
        Controller = std::make_shared<GameStateController>();
        Offers = std::make_shared<OffersLogicManager>();
        Saves = std::make_shared<AppSystems::SaveTriggerManager>();

        AppSystems::ContainerBuilder b;
        b.RegisterInstance(Context);
        b.RegisterInstance(Serializer);
        b.RegisterInstance(Coroutines);
        b.RegisterType<Core::Client::ProcessAggregator>([](const AppSystems::LifetimeScope& s) {
            return std::make_shared<Core::Client::ProcessAggregator>(s.Resolve<Core::Client::CoroutineManager>().get());
        });
        b.RegisterType<AppSystems::GameSubscribeAggregator>();
        b.RegisterType<GameEventsAggregator>();
        b.RegisterInstance(Times);
        b.RegisterInstance(Timers);
        b.RegisterInstance(TimerProcessors);
        b.RegisterType<AppSystems::TimerProcessorAggregator>([](const AppSystems::LifetimeScope& s) {
            return std::make_shared<AppSystems::TimerProcessorAggregator>(s.Resolve<AppSystems::TimerProcessorManager>());
        });
        b.RegisterInstance<AppSystems::ILocalProfileManager>(Profile);
        b.RegisterInstance(MultiSend);
        b.RegisterInstance(Analytics);
        b.RegisterInstance(Controller);
        b.RegisterInstance(Offers);
        b.RegisterInstance(Saves);
        AppSystems::DependencyScope::SetApplicationBuilder(std::move(b));
        for (Core::Client::BaseManager* m : Managers()) m->InitManager();
        Context->GameData = Profile->Load();
    }
    void Stop() {
        auto managers = Managers();
        for (auto it = managers.rbegin(); it != managers.rend(); ++it)
            if ((*it)->IsInited()) (*it)->UninitManager();
        Offers.reset();
        Controller.reset();
        AppSystems::DependencyScope::Dispose();
        AppSystems::DependencyScope::Reset();
        platform::FrameLoop::Reset();
    }
    void Restart() {
        Stop();
        Start();
    }

    // Runs the session load as the loading task does; true once it has ended.
    bool RunLoadGame(int maxFrames) {
        GameSceneInstaller::RegisterScene();
        auto load = Coroutines->StartCoroutine(Controller, Controller->LoadGame());
        for (int i = 0; i < maxFrames && !load->IsCompleted(); ++i) Frames(1);
        return load->IsCompleted();
    }

    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            DeviceClockMs += static_cast<std::int64_t>(seconds * 1000.0);
            Backend.Step(seconds);
        }
    }

    template <class T>
    T& Get() const { return *AppSystems::DependencyScope::Resolve<T>(); }

    std::vector<Core::Client::BaseManager*> Managers() {
        return {Coroutines.get(), Times.get(), Timers.get(), TimerProcessors.get(), Profile.get(), MultiSend.get(),
                Analytics.get(), Controller.get(), Offers.get(), Saves.get()};
    }

    std::shared_ptr<Definitions::DefinitionsHolder> Defs;
    std::shared_ptr<RecordingAnalytics> Sent = std::make_shared<RecordingAnalytics>();
    std::filesystem::path Folder;
    platform::HeadlessBackend Backend;
    std::int64_t DeviceClockMs = 1714568523000; // 2024-05-01 13:02:03 UTC
    std::shared_ptr<platform::IPreferencesStore> Store;
    std::shared_ptr<AppSystems::GameContext> Context;
    std::shared_ptr<Core::Client::SharedSerializer> Serializer;
    std::shared_ptr<Core::Client::CoroutineManager> Coroutines;
    std::shared_ptr<AppSystems::TimeManager> Times;
    std::shared_ptr<AppSystems::TimersManager> Timers;
    std::shared_ptr<AppSystems::TimerProcessorManager> TimerProcessors;
    std::shared_ptr<AppSystems::ServerlessLocalProfileManager> Profile;
    std::shared_ptr<AppSystems::MultiSendAnalyticsManager> MultiSend;
    std::shared_ptr<AppSystems::AnalyticsEventManager> Analytics;
    std::shared_ptr<GameStateController> Controller;
    std::shared_ptr<OffersLogicManager> Offers;
    std::shared_ptr<AppSystems::SaveTriggerManager> Saves;

private:
    bool _inMemoryStore;
};

} // namespace Game::Testing
