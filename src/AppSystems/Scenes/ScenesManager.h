#pragma once
// Switches the started client to the game: preloads the system UI, optionally shows the
// developer login panel, then runs the loading pipeline under the loader screen. A
// failed step goes to the error chain (its inner error when it has one) and the loader
// screen stays under the error dialog.
#include <exception>
#include <memory>
#include <vector>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/Loader/BaseTask.h"
#include "AppSystems/Loader/LaunchSettings.h"
#include "AppSystems/Loader/SystemViews.h"
#include "Core/Client/ErrorsHandling/ErrorHandler.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Managers/BaseManager.h"

namespace Core::Client {
class ErrorHandler;
class ResourceManager;
} // namespace Core::Client

namespace AppSystems {

class ISystemViews;

class ScenesManager : public Core::Client::BaseManager {
public:
    void SwitchToDevLogin();
    void SwitchToReleaseGame();
    void SwitchToGame(const LaunchSettings& launchSettings);
    static std::vector<std::shared_ptr<BaseTask>> GetPipeline(const LaunchSettings& launchSettings);

    // Loading has ended (finished or failed) since the last switch.
    bool LoadingDone() const { return _loadingDone; }
    bool LoadingFailed() const { return static_cast<bool>(_loadingError); }

protected:
    void Init() override;
    void Uninit() override;

private:
    Core::Client::Routine PreloadSystemUiAndThen(bool devLogin);
    Core::Client::Routine LoadingRoutine(std::vector<std::shared_ptr<BaseTask>> tasks);

    ISystemViews* _viewBuilder = nullptr;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    Core::Client::ResourceManager* _resources = nullptr;
    Core::Client::ErrorHandler* _errorHandler = nullptr;
    DRAVOLT_INJECT(_viewBuilder, _processAggregator, _resources, _errorHandler)

    bool _loadingDone = false;
    std::exception_ptr _loadingError;
};

} // namespace AppSystems
