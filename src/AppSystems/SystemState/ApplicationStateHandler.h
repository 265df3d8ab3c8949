#pragma once
// Turns the platform's notifications into events managers subscribe to: pause and
// resume (true when the application goes to the background), quit, and the back key
// (the Escape key) in the frame it went down. Lives on "-ApplicationStateHandler",
// kept across scene loads.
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

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnLowMemory();

    platform::Logger _logger;
    int _lowMemoryListener = 0;
    Core::Client::GameEvent<bool> _onApplicationPause;
    Core::Client::GameEvent<> _onApplicationQuit;
    Core::Client::GameEvent<> _onBackPressed;
};

} // namespace AppSystems
