/*
 * Drives a list of tasks from one coroutine and reports to the loader screen. CustomInit hands the
 * finish action to the screen and starts Load, which waits for each task's routine in turn; its
 * closing success notice lets the screen call the finish action. An exception that ends Load goes
 * to HandleLoadFailed instead, which calls the failure action.
 */
#include "AppSystems/Loader/LogicLoader.h"

#include <string_view>

#include "App/Application.h"
#include "App/Time.h"
#include "AppSystems/Application/ExitCodes.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Loader/Tasks/PipelineTasks.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Generated/LabelsMap.h"

namespace AppSystems {

LogicLoader::LogicLoader(std::vector<std::shared_ptr<BaseTask>> tasks, std::function<void()> onFinishLoading,
                         std::function<void(std::exception_ptr)> onFailLoading)
    : _logger(platform::Log::ForContext<LogicLoader>()),
      _onFinishLoading(std::move(onFinishLoading)),
      _onFailLoading(std::move(onFailLoading)),
      _tasks(std::move(tasks)) {
    DependencyScope::Inject(*this);
}

LogicLoader::~LogicLoader() = default;

std::vector<std::string> LogicLoader::LoadingHints() {
    std::vector<std::string> hints;
    // A match anywhere in the key counts, not just at its start.
    for (const char* label : Generated::LabelsMap::AllLabels)
        if (std::string_view(label).find("Loading_Hint_") != std::string_view::npos) hints.emplace_back(label);
    return hints;
}

void LogicLoader::CustomInit() {
    _screenLoader = _viewBuilder->ShowScreenLoader(_onFinishLoading);
    // The weak reference lets the error handler skip a loader that is already destroyed.
    // weak_from_this is empty until a shared_ptr owns the object, so this cannot move into the
    // constructor.
    std::weak_ptr<LogicLoader> self = weak_from_this();
    _coroutineManager->StartCoroutine(Core::Client::CoroutineTarget(self), Load(), Core::Client::CoroutineOrder::Default,
                                      [self](const void* sender, std::exception_ptr e) {
                                          if (auto loader = self.lock()) loader->HandleLoadFailed(sender, e);
                                      });
}

void LogicLoader::CustomUninit() {
    if (_screenLoader) _viewBuilder->CloseScreen(_screenLoader);
    _screenLoader = nullptr;
}

void LogicLoader::HandleLoadFailed(const void*, std::exception_ptr exception) {
    if (_screenLoader) _screenLoader->NotifyFinishedAllTasks(true);
    platform::Application::SetExitCode(ExitCodes::GameLoadFailed);
    // An exception_ptr cannot be inspected directly; rethrowing it recovers the message, and the
    // second catch takes types not derived from std::exception.
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        _logger.Error(e, "Exception occured");
    } catch (...) {
        _logger.Error("Exception occured");
    }
    if (_onFailLoading) _onFailLoading(exception);
}

Core::Client::Routine LogicLoader::Load() {
    const float count = static_cast<float>(_tasks.size());
    // With nine tasks, the third (i = 2) reports 2/9, about 0.22, before it runs and 3/9, about
    // 0.33, after. An empty list skips the loop, so nothing is divided by zero.
    for (size_t i = 0; i < _tasks.size(); ++i) {
        BaseTask& task = *_tasks[i];
        _screenLoader->NotifyRealProgress(static_cast<float>(i) / count);
        const double started = platform::Time::unscaledTime();
        co_yield task.Execute();
        // Single precision: the shortest text of a float ("0.008331302 s").
        _logger.Debug("Task {operation} completed in {totalTimeS} s", task.Name(),
                      static_cast<float>(platform::Time::unscaledTime() - started));
        _screenLoader->NotifyRealProgress(static_cast<float>(i + 1) / count);

        // An exact type match: a subclass of InitDataTask would not pass, while the dynamic_cast
        // below accepts subclasses. A missing profile or id gives an empty string.
        if (typeid(task) == typeid(InitDataTask)) {
            const std::string userId = _gameContext->GameData ? _gameContext->GameData->UserId.value_or("") : "";
            _logger.Debug("User ID: {userId}", userId);
            _screenLoader->SetUserId(userId);
        }
        if (dynamic_cast<LoadLocalizationTask*>(&task)) _screenLoader->SetHints(LoadingHints());
    }
    _screenLoader->NotifyFinishedAllTasks(false);
}

} // namespace AppSystems
