#pragma once
// Turns the platform's notifications into events managers subscribe to: pause and
// resume (true when the application goes to the background), quit, and the back key
// (the Escape key) in the frame it went down. Lives on "-ApplicationStateHandler",
// kept across scene loads. The hooks of leaving (a pause, the quit) run inside the
// leaving scope the composition sets (the save trigger's: their saves are held back
// and the profile is saved once after them). The quit is raised once.
#include <functional>

#include "Core/Client/Events/GameEvent.h"
#include "Log/Log.h"
#include "Scene/GameObject.h"

namespace AppSystems {

class ApplicationStateHandler : public platform::Component {
public:
    static constexpr const char* ObjectName = "-ApplicationStateHandler";

    ApplicationStateHandler();

    // Creates the kept-alive object with the handler (the application's pre-init does this).
    static ApplicationStateHandler* Create();

    Core::Client::GameEvent<bool>& OnApplicationPauseEvent() { return _onApplicationPause; }
    Core::Client::GameEvent<>& OnApplicationQuitEvent() { return _onApplicationQuit; }
    Core::Client::GameEvent<>& OnBackPressedEvent() { return _onBackPressed; }

    // Wraps the pause and quit hooks; empty: they run on their own.
    using LeavingScope = std::function<void(const std::function<void()>& hooks)>;
    void SetLeavingScope(LeavingScope scope) { _leavingScope = std::move(scope); }
    // Raises the quit once, whoever hears of it first (the initializer raises it before
    // it tears the managers down).
    void RaiseQuit();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnLowMemory();
    void Leave(const std::function<void()>& hooks);

    platform::Logger _logger;
    int _lowMemoryListener = 0;
    bool _quitRaised = false;
    LeavingScope _leavingScope;
    Core::Client::GameEvent<bool> _onApplicationPause;
    Core::Client::GameEvent<> _onApplicationQuit;
    Core::Client::GameEvent<> _onBackPressed;
};

} // namespace AppSystems
