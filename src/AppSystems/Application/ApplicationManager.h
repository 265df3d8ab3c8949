#pragma once
// The composition root: loads the settings, sets up logging and the error chain,
// creates every application-wide manager in a fixed order, binds them in the
// application dependency scope and builds that scope before any manager's Init.
// Managers initialise in registration order and shut down in reverse. Defined with the
// executable (app/Composition/ApplicationManager.cpp): it names every feature.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Logging/LoggingSetup.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Settings/ApplicationSettings.h"
#include "Core/Client/ErrorsHandling/ErrorHandler.h"
#include "Core/Client/Managers/BaseManagersContainer.h"
#include "Log/Log.h"
#include "Scene/GameObject.h"

namespace Core::Client {
class FrameTimeProvider;
}
namespace Game {
class CameraController;
}

namespace AppSystems {

class ISystemViews;
class LocalizationManager;
class ScenesManager;

class ApplicationManager : public Core::Client::BaseManagersContainer {
public:
    explicit ApplicationManager(bool launchApplication);
    ~ApplicationManager() override;
    ApplicationManager(const ApplicationManager&) = delete;
    ApplicationManager& operator=(const ApplicationManager&) = delete;

    // Hands an error that escaped a frame callback or a routine to the error chain.
    void HandleError(const void* sender, std::exception_ptr error);

    const ApplicationSettings& AppSettings() const { return _appSettings; }
    const SdkSettings& Sdk() const { return _sdkSettings; }
    const std::shared_ptr<GameContext>& Context() const { return _gameContext; }
    const std::shared_ptr<Core::Client::ErrorHandler>& Errors() const { return _errorHandler; }
    // Short type names of the registered managers, in registration (= Init) order.
    const std::vector<std::string>& ManagerOrder() const { return _managerOrder; }

protected:
    void PreInit() override;
    void PostInit() override;
    void PreUninit() override;
    void PostUninit() override;

private:
    template <class T>
    std::shared_ptr<T> BindSingleInstance(std::shared_ptr<T> instance) {
        _applicationContainerBuilder.RegisterInstance<T>(instance);
        _owned.push_back(instance);
        return instance;
    }
    template <class I, class T>
    std::shared_ptr<T> BindAsInterfaceSingleInstance(std::shared_ptr<T> instance) {
        _applicationContainerBuilder.RegisterInstance<I>(instance);
        _owned.push_back(instance);
        return instance;
    }
    template <class T>
    std::shared_ptr<T> RegisterAndBindManager(std::shared_ptr<T> manager) {
        RegisterManager(manager.get());
        _managerOrder.push_back(platform::ShortTypeName<T>());
        return BindSingleInstance(std::move(manager));
    }
    void InitServerlessLocalProfileService();
    void SetUpCameras();
    bool CameraAlive() const;
    void SetUpLogging();
    void OnFrameError(Core::Client::FrameTimeProvider* sender, const std::exception& error);
    void OnRoutineError(const void* sender, std::exception_ptr error);

    ContainerBuilder _applicationContainerBuilder;
    bool _launchApplication;
    ApplicationSettings _appSettings;
    SdkSettings _sdkSettings;
    std::unique_ptr<LoggingSetup> _logging;
    platform::Logger _logger;
    std::shared_ptr<Core::Client::ErrorHandler> _errorHandler;
    std::shared_ptr<GameContext> _gameContext;
    Core::Client::FrameTimeProvider* _frameTimeProvider = nullptr;
    ScenesManager* _scenesManager = nullptr;
    ISystemViews* _systemViews = nullptr;
    LocalizationManager* _localization = nullptr;
    std::vector<std::string> _managerOrder;
    // The game camera lives with its scene object.
    Game::CameraController* _cameraController = nullptr;
    std::weak_ptr<platform::GameObject> _cameraObject;
    // Everything created here, released in reverse order of creation.
    std::vector<std::shared_ptr<void>> _owned;
    // The debug console's object in test mode; it goes with this start of the client.
    platform::GameObjectRef _debugConsole;
    void CreateDebugConsole();
    static constexpr const char* DebugConsoleTemplate = "DebugConsole";
};

} // namespace AppSystems
