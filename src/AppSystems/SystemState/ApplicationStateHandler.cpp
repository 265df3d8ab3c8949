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

void ApplicationStateHandler::OnApplicationPause(bool paused) {
    if (_onApplicationPause.HasSubscribers()) _onApplicationPause.Invoke(paused);
}

void ApplicationStateHandler::OnApplicationQuit() {
    if (_onApplicationQuit.HasSubscribers()) _onApplicationQuit.Invoke();
}

} // namespace AppSystems
