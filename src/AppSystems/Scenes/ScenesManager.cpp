/*
 * Drives the way from a started client to the loaded game as coroutines on the process aggregator.
 * A switch first preloads the system UI, then goes to SwitchToGame directly or through the
 * developer login panel, whose callback supplies the launch settings. SwitchToGame registers a
 * second routine that runs the task pipeline in a LogicLoader and waits for its callbacks to set
 * the shared done and error fields. Init must run before any switch, because it injects the
 * dependencies used here.
 */
#include "AppSystems/Scenes/ScenesManager.h"

#include "App/Application.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Loader/LogicLoader.h"
#include "AppSystems/Loader/ResourceOwners.h"
#include "AppSystems/Loader/SystemViews.h"
#include "AppSystems/Loader/Tasks/PipelineTasks.h"
#include "Core/Client/ErrorsHandling/ErrorHandler.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Generated/ResourceMap.h"
#include "Scene/GameObject.h"

namespace AppSystems {
namespace {

// The inner error of the kinds that carry one.
std::exception_ptr InnerOrSelf(std::exception_ptr error) {
    // An exception_ptr can only be examined by rethrowing it, so the pointer must not be null. One
    // level is unwrapped: an inner error that itself wraps another is returned as it is, and an
    // error without an inner one comes back unchanged.
    try {
        std::rethrow_exception(error);
    } catch (const Core::Client::ResourceSystemException& e) {
        if (e.InnerException) return e.InnerException;
    } catch (const Core::Client::ErrorHandlerSystemException& e) {
        if (e.InnerException) return e.InnerException;
    } catch (const std::nested_exception& e) {
        if (e.nested_ptr()) return e.nested_ptr();
    } catch (...) {
    }
    return error;
}

// The pipeline's frames run uncapped: each carries loading work, and the cap would only add
// sleep. Held in the routine's frame, so the cap is back however the routine ends.
class UncappedFrames {
public:
    // Remembers the earlier state instead of assuming the cap was active, so a suspension already
    // in force survives this object.
    UncappedFrames() : _before(platform::Application::frameCapSuspended()) { platform::Application::SetFrameCapSuspended(true); }
    ~UncappedFrames() { platform::Application::SetFrameCapSuspended(_before); }
    UncappedFrames(const UncappedFrames&) = delete;
    UncappedFrames& operator=(const UncappedFrames&) = delete;

private:
    bool _before;
};

} // namespace

void ScenesManager::Init() { DependencyScope::Inject(*this); }

void ScenesManager::Uninit() {
    // The aggregator is null if Uninit runs without a completed injection.
    if (_processAggregator) _processAggregator->Uninit();
}

void ScenesManager::SwitchToDevLogin() { _processAggregator->RegisterCoroutine(PreloadSystemUiAndThen(true)); }

void ScenesManager::SwitchToReleaseGame() { _processAggregator->RegisterCoroutine(PreloadSystemUiAndThen(false)); }

Core::Client::Routine ScenesManager::PreloadSystemUiAndThen(bool devLogin) {
    const auto& pack = Generated::ResourceMap::SystemUiPack;
    co_yield _resources->PreloadResourcesAsync<platform::GameObject>(std::vector<std::string>(pack.begin(), pack.end()),
                                                                     ResourceOwners::NeverUnloadOwner);
    // With the panel, this routine ends here and the pipeline starts only when the panel calls
    // back with its settings.
    if (devLogin)
        _viewBuilder->ShowScreenDevLoginPanel([this](const LaunchSettings& settings) { SwitchToGame(settings); });
    else
        SwitchToGame(LaunchSettings{});
}

void ScenesManager::SwitchToGame(const LaunchSettings& launchSettings) {
    _processAggregator->RegisterCoroutine(LoadingRoutine(GetPipeline(launchSettings)));
}

// The loader receives the tasks in this order. Only the last one depends on the launch settings,
// and fresh task objects are built for each switch.
std::vector<std::shared_ptr<BaseTask>> ScenesManager::GetPipeline(const LaunchSettings& launchSettings) {
    return {
        std::make_shared<ClearMemoryTask>(std::vector<Core::Client::ResourceOwner>{ResourceOwners::UiOwner}),
        std::make_shared<InitSocialNetworksTask>(),
        std::make_shared<LoadLocalizationTask>(),
        std::make_shared<LoadDefinitionsTask>(),
        std::make_shared<InitDataTask>(),
        std::make_shared<InitAdsTask>(),
        std::make_shared<LoadResourcesTask>(),
        std::make_shared<LoadAudioResourcesTask>(),
        std::make_shared<LoadGameTask>(launchSettings.SkipTutorial),
    };
}

Core::Client::Routine ScenesManager::LoadingRoutine(std::vector<std::shared_ptr<BaseTask>> tasks) {
    UncappedFrames uncapped;
    // Both fields are cleared before CustomInit, since clearing them later could wipe out a result
    // the callbacks had already stored. Until this routine starts, they still describe the
    // previous load.
    _loadingDone = false;
    _loadingError = nullptr;
    auto loader = std::make_shared<LogicLoader>(
        std::move(tasks), [this] { _loadingDone = true; },
        [this](std::exception_ptr error) {
            _loadingError = error;
            // Failure also sets the done flag, otherwise the waiting loop below would never end.
            _loadingDone = true;
        });
    loader->CustomInit();
    while (!_loadingDone) co_yield nullptr;
    // CustomUninit is called only on success. After a failure the loader is left as it stands
    // while the error handler takes over.
    if (_loadingError)
        _errorHandler->Process(InnerOrSelf(_loadingError));
    else
        loader->CustomUninit();
}

} // namespace AppSystems
