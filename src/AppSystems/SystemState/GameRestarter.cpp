#include "AppSystems/SystemState/GameRestarter.h"

#include <algorithm>

#include "App/Application.h"
#include "Backend/ProcessState.h"
#include "Core/Client/Tools/DebugCoroutineProcessor.h"
#include "Log/Log.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneRegistry.h"

namespace AppSystems {

const char* GameRestartReasonName(GameRestartReason reason) {
    switch (reason) {
    case GameRestartReason::Undefined: return "Undefined";
    case GameRestartReason::ServerException: return "ServerException";
    case GameRestartReason::UnknownException: return "UnknownException";
    case GameRestartReason::Cheat: return "Cheat";
    case GameRestartReason::ChangeLanguage: return "ChangeLanguage";
    case GameRestartReason::LongTimeInMinimizedState: return "LongTimeInMinimizedState";
    case GameRestartReason::DeauthorizeFromSocialSystem: return "DeauthorizeFromSocialSystem";
    case GameRestartReason::LoginInDifferentAccount: return "LoginInDifferentAccount";
    }
    return "Undefined";
}

void GameRestarter::Initialize(std::vector<std::string> goNonDeleteOnCleanup, std::function<void()> onApplicationQuit) {
    platform::ProcessState::AddReset("GameRestarter", [] { Reset(); });
    _goNonDeleteOnCleanup = std::move(goNonDeleteOnCleanup);
    _onApplicationQuit = std::move(onApplicationQuit);
}

void GameRestarter::Reset() {
    _goNonDeleteOnCleanup.clear();
    _onApplicationQuit = nullptr;
    _restarting = false;
}

void GameRestarter::RegisterEmptyScene() {
    if (!platform::SceneManager::IsRegistered(EmptySceneName)) platform::SceneManager::RegisterScene(EmptySceneName, [] {});
}

void GameRestarter::Restart(GameRestartReason restartReason) {
    platform::Log::ForContext<GameRestarter>().Warning("Restart reason: {restartReason}", GameRestartReasonName(restartReason));
    // A second request (another error dialog, a double click) joins the restart under way.
    if (_restarting) return;
    platform::ProcessState::AddReset("GameRestarter", [] { Reset(); });
    _restarting = true;
    Core::Client::DebugCoroutineProcessor::Instance().StartCoroutine(RestartRoutine());
}

void GameRestarter::DestroyNotKeptObjects() {
    for (const auto& object : platform::SceneRegistry::Get().Snapshot()) {
        if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
        const std::string& name = object->name();
        // The host of this routine goes on running it, whatever the list says.
        if (name == Core::Client::DebugCoroutineProcessor::Name) continue;
        if (std::find(_goNonDeleteOnCleanup.begin(), _goNonDeleteOnCleanup.end(), name) != _goNonDeleteOnCleanup.end())
            continue;
        platform::GameObject::Destroy(object.get());
    }
}

Core::Client::Routine GameRestarter::RestartRoutine() {
    // Taken first: the quit handling may clear the client that asked for the restart.
    auto onQuit = _onApplicationQuit;
    if (onQuit) onQuit();
    platform::SceneManager::LoadSceneAsync(EmptySceneName);
    co_yield nullptr;

    DestroyNotKeptObjects();
    // The old client's assets went with its resource owners and pools in its shut-down;
    // no tween library or asset bundles exist on this platform to clear besides.
    co_yield nullptr;

    _goNonDeleteOnCleanup.clear();
    _onApplicationQuit = nullptr;
    _restarting = false;
    // A new start: its own outcome decides what the process reports.
    platform::Application::SetExitCode(0);
    platform::SceneManager::LoadSceneAsync(StartSceneName);
}

} // namespace AppSystems
