/*
 * Receives the engine's component callbacks and raises the matching events, skipping those without
 * subscribers. Pause and quit pass through Leave, while resume and the back key are raised
 * directly. Awake registers a low-memory listener that holds this object, and OnDestroy must
 * remove it before the object goes.
 */
#include "AppSystems/SystemState/ApplicationStateHandler.h"

#include "App/Application.h"
#include "App/Input.h"

namespace AppSystems {

ApplicationStateHandler::ApplicationStateHandler() : _logger(platform::Log::ForContext<ApplicationStateHandler>()) {}

ApplicationStateHandler* ApplicationStateHandler::Create() {
    auto object = platform::GameObject::Create(ObjectName);
    platform::GameObject::DontDestroyOnLoad(object.get());
    return object->AddComponent<ApplicationStateHandler>();
}

void ApplicationStateHandler::Awake() {
    _lowMemoryListener = platform::Application::AddLowMemoryListener([this] { OnLowMemory(); });
}

void ApplicationStateHandler::OnDestroy() {
    platform::Application::RemoveLowMemoryListener(_lowMemoryListener);
    _lowMemoryListener = 0;
}

void ApplicationStateHandler::OnLowMemory() { _logger.Warning("System generated Low Memory warning"); }

void ApplicationStateHandler::Update() {
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) && _onBackPressed.HasSubscribers())
        _onBackPressed.Invoke();
}

void ApplicationStateHandler::Leave(const std::function<void()>& hooks) {
    // A scope that is set has to call the hooks itself, or no subscriber hears of the pause or
    // quit.
    if (_leavingScope) _leavingScope(hooks);
    else hooks();
}

void ApplicationStateHandler::OnApplicationPause(bool paused) {
    auto raise = [this, paused] {
        if (_onApplicationPause.HasSubscribers()) _onApplicationPause.Invoke(paused);
    };
    if (paused) Leave(raise);
    else raise();
}

void ApplicationStateHandler::RaiseQuit() {
    if (_quitRaised) return;
    // Set before the hooks run, so a hook that raises the quit again returns at once.
    _quitRaised = true;
    Leave([this] {
        if (_onApplicationQuit.HasSubscribers()) _onApplicationQuit.Invoke();
    });
}

void ApplicationStateHandler::OnApplicationQuit() { RaiseQuit(); }

} // namespace AppSystems
