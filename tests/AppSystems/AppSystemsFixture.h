/*
 * Builds a small client for tests from the application's own managers, a time provider stepped by
 * hand and a settable device clock. Start creates the managers over one preferences file,
 * publishes them through DependencyScope and then initialises them; Stop undoes this in reverse.
 * Time enters through Frames, which moves the device clock and then raises the update event. A new
 * context has no profile until LoadProfile puts one there, so a test that needs it calls
 * LoadProfile after construction and again after each Start.
 */
#pragma once
// An application scope with the clocks, timers and profile managers over a time
// provider the test steps and a device clock it sets, and a preferences file in a
// folder of its own.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/AppTime/TimerProcessorManager.h"
#include "AppSystems/AppTime/TimersManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Loader/HeadlessSystemViews.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "AppSystems/LocalProfile/ServerlessLocalProfileManager.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Storage/FilePreferencesStore.h"

namespace AppSystems::Testing {

class SteppedTimeProvider : public Core::Client::ITimeProvider {
public:
    // With TimeScale at 0 this returns 0 while unscaledDeltaTime still returns Delta, so a test
    // can freeze game time and let device time run on.
    float deltaTime() const override { return Delta * TimeScale; }
    float unscaledDeltaTime() const override { return Delta; }
    float fixedDeltaTime() const override { return 0.02f; }
    Core::Client::GameEvent<>& OnUpdate() override { return _onUpdate; }
    // Nothing in this class raises this event, so Frame reaches update listeners but no
    // fixed-update listeners.
    Core::Client::GameEvent<>& OnFixedUpdate() override { return _onFixedUpdate; }
    // One frame: the device clock moves by the unscaled delta.
    void Frame(std::int64_t& deviceClockMs) {
        // The clock moves before the event, so listeners already read the new device time. The
        // cast drops fractions of a millisecond: a Delta of 0.25 adds 250 ms, while 1.0f / 60 adds
        // 16 ms.
        deviceClockMs += static_cast<std::int64_t>(Delta * 1000.0f);
        _onUpdate.Invoke();
    }
    float Delta = 0.25f;
    float TimeScale = 1.0f;

private:
    Core::Client::GameEvent<> _onUpdate;
    Core::Client::GameEvent<> _onFixedUpdate;
};

// A started client in miniature: managers initialised in the application's order.
class AppFixture {
public:
    explicit AppFixture(const std::string& name) {
        // The process id and the test's name keep this folder apart from those of tests running at
        // the same time; removing it first clears leftovers of an earlier run under the same name.
        Folder = std::filesystem::temp_directory_path() / ("dravolt_app_" + std::to_string(getpid()) + "_" + name);
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        Start();
    }
    ~AppFixture() {
        // Comes first so that the managers shut down while the preferences file still has its
        // folder.
        Stop();
        std::filesystem::remove_all(Folder);
    }

    // A fresh start of the client over the same preferences file.
    void Start() {
        // Only Folder, Time and DeviceClockMs outlive a Start; other state survives a restart only
        // if it was written to prefs.json.
        Store = std::make_shared<platform::FilePreferencesStore>((Folder / "prefs.json").string());
        Context = std::make_shared<GameContext>();
        Serializer = std::make_shared<Core::Client::SharedSerializer>();
        Coroutines = std::make_shared<Core::Client::CoroutineManager>();
        Coroutines->SetTimeProvider(&Time);
        // The clock is read through a callback, so a value assigned to DeviceClockMs counts from
        // the next read. The captured this and the address of Time tie the managers to this
        // object, so a started AppFixture must not be copied or moved.
        Times = std::make_shared<TimeManager>(&Time, [this] { return DeviceClockMs; });
        Timers = std::make_shared<TimersManager>();
        // The context holds bare pointers here and owns neither manager; Times and Timers must
        // live as long as it is used.
        Context->TimeManager = Times.get();
        Context->TimersManager = Timers.get();
        TimerProcessors = std::make_shared<TimerProcessorManager>(Coroutines.get(), Timers.get());
        Profile = std::make_shared<ServerlessLocalProfileManager>(Store.get());
        Saves = std::make_shared<SaveTriggerManager>();
        Views = std::make_shared<HeadlessSystemViews>();

        ContainerBuilder b;
        b.RegisterInstance(Context);
        b.RegisterInstance(Serializer);
        b.RegisterInstance(Coroutines);
        // Registered as a factory, so each Resolve gives an aggregator of its own over the one
        // shared CoroutineManager.
        b.RegisterType<Core::Client::ProcessAggregator>([](const LifetimeScope& s) {
            return std::make_shared<Core::Client::ProcessAggregator>(s.Resolve<Core::Client::CoroutineManager>().get());
        });
        b.RegisterInstance(Times);
        b.RegisterInstance(Timers);
        b.RegisterInstance(TimerProcessors);
        b.RegisterType<TimerProcessorAggregator>([](const LifetimeScope& s) {
            return std::make_shared<TimerProcessorAggregator>(s.Resolve<TimerProcessorManager>());
        });
        b.RegisterInstance<ILocalProfileManager>(Profile);
        b.RegisterInstance(Saves);
        b.RegisterInstance<ISystemViews>(Views);
        // The builder is handed over before the first InitManager, so a manager can resolve what
        // it needs from the scope while it initialises.
        DependencyScope::SetApplicationBuilder(std::move(b));
        for (Core::Client::BaseManager* m : Managers()) m->InitManager();
    }
    void Stop() {
        auto managers = Managers();
        // Backwards, so that a manager goes down while those initialised before it still run.
        // Managers already shut down are skipped.
        for (auto it = managers.rbegin(); it != managers.rend(); ++it)
            if ((*it)->IsInited()) (*it)->UninitManager();
        // The scope is static state shared by the whole process, so it has to be cleared before
        // another fixture or another Start sets its own builder.
        DependencyScope::Dispose();
        DependencyScope::Reset();
    }
    void Restart() {
        Stop();
        Start();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Time.Frame(DeviceClockMs);
    }
    // As the loading pipeline does it.
    void LoadProfile() { Context->GameData = Profile->Load(); }

    // Sets both the start order and, reversed, the stop order: TimerProcessors follows Coroutines
    // and Timers, which it is built on. A manager left out of this list is neither initialised nor
    // shut down.
    std::vector<Core::Client::BaseManager*> Managers() {
        return {Coroutines.get(), Times.get(), Timers.get(), TimerProcessors.get(), Profile.get(), Saves.get()};
    }

    std::filesystem::path Folder;
    SteppedTimeProvider Time;
    std::int64_t DeviceClockMs = 1714568523000; // 2024-05-01 13:02:03 UTC
    std::shared_ptr<platform::FilePreferencesStore> Store;
    std::shared_ptr<GameContext> Context;
    std::shared_ptr<Core::Client::SharedSerializer> Serializer;
    std::shared_ptr<Core::Client::CoroutineManager> Coroutines;
    std::shared_ptr<TimeManager> Times;
    std::shared_ptr<TimersManager> Timers;
    std::shared_ptr<TimerProcessorManager> TimerProcessors;
    std::shared_ptr<ServerlessLocalProfileManager> Profile;
    std::shared_ptr<SaveTriggerManager> Saves;
    // What the player was shown (warnings).
    std::shared_ptr<HeadlessSystemViews> Views;
};

} // namespace AppSystems::Testing
