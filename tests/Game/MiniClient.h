#pragma once
// A started client in miniature for the game logic: the application-wide managers it
// uses, over the headless frame loop (the frame time provider drives the routines)
// and a preferences file in a folder of its own (or a store in memory). Restart keeps
// the store, so a saved profile is found again. Used by the game tests and benchmarks;
// its bodies are compiled once, in the test support library (MiniClient.cpp).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Backend/HeadlessBackend.h"
#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/AppTime/TimerProcessorManager.h"
#include "AppSystems/AppTime/TimersManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "AppSystems/LocalProfile/ServerlessLocalProfileManager.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "Game/GameLevel/GameSceneInstaller.h"
#include "Game/GameState/GameStateController.h"
#include "Storage/IPreferencesStore.h"

namespace Game::Testing {

// The shipped design data, read and checked once per test program.
std::shared_ptr<Definitions::DefinitionsHolder> ShippedDefinitions();

// Keeps every analytics event sent.
class RecordingAnalytics : public AppSystems::IAnalyticsBackend {
public:
    void SendEvent(const AppSystems::AnalyticsEvent& analyticsEvent) override { Events.push_back(analyticsEvent); }
    void InitSdk() override {}
    // The value of a parameter of the last event of that name; "" when none.
    std::string Last(const std::string& name, const std::string& parameter) const;
    std::vector<AppSystems::AnalyticsEvent> Events;
};

class MiniClient {
public:
    MiniClient(const std::string& name, std::shared_ptr<Definitions::DefinitionsHolder> defs,
               bool inMemoryStore = false);
    ~MiniClient();

    // A fresh start of the client over the same preferences file, up to a loaded profile.
    void Start();
    void Stop();
    void Restart() {
        Stop();
        Start();
    }

    // Runs the session load as the loading task does; true once it has ended.
    bool RunLoadGame(int maxFrames);

    void Frames(int count, double seconds = 1.0 / 60.0);

    template <class T>
    T& Get() const { return *AppSystems::DependencyScope::Resolve<T>(); }

    std::vector<Core::Client::BaseManager*> Managers();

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
