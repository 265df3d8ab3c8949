#pragma once
// Runs the pipeline's tasks one after another under the loader screen. The screen's
// real progress is the share of finished tasks; each task's duration is logged; the
// player's id is shown after the profile is read and the loading hints after the texts.
// The first task that fails ends the load: the rest do not run.
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/Loader/BaseTask.h"
#include "AppSystems/Loader/SystemViews.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Log/Log.h"

namespace Core::Client {
class CoroutineManager;
}

namespace AppSystems {

class GameContext;

class LogicLoader : public std::enable_shared_from_this<LogicLoader> {
public:
    LogicLoader(std::vector<std::shared_ptr<BaseTask>> tasks, std::function<void()> onFinishLoading,
                std::function<void(std::exception_ptr)> onFailLoading);
    ~LogicLoader();

    // Shows the loader screen and starts the load (the loader must be held by a shared_ptr).
    void CustomInit();
    // Closes the loader screen at once.
    void CustomUninit();

    IScreenLoader* ScreenLoader() const { return _screenLoader; }

    // The label keys of the catalogue that are loading hints, in declared order.
    static std::vector<std::string> LoadingHints();

private:
    Core::Client::Routine Load();
    void HandleLoadFailed(const void* sender, std::exception_ptr exception);

    ISystemViews* _viewBuilder = nullptr;
    Core::Client::CoroutineManager* _coroutineManager = nullptr;
    GameContext* _gameContext = nullptr;
    DRAVOLT_INJECT(_viewBuilder, _coroutineManager, _gameContext)

    platform::Logger _logger;
    std::function<void()> _onFinishLoading;
    std::function<void(std::exception_ptr)> _onFailLoading;
    std::vector<std::shared_ptr<BaseTask>> _tasks;
    IScreenLoader* _screenLoader = nullptr;
};

} // namespace AppSystems
