#include "AppSystems/Application/ApplicationInitializer.h"

#include "App/Application.h"
#include "AppSystems/Application/ExitCodes.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "Base/Exceptions.h"
#include "Scene/SceneManager.h"
#include "Sdk/SdkServices.h"

namespace AppSystems {
namespace {
platform::Logger EngineLog() { return platform::Log::ForContext("Engine"); }
} // namespace

void ApplicationInitializer::RegisterStartScene(bool launchApplication) {
    platform::SceneManager::RegisterScene(StartSceneName, [launchApplication] {
        auto object = platform::GameObject::Create("ApplicationInitializer");
        object->AddComponent<ApplicationInitializer>(launchApplication); // Awake runs here
    });
}

std::vector<std::string> ApplicationInitializer::KeepList() {
    // The SDK services outlive restarts, and so must the objects they made for themselves.
    std::vector<std::string> keep{"-DebugCoroutineProcessor"};
    for (std::string& name : platform::sdk::SdkServices::KeptObjectNames()) keep.push_back(std::move(name));
    return keep;
}

void ApplicationInitializer::Awake() {
    EngineLog().Information("App Created");
    GameRestarter::Initialize(KeepList(), [this] { Quit(); });
    platform::Application::SetTargetFrameRate(TargetFrameRate);
    platform::GameObject::DontDestroyOnLoad(&gameObject());
    for (platform::GameObject* object : _dontDestroySceneObjects)
        if (object) platform::GameObject::DontDestroyOnLoad(object);
    try {
        Init();
    } catch (const std::exception& e) {
        // Nothing can run without the composed application (settings missing or unreadable).
        EngineLog().Write(platform::LogLevel::Fatal, &e, "Start-up failed");
        _instance.reset();
        platform::Application::SetExitCode(ExitCodes::StartUpFailed);
        platform::Application::Quit();
    }
}

void ApplicationInitializer::Init() {
    if (_instance) throw platform::InvalidOperationException("Can't Init Application Manager twice");
    _instance = std::make_unique<ApplicationManager>(_launchApplication);
    _instance->InitManager();
}

void ApplicationInitializer::Uninit() {
    if (!_instance) throw platform::InvalidOperationException("Can't Uninit Application Manager twice");
    _instance->UninitManager();
    _instance.reset();
}

void ApplicationInitializer::Quit() {
    Uninit();
    EngineLog().Information("App Destroyed");
}

void ApplicationInitializer::OnApplicationQuit() {
    if (!_instance) return;
    // This object is the first to hear of the quit: every manager's quit hooks run and
    // the profile is saved before anything is shut down.
    try {
        _instance->RaiseQuit();
    } catch (const std::exception& e) {
        EngineLog().Write(platform::LogLevel::Error, &e, "Quit hooks failed");
    }
    Quit();
}

void ApplicationInitializer::OnDestroy() {
    // Destroyed without a quit (tests, a torn-down scene): still shut down in order.
    if (_instance && _instance->IsInited()) Quit();
}

} // namespace AppSystems
