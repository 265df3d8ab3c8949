/*
 * Builds, drives and takes down the application-wide managers behind the game tests, and loads the
 * design data they share. Start creates the managers, registers them as the application scope,
 * inits them in the order of Managers() and loads the profile last; Stop walks the same list
 * backwards. Frames moves the device clock and the backend together, and RunLoadGame pumps the
 * load coroutine through it. The frame loop, the scene manager and the dependency scope are
 * static, so starting a second client beside a running one would reset what the first one uses.
 */
#include "Game/MiniClient.h"

#include <unistd.h>

#include "Backend/FrameLoop.h"
#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "Assets/AssetFolders.h"
#include "Assets/TextResources.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"
#include "Definitions/DefinitionsLoader.h"
#include "Game/GameEvents/GameEventsAggregator.h"
#include "Scene/SceneManager.h"
#include "Storage/FilePreferencesStore.h"
#include "platform/Storage/MemoryPreferencesStore.h"

namespace Game::Testing {

std::shared_ptr<Definitions::DefinitionsHolder> ShippedDefinitions() {
    // Filled on the first call. Later calls return the same object, so a change made to it by one
    // test is seen by the next.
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

std::string RecordingAnalytics::Last(const std::string& name, const std::string& parameter) const {
    // Goes from the newest event back. An event of that name that lacks the parameter does not end
    // the search: after A{x=1} and A{y=2}, asking for x of A still gives 1.
    for (auto it = Events.rbegin(); it != Events.rend(); ++it) {
        if (it->Name() != name) continue;
        for (const auto& [key, value] : it->Content())
            if (key == parameter) return AppSystems::AnalyticsValueText(value);
    }
    return {};
}

MiniClient::MiniClient(const std::string& name, std::shared_ptr<Definitions::DefinitionsHolder> defs, bool inMemoryStore)
    : Defs(std::move(defs)), _inMemoryStore(inMemoryStore) {
    // The process id keeps test programs running side by side apart; within one program the name
    // has to do that.
    Folder = std::filesystem::temp_directory_path() / ("dravolt_game_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    Start();
}

MiniClient::~MiniClient() {
    // The managers still use the store in this folder while they are uninited, so the folder goes
    // last.
    Stop();
    std::filesystem::remove_all(Folder);
}

void MiniClient::Start() {
    platform::FrameLoop::Reset();
    platform::SceneManager::Reset();
    // The file store is opened anew on each Start and finds the profile on disk. The memory store
    // is kept, since a new one would lose the profile on Restart.
    if (!_inMemoryStore) Store = std::make_shared<platform::FilePreferencesStore>((Folder / "prefs.json").string());
    else if (!Store) Store = std::make_shared<MemoryPreferencesStore>();
    Context = std::make_shared<AppSystems::GameContext>();
    Context->Defs = Defs;
    Serializer = std::make_shared<Core::Client::SharedSerializer>();
    Coroutines = std::make_shared<Core::Client::CoroutineManager>();
    Coroutines->SetTimeProvider(&Core::Client::FrameTimeProvider::Instance());
    // Reads DeviceClockMs at each call, so a test can shift the time by writing that field.
    Times = std::make_shared<AppSystems::TimeManager>(nullptr, [this] { return DeviceClockMs; });
    Timers = std::make_shared<AppSystems::TimersManager>();
    // This and several managers below are given raw pointers, so what they point to has to be
    // created first and kept by the members.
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

void MiniClient::Stop() {
    auto managers = Managers();
    for (auto it = managers.rbegin(); it != managers.rend(); ++it)
        if ((*it)->IsInited()) (*it)->UninitManager();
    Offers.reset();
    Controller.reset();
    AppSystems::DependencyScope::Dispose();
    AppSystems::DependencyScope::Reset();
    platform::FrameLoop::Reset();
}

bool MiniClient::RunLoadGame(int maxFrames) {
    // Start resets the scene manager, so the scene is registered again for each load.
    GameSceneInstaller::RegisterScene();
    auto load = Coroutines->StartCoroutine(Controller, Controller->LoadGame());
    for (int i = 0; i < maxFrames && !load->IsCompleted(); ++i) Frames(1);
    return load->IsCompleted();
}

void MiniClient::Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before the step, so the frame sees the new time. Fractions of a
        // millisecond are cut off: the default 1/60 s adds 16 ms, and 60 such frames add 960 ms.
        DeviceClockMs += static_cast<std::int64_t>(seconds * 1000.0);
        Backend.Step(seconds);
    }
}

std::vector<Core::Client::BaseManager*> MiniClient::Managers() {
    // This order is the init order, and its reverse the uninit order. A manager left out of the
    // list gets neither call.
    return {Coroutines.get(), Times.get(), Timers.get(), TimerProcessors.get(), Profile.get(), MultiSend.get(),
            Analytics.get(), Controller.get(), Offers.get(), Saves.get()};
}

} // namespace Game::Testing
